// The log front and its sinks: the rolling file, the console, and exceptions copied into both.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/diagnostics/debug.h"
#include "game/diagnostics/debug_exception.h"
#include "game/diagnostics/debug_file.h"
#include "game/diagnostics/debug_screen.h"
#include "game/util/string_extension.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/text_file.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Throws from its first per-frame callback, as a broken component would.
class ThrowingComponent : public runtime::Component {
 public:
  // Names Update as the phase this component takes part in.
  ThrowingComponent() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<ThrowingComponent>&) {}

 protected:
  void Update() override {
    // The flag is set before the throw, because nothing after a throw runs. Later frames then pass
    // quietly, so one component gives exactly one exception however many frames are stepped.
    if (!thrown_) {
      thrown_ = true;
      throw std::runtime_error("ball lost");
    }
  }

 private:
  bool thrown_ = false;
};
FAIRWAY_REGISTER_COMPONENT(ThrowingComponent);

// Splits at newlines. A closing newline adds no empty entry, since the loop ends once start
// reaches the size: "a\nb\n" gives two entries, and empty text gives none. The size of the result
// is therefore the number of lines in the log.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // Without a further newline, end is npos; the count is then huge and substr stops at the end
    // of the text. The break has to follow, because npos + 1 wraps to 0 and would start the split
    // again.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// "MM/dd/yyyy HH:mm:ss" then the label.
std::string WithoutDate(const std::string& line) { return line.size() > 19 ? line.substr(19) : line; }

class DebugLogTest : public GameFixture {
 protected:
  // Puts the three sinks on one object, so destroying that object removes them together. The tests
  // call this again after a Restart() or StartPlatform(), which renews file_ and screen_ for the
  // engine now running.
  void MakeDebugObject(int32_t fileLines = 15) {
    runtime::GameObject* object = Engine().CreateObject("DebugController");
    file_ = object->AddComponent<DebugFile>();
    screen_ = object->AddComponent<DebugScreen>();
    object->AddComponent<DebugException>();
    // 15 stands for the component's own default, so the field is written only for another limit. A
    // failed ASSERT here leaves this helper, not the test that called it.
    if (fileLines != 15) {
      const runtime::TypeInfo* type = file_->Type();
      ASSERT_NE(type, nullptr);
      runtime::LoadContext context("test", &Engine());
      ASSERT_EQ(type->FindField("_maxMessages")->read(file_, runtime::Json(fileLines), context).error, "");
    }
  }
  // Reads the file from disk at the call, so a test has to fetch the lines again after logging
  // more.
  std::vector<std::string> FileLines() { return Lines(ReadData("Debug.dat")); }

  DebugFile* file_ = nullptr;
  DebugScreen* screen_ = nullptr;
};

TEST_F(DebugLogTest, DebugFile_RollsToTheNewestLines) {
  MakeDebugObject();
  // Fifteen messages fill the file exactly, with nothing dropped yet; the sixteenth is the first
  // to push one out.
  for (int i = 1; i <= 15; ++i) Debug::Log("line " + std::to_string(i));
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(WithoutDate(lines.front()), " - Log: line 1");
  Debug::Log("line 16");
  lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(WithoutDate(lines.front()), " - Log: line 2");
  EXPECT_EQ(WithoutDate(lines.back()), " - Log: line 16");
  // Looks at the slashes of the date only, so the result does not depend on the clock.
  EXPECT_EQ(lines.back()[2], '/');
  EXPECT_EQ(lines.back()[5], '/');

  // The next run carries on from what the file holds.
  Restart();
  MakeDebugObject();
  Debug::LogWarning("two\nlines");
  lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(WithoutDate(lines.front()), " - Log: line 3");
  EXPECT_EQ(WithoutDate(lines.back()), " - LogWarning: two\\nlines") << "one entry, one line";
  EXPECT_EQ(std::filesystem::status(DataFile("Debug.dat")).permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);
}

TEST_F(DebugLogTest, DebugFile_LimitOfOneKeepsOnlyTheNewest) {
  // The old lines carry no date, yet they count towards the limit like dated ones.
  WriteData("Debug.dat", "old 1\nold 2\nold 3\n");
  MakeDebugObject(1);
  Debug::LogError("fresh");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(WithoutDate(lines[0]), " - LogError: fresh");
}

// What an attacker or an accident may leave at the log's name: the game never writes through it, never waits on
// it, says once what is wrong (never "File does not exist!" for a file that is there) and goes on without it.
TEST_F(DebugLogTest, DebugFile_WhatIsNotARegularFileIsRefusedOnce) {
  // The plant functions are plain pointers, so their lambdas cannot capture anything and get both
  // paths as arguments. The error is only a part of the expected message.
  struct Case {
    const char* name;
    void (*plant)(const std::string& path, const std::string& outside);
    const char* error;
  };
  const std::array<Case, 3> cases{{
      {"a link to a file outside the data folder",
       [](const std::string& path, const std::string& outside) { std::filesystem::create_symlink(outside, path); },
       "it is a link, which is not followed"},
      {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "not a regular file"},
      {"a folder", [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); },
       "not a regular file"},
  }};
  const std::string outside = DataFile("../outside.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove_all(DataFile("Debug.dat"));
    // The target is written anew for each case, so the check on its text at the end of the case
    // starts from known content.
    ASSERT_TRUE(runtime::TextFile::WriteAtomic(outside, "precious\n"));
    c.plant(DataFile("Debug.dat"), outside);
    std::vector<std::string> errors;
    // Added before the sinks are made, so a complaint during their start is counted too. The
    // prefix keeps the test's own messages out of the count. The lambda holds errors by reference,
    // so it has to be removed before that vector goes out of scope.
    const int32_t token =
        runtime::Log::AddListener([&](const std::string& text, const std::string&, runtime::Log::Level) {
          if (text.rfind("DebugFile - ", 0) == 0) errors.push_back(text);
        });
    MakeDebugObject();
    // Three messages tell one complaint in total from one per message. In the FIFO case a blocking
    // open would hang here, since nothing reads from the other end.
    for (int i = 0; i < 3; ++i) Debug::Log("line " + std::to_string(i));
    runtime::Log::RemoveListener(token);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("does not exist"), std::string::npos) << errors[0];
    EXPECT_EQ(runtime::TextFile::Read(outside).value_or(""), "precious\n");
    std::filesystem::remove_all(DataFile("Debug.dat"));
  }
  // This file lies beside the data folder, not in it, so it is removed separately.
  std::filesystem::remove(outside);
}

TEST_F(DebugLogTest, DebugFile_AHugeOldLogIsReadOnlyAtItsTailAndTrimmed) {
  std::string old;
  int32_t count = 0;
  while (old.size() < 4 * DebugFile::kMaxReadBytes) old += "old " + std::to_string(++count) + "\n";
  WriteData("Debug.dat", old);
  MakeDebugObject();
  Debug::Log("fresh");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  // Fourteen old lines remain beside the new one. With a count of 100 they would be 87 to 100, and
  // 100 - 13 = 87 is the first.
  EXPECT_EQ(lines.front(), "old " + std::to_string(count - 13));
  EXPECT_EQ(WithoutDate(lines.back()), " - Log: fresh");
}

TEST_F(DebugLogTest, DebugScreen_ShowsTheLastFourInTheirColours) {
  MakeDebugObject();
  Debug::Log("a");
  Debug::LogWarning("b");
  Debug::LogError("c");
  Debug::Log("d");
  Debug::Log("e");
  // Five messages went in and the white "a" fell out. Each entry closes its own colour tag and
  // ends its own line, so dropping one leaves the markup of the others whole.
  EXPECT_EQ(screen_->LabelText(),
            "<#ECE058FF>b</color>\n<#F95B5BFF>c</color>\n<#FFFFFFFF>d</color>\n<#FFFFFFFF>e</color>\n");
  screen_->ClearScreen();
  EXPECT_EQ(screen_->LabelText(), "");
  EXPECT_TRUE(screen_->Entries().empty());
}

TEST_F(DebugLogTest, DebugException_CopiesMessageAndFirstFrame) {
  MakeDebugObject();
  Engine().CreateObject("Broken")->AddComponent<ThrowingComponent>();
  // Two frames run but the component throws once, so two lines mean one entry for the message and
  // one for the frame, not one throw per frame.
  Step(2);
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(WithoutDate(lines[0]), " - LogException: ball lost");
  EXPECT_EQ(WithoutDate(lines[1]), " - LogException: ThrowingComponent.Update ()");
  ASSERT_EQ(screen_->Entries().size(), 2u);
  EXPECT_EQ(screen_->Entries()[0], "<#E35BF9FF>ball lost</color>\n");
}

TEST_F(DebugLogTest, Debug_DestroyedSinksAreSkipped) {
  MakeDebugObject();
  Debug::Log("first");
  // This takes the screen sink along with the file sink, so neither file_ nor screen_ may be used
  // below; the file is read from disk instead.
  Engine().DestroyImmediate(&file_->Object());
  Debug::Log("second");  // must not touch the destroyed sinks
  EXPECT_TRUE(Logged("second"));
  EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(DebugLogTest, Debug_SinksThatWakeAfterTheFirstMessageTakeOnlyTheLaterOnes) {
  // No sink exists yet. The message reaches the engine's log, as checked at the end, but is not
  // replayed to sinks made later.
  Debug::Log("before any sink");
  MakeDebugObject();
  Debug::Log("after");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(WithoutDate(lines[0]), " - Log: after");
  EXPECT_EQ(screen_->Entries(), std::vector<std::string>{"<#FFFFFFFF>after</color>\n"});
  EXPECT_TRUE(Logged("before any sink"));
  EXPECT_TRUE(Logged("after"));
}

// A process that runs one engine after another (tests, a restarted host): each engine's messages reach its own
// file and console, once each, and none of the engine that went before.
TEST_F(DebugLogTest, Debug_ASecondEngineInTheProcessWritesItsOwnLogFile) {
  MakeDebugObject();
  Debug::Log("first engine");
  StartPlatform((folder_ / "second").string());
  MakeDebugObject();
  Debug::LogWarning("second engine");
  // ReadData resolves names against folder_, not the running engine's folder, so the path has to
  // name the subfolder; FileLines() would give the first engine's file.
  const auto second = Lines(ReadData("second/Debug.dat"));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(WithoutDate(second[0]), " - LogWarning: second engine");
  EXPECT_EQ(screen_->Entries(), std::vector<std::string>{"<#ECE058FF>second engine</color>\n"});

  // Back in the first data folder, which keeps the first engine's line: the next line follows it, once.
  StartPlatform(folder_.string());
  MakeDebugObject();
  Debug::Log("third engine");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(WithoutDate(lines[0]), " - Log: first engine");
  EXPECT_EQ(WithoutDate(lines[1]), " - Log: third engine");
}

}  // namespace
}  // namespace game::testing
