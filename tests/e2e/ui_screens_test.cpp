// Every screen of the game scene opened by scripted finger taps: each is reached, drawn, and unlike the menu.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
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
  return "touch down 1 " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\ntouch up 1 " + std::to_string(x) +
         " " + std::to_string(y) + "\nframes 15\n";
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
  const std::array<Screen, 11> screens{{
      {"menu", "frames 10\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\n", "MainMenu"},
      // A fresh install: the first round opens under the tutorial, whose NEXT and PLAY sit under its card.
      {"tutorial", Tap(270, 590) + "frames 20\n", "Tutorial"},
      {"tutorial_last", Tap(442, 356) + Tap(442, 356), "Tutorial"},
      {"game", Tap(270, 356) + "frames 20\n", "Game"},
      {"pause", Tap(57, 57), "Pause"},
      {"game_over", Tap(270, 465) + "call WorldController GameOver\nframes 80\n", "GameOver"},
      {"options", Tap(373, 790) + Tap(270, 720), "Options"},
      {"confirm", Tap(270, 648), "Confirm"},
      {"credits", Tap(373, 585) + "key escape\nframes 15\n" + Tap(270, 826), "Credits"},
      {"info", Tap(84, 230), "Info"},
      {"reward", Tap(270, 580) + "key escape\nframes 15\n" + Tap(490, 52), "Confirm"},
  }};
  std::string script;
  for (const Screen& screen : screens) {
    script += screen.steps;
    script += "screenshot " + (folder / (std::string(screen.name) + ".png")).string() + "\n";
    script += "dump UIController UIController\n";
  }
  std::ofstream(folder / "run.script") << script;
  const ProcessResult result =
      // No interstitial fills, so the game-over screen is what is drawn; the ads have their own tests.
      RunProcess(kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kScene +
                 " --set ads.interstitial.fill=false --script " + (folder / "run.script").string() + " 2>&1");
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

// How many sampled pixels lie within a few steps of the colour (red, green, blue).
size_t Near(const Pixels& shot, int r, int g, int b) {
  size_t count = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 7) {
    const uint32_t p = shot.rgba[i];
    count += std::abs(int(p & 0xFF) - r) <= 3 && std::abs(int((p >> 8) & 0xFF) - g) <= 3 &&
                     std::abs(int((p >> 16) & 0xFF) - b) <= 3
                 ? 1
                 : 0;
  }
  return count;
}

// The four screens a newcomer sees most, as a finished game shows them: the menu, a round 30 s in (a course, not
// a flat green; no steering hint once the golfer has moved; the camera at rest), the game-over card with what
// the round earned, and the shop.
TEST_F(UIScreens, Screens_TheMenuARoundTheGameOverCardAndTheShopLookFinished) {
  const std::string shots = folder.string() + "/";
  std::ofstream(folder / "look.script")
      << "frames 10\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\n"
      << "screenshot " << shots
      << "menu.png\n"
      // The tutorial's round: NEXT twice, then PLAY; then the golfer steers left a moment and plays on.
      << Tap(270, 590) << "frames 20\n"
      << Tap(442, 356) << Tap(442, 356) << Tap(270, 356) << "frames 20\n"
      << "keydown left\nseconds 1\nkeyup left\nseconds 29\n"
      << "screenshot " << shots << "round.png\n"
      << "dump UIController/Canvas/UIGame/Content/IndicatorContainer GameObject\n"
      << "dump CameraController CameraController\n"
      << "call WorldController GameOver\nframes 80\n"
      << "screenshot " << shots << "game_over.png\n"
      << "dump UIController/Canvas/UIGameOver/Content/Frame/Card/CoinsText Label\n"
      << "key escape\nframes 20\n"
      << Tap(72, 80) << "frames 10\n"
      << "screenshot " << shots << "shop.png\n"
      << "dump UIController UIController\n";
  const ProcessResult result =
      RunProcess(kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kScene +
                 " --set ads.interstitial.fill=false --script " + (folder / "look.script").string() + " 2>/dev/null");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("\"activeSelf\":false"), std::string::npos) << "the hint went at the first move";
  EXPECT_NE(result.output.find("\"CameraIsShaking\":false"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"CameraIsZooming\":false"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Coins earned +"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"ActiveUI\":\"Shop\""), std::string::npos) << result.output;

  const Pixels menu = ReadPng(shots + "menu.png");
  const Pixels round = ReadPng(shots + "round.png");
  const Pixels over = ReadPng(shots + "game_over.png");
  const Pixels shop = ReadPng(shots + "shop.png");
  for (const Pixels* shot : {&menu, &round, &over, &shop}) ASSERT_EQ(shot->width, 540);
  // The fairway's plain green and its lighter mown bands both cover a good share of the round.
  const size_t samples = round.rgba.size() / 7;
  EXPECT_GT(Near(round, 0x4C, 0xAF, 0x50), samples / 10) << "the fairway";
  EXPECT_GT(Near(round, 87, 184, 81), samples / 10) << "the mown stripes";
  EXPECT_GT(DifferingShare(shop, menu), 0.05);
  EXPECT_GT(DifferingShare(over, round), 0.05);
}

TEST_F(UIScreens, Options_ASliderDragAndASwitchTapAreKeptForTheNextStart) {
  const std::string script = "frames 10\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\n" +
                             Tap(270, 720) +  // options
                             "touch down 1 180 343\nframes 1\ntouch move 1 250 343\nframes 1\ntouch up 1 250 343\n"
                             "frames 2\n" +
                             Tap(425, 343) +  // the effects switch
                             "key escape\nframes 10\n";
  std::ofstream(folder / "run.script") << script;
  const std::string run = kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kScene;
  ASSERT_EQ(RunProcess(run + " --script " + (folder / "run.script").string() + " 2>&1").status, 0);
  std::ofstream(folder / "again.script")
      << "frames 5\ndump UIController/Canvas/UIOptions/Content/Frame/Card/EffectsRow/"
         "EffectsSlider Slider\n";
  const ProcessResult again = RunProcess(run + " --script " + (folder / "again.script").string() + " 2>/dev/null");
  ASSERT_EQ(again.status, 0) << again.output;
  std::ifstream file(folder / "data" / "GameData.dat");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("\"SoundEffectsEnabled\": false"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\"SoundEffectsVolume\": 1.0"), std::string::npos) << saved;
  // The next start shows the kept volume on the slider.
  EXPECT_NE(again.output.find("\"value\":0."), std::string::npos) << again.output;
}

// Where the focus ring is drawn: the box around the pixels of its colour, or an empty box when none shows.
struct Ring {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Around(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

Ring FindRing(const Pixels& shot) {
  Ring ring;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.rgba[static_cast<size_t>(y) * shot.width + x];
      const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
      if (std::abs(r - 255) > 2 || std::abs(g - 214) > 2 || std::abs(b - 51) > 2) continue;
      ring.left = std::min(ring.left, x);
      ring.right = std::max(ring.right, x);
      ring.top = std::min(ring.top, y);
      ring.bottom = std::max(ring.bottom, y);
    }
  }
  return ring;
}

TEST_F(UIScreens, Keys_AKeyboardAlonePlaysPausesResumesChangesOptionsAndQuits) {
  struct Step {
    const char* name;
    std::string keys;  // from the step before
    const char* activeUI;
    int ringX, ringY;  // the focused widget's centre in the screenshot; 0 when no ring should show
  };
  // Pixels of the 540 x 960 headless screen.
  const std::array<Step, 11> steps{{
      {"menu", "frames 10\nkey return\nframes 10\n", "MainMenu", 270, 590},  // on PLAY, the first button
      // A fresh install's first round opens under the tutorial, with the focus on NEXT; on the last page NEXT is
      // spent and the focus goes to PLAY.
      {"tutorial", "key return\nframes 30\n", "Tutorial", 442, 356},
      {"tutorial_last", "key return\nframes 5\nkey return\nframes 5\n", "Tutorial", 270, 356},
      {"play", "key return\nframes 30\n", "Game", 0, 0},        // in play the arrows steer: no focus
      {"pause", "key escape\nframes 15\n", "Pause", 270, 463},  // on RESUME
      {"resume", "key return\nframes 15\n", "Game", 0, 0},
      {"pause_menu", "key escape\nframes 15\nkey down\nframes 5\n", "Pause", 270, 578},  // down to MENU
      // MENU asks first, since the round's score would be lost; the focus starts on NO, YES is to its left.
      {"leave_asks", "key return\nframes 15\n", "Confirm", 0, 0},
      {"back_to_menu", "key left\nkey return\nframes 15\n", "MainMenu", 270, 590},
      {"options", "key down\nkey return\nframes 15\nkey up\nkey left\nkey left\nkey left\n", "Options", 0, 0},
      {"closed", "key escape\nframes 15\n", "MainMenu", 0, 0},
  }};
  std::string script;
  for (const Step& step : steps) {
    script += step.keys;
    script += "screenshot " + (folder / (std::string(step.name) + ".png")).string() + "\n";
    script += "dump UIController UIController\n";
  }
  // The back key on the menu asks to exit; the focus starts on NO, YES is to its left.
  script += "key escape\nframes 15\nkey left\nkey return\nframes 5\ndump UIController UIController\n";
  std::ofstream(folder / "keys.script") << script;
  const ProcessResult result =
      RunProcess(kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kScene +
                 " --script " + (folder / "keys.script").string() + " 2>/dev/null");
  ASSERT_EQ(result.status, 0) << result.output;

  size_t at = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    at = result.output.find("\"object\":\"UIController\"", at);
    ASSERT_NE(at, std::string::npos);
    const size_t end = result.output.find('\n', at);
    const std::string dump = result.output.substr(at, end - at);
    EXPECT_NE(dump.find(std::string("\"ActiveUI\":\"") + step.activeUI + "\""), std::string::npos) << dump;
    at = end;
    const Ring ring = FindRing(ReadPng((folder / (std::string(step.name) + ".png")).string()));
    if (step.ringX != 0) {
      EXPECT_TRUE(ring.Around(step.ringX, step.ringY))
          << "ring at " << ring.left << "," << ring.top << " - " << ring.right << "," << ring.bottom;
    }
  }
  EXPECT_LT(FindRing(ReadPng((folder / "play.png").string())).right, 0) << "no ring in play";
  EXPECT_EQ(result.output.find("\"object\":\"UIController\"", at), std::string::npos) << "YES quit the game";
  std::ifstream file(folder / "data" / "GameData.dat");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("\"SoundEffectsVolume\": 0.7"), std::string::npos) << "three presses left on the effects slider";
}

}  // namespace
}  // namespace game::testing
