// The example of docs/hello.md: the spinner in a small scene, stepped in the headless host and driven as a script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/host/script_runner.h"
#include "runtime/platform/text_file.h"
#include "tests/game/hello_spinner.h"

namespace game::testing {
namespace {

class HelloScene : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway-hello-" + std::to_string(::getpid()));
    runtime::LaunchOptions options;
    options.headless = true;  // a fixed 0.02 s frame and a seeded random generator: every run is the same
    options.seed = 1;
    options.dataDir = folder_.string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/tests/game/data/hello_scene.json";
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
  }

  void TearDown() override {
    host_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  float Rotation(const std::string& object) { return host_->GetEngine().Find(object)->GetTransform().Rotation(); }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
};

TEST_F(HelloScene, Spinner_TurnsAtTheRateItsSceneGives) {
  host_->StepFrames(40);  // 0.8 s of game time
  struct Case {
    const char* object;
    float degrees;
  };
  const std::array<Case, 3> cases{{
      {"Windmill", 36},  // 45 degrees a second, from the scene
      {"Fan", 72},       // no value in the scene: the default of 90
      {"Still", 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    EXPECT_NEAR(Rotation(c.object), c.degrees, 1e-3f);
  }
}

TEST_F(HelloScene, Spinner_ScriptCallTurnsItBack) {
  // The same commands as a `--script` file; `call` finds the operation through the spinner's table.
  std::ostringstream out;
  runtime::ScriptRunner script(*host_, out);
  ASSERT_EQ(script.Execute("frames 25").error, "");
  EXPECT_NEAR(Rotation("Windmill"), 22.5f, 1e-3f);
  ASSERT_EQ(script.Execute("call Windmill Reverse").error, "");
  ASSERT_EQ(script.Execute("frames 25").error, "");
  EXPECT_NEAR(Rotation("Windmill"), 0, 1e-3f) << "half a second each way";
  ASSERT_EQ(script.Execute("dump Windmill Spinner").error, "");
  // Every component shows its enabled flag first, then its own fields.
  EXPECT_EQ(out.str(),
            R"({"object":"Windmill","component":"Spinner","fields":{"enabled":true,"_degreesPerSecond":-45.0}})"
            "\n");
  EXPECT_EQ(script.Execute("call Windmill Spin").error, "object \"Windmill\" has no operation \"Spin\"");
}

TEST_F(HelloScene, Spinner_BadSceneValueFailsTheLoadAndLeavesNothing) {
  struct Case {
    const char* component;
    const char* error;
  };
  const std::array<Case, 3> cases{{
      {R"({"type": "Spinner", "_degreesPerSecond": 1000})",
       "scenes/Broken.json: objects[0].components[0]._degreesPerSecond: 1000 is above the greatest allowed value 720"},
      {R"({"type": "Spinner", "_degreesPerSecond": "fast"})",
       "scenes/Broken.json: objects[0].components[0]._degreesPerSecond: expected a number"},
      {R"({"type": "Spinner", "_speed": 45})", "scenes/Broken.json: objects[0].components[0]._speed: unknown field"},
  }};
  runtime::Engine& engine = host_->GetEngine();
  const size_t objects = engine.ObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string scene = std::string(R"({"objects": [{"name": "Broken", "components": [)") + c.component + "]}]}";
    const auto loaded =
        runtime::SceneLoader::LoadText(engine, scene, "scenes/Broken.json", engine.Scenes().Templates());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error, c.error) << "the message names the file and the place in it";
    EXPECT_EQ(engine.ObjectCount(), objects) << "a failed load builds nothing";
  }
}

// docs/hello.md quotes these files; a change made to one of them and not to the page fails here.
TEST(Docs, HelloPage_QuotesTheCompiledExample) {
  const std::string root = FAIRWAY_SOURCE_DIR;
  const std::string page = runtime::TextFile::Read(root + "/docs/hello.md").value_or("");
  ASSERT_FALSE(page.empty());
  std::string sources;
  for (const char* file : {"/tests/game/hello_spinner.h", "/tests/game/hello_spinner.cpp",
                           "/tests/game/data/hello_scene.json", "/tests/game/hello_component_test.cpp"}) {
    sources += runtime::TextFile::Read(root + file).value_or("");
  }
  std::istringstream lines(page);
  std::string line;
  std::string block;
  std::string language;  // of the fenced block being read; empty outside one
  int quoted = 0;
  while (std::getline(lines, line)) {
    if (language.empty()) {
      if (line.rfind("```", 0) == 0) language = line.size() > 3 ? line.substr(3) : "text";
      continue;
    }
    if (line != "```") {
      block += line + "\n";
      continue;
    }
    if (language == "cpp" || language == "json") {
      SCOPED_TRACE(block);
      EXPECT_NE(sources.find(block), std::string::npos) << "the page quotes what the example no longer says";
      ++quoted;
    }
    block.clear();
    language.clear();
  }
  EXPECT_EQ(quoted, 6) << "the header, the source, the scene and three parts of the test";
}

}  // namespace
}  // namespace game::testing
