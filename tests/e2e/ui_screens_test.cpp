// Every screen of the game scene opened by scripted finger taps: each is reached, drawn, and unlike the menu.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

const std::string kBinary = FAIRWAY_GAME_BINARY;
const std::string kScene = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;
};

Pixels ReadPng(const std::string& path) {
  Pixels pixels;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return pixels;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) return pixels;
  pixels.width = converted->w;
  pixels.height = converted->h;
  pixels.rgba.resize(static_cast<size_t>(converted->w) * converted->h);
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                        static_cast<size_t>(y) * converted->pitch);
    std::copy(row, row + converted->w, pixels.rgba.begin() + static_cast<size_t>(y) * converted->w);
  }
  SDL_FreeSurface(converted);
  return pixels;
}

double DifferingShare(const Pixels& a, const Pixels& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
  size_t differing = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i] ? 1 : 0;
  return static_cast<double>(differing) / static_cast<double>(a.rgba.size());
}

// One finger that is not the first, so the tap is one pointer and not also the emulated mouse.
std::string Tap(int x, int y) {
  return "touch down 1 " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\ntouch up 1 " +
         std::to_string(x) + " " + std::to_string(y) + "\nframes 15\n";
}

struct Screen {
  const char* name;
  std::string steps;  // from the screen before
  const char* activeUI;
};

class UIScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_ui_e2e_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(UIScreens, Screens_EachOpensByTapsAndIsDrawnDifferentlyFromTheMenu) {
  // Taps in pixels of the 540 x 960 headless screen.
  const std::array<Screen, 9> screens{{
      {"menu", "frames 10\n", "MainMenu"},
      {"game", Tap(270, 590) + "frames 20\n", "Game"},
      {"pause", Tap(57, 57), "Pause"},
      {"game_over", Tap(270, 514) + "call WorldController GameOver\nframes 80\n", "GameOver"},
      {"options", Tap(386, 797) + Tap(270, 720), "Options"},
      {"confirm", Tap(270, 708), "Confirm"},
      {"credits", Tap(373, 610) + "key escape\nframes 15\n" + Tap(270, 826), "Credits"},
      {"info", Tap(72, 208), "Info"},
      {"reward", Tap(270, 600) + "key escape\nframes 15\n" + Tap(490, 52), "Confirm"},
  }};
  std::string script;
  for (const Screen& screen : screens) {
    script += screen.steps;
    script += "screenshot " + (folder / (std::string(screen.name) + ".png")).string() + "\n";
    script += "dump UIController UIController\n";
  }
  std::ofstream(folder / "run.script") << script;
  const ProcessResult result = RunProcess(kBinary + " --headless --data-dir " + (folder / "data").string() +
                                          " --scene " + kScene + " --script " + (folder / "run.script").string() +
                                          " 2>&1");
  ASSERT_EQ(result.status, 0) << result.output;
  // Sounds are made by their own build step; everything else in the scene must start without an error.
  for (size_t line = result.output.find("[Error]"); line != std::string::npos;
       line = result.output.find("[Error]", line + 1)) {
    const std::string text = result.output.substr(line, result.output.find('\n', line) - line);
    EXPECT_NE(text.find("sound file not found"), std::string::npos) << text;
  }

  size_t at = 0;
  const Pixels menu = ReadPng((folder / "menu.png").string());
  ASSERT_GT(menu.width, 0);
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const std::string active = std::string("\"ActiveUI\":\"") + screen.activeUI + "\"";
    at = result.output.find("\"object\":\"UIController\"", at);
    ASSERT_NE(at, std::string::npos);
    const size_t end = result.output.find('\n', at);
    EXPECT_NE(result.output.substr(at, end - at).find(active), std::string::npos) << result.output.substr(at, end - at);
    at = end;

    const Pixels shot = ReadPng((folder / (std::string(screen.name) + ".png")).string());
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot.rgba.size(); i += 97) colours.insert(shot.rgba[i]);
    EXPECT_GT(colours.size(), 8u) << "the screen looks blank";
    if (std::string(screen.name) != "menu") {
      EXPECT_GT(DifferingShare(shot, menu), 0.05);
    }
  }
}

TEST_F(UIScreens, Options_ASliderDragAndASwitchTapAreKeptForTheNextStart) {
  const std::string script = "frames 10\n" + Tap(270, 720) +  // options
                             "touch down 1 180 465\nframes 1\ntouch move 1 250 465\nframes 1\ntouch up 1 250 465\n"
                             "frames 2\n" +
                             Tap(454, 465) +  // the effects switch
                             "key escape\nframes 10\n";
  std::ofstream(folder / "run.script") << script;
  const std::string run = kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kScene;
  ASSERT_EQ(RunProcess(run + " --script " + (folder / "run.script").string() + " 2>&1").status, 0);
  std::ofstream(folder / "again.script") << "frames 5\ndump UIController/Canvas/UIOptions/Content/Frame/EffectsRow/"
                                            "EffectsSlider Slider\n";
  const ProcessResult again = RunProcess(run + " --script " + (folder / "again.script").string() + " 2>/dev/null");
  ASSERT_EQ(again.status, 0) << again.output;
  std::ifstream file(folder / "data" / "GameData.dat");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("\"SoundEffectsEnabled\": false"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\"SoundEffectsVolume\": 1.0"), std::string::npos) << saved;
  // The next start shows the kept volume on the slider.
  EXPECT_NE(again.output.find("\"_value\":0."), std::string::npos) << again.output;
}

}  // namespace
}  // namespace game::testing
