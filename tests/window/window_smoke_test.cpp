// The window build under Xvfb: it opens, draws the start scene and its screenshot is not blank.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

// Distinct colours in a coarse grid over the picture: a blank frame has one.
size_t DistinctColours(const std::filesystem::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (loaded == nullptr) return 0;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::set<uint32_t> colours;
  const auto* pixels = static_cast<const uint32_t*>(image->pixels);
  for (int y = 0; y < image->h; y += 8) {
    for (int x = 0; x < image->w; x += 8) colours.insert(pixels[y * (image->pitch / 4) + x]);
  }
  SDL_FreeSurface(image);
  return colours.size();
}

// Pixels that differ between two same-sized pictures, on the same coarse grid.
size_t DifferingSamples(const std::filesystem::path& a, const std::filesystem::path& b) {
  SDL_Surface* first = IMG_Load(a.string().c_str());
  SDL_Surface* second = IMG_Load(b.string().c_str());
  size_t differing = 0;
  if (first != nullptr && second != nullptr) {
    SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_ARGB8888, 0);
    if (x->w == y->w && x->h == y->h) {
      const auto* px = static_cast<const uint32_t*>(x->pixels);
      const auto* py = static_cast<const uint32_t*>(y->pixels);
      for (int row = 0; row < x->h; row += 8) {
        for (int col = 0; col < x->w; col += 8) {
          differing += px[row * (x->pitch / 4) + col] != py[row * (y->pitch / 4) + col];
        }
      }
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
  }
  if (first != nullptr) SDL_FreeSurface(first);
  if (second != nullptr) SDL_FreeSurface(second);
  return differing;
}

// What a newcomer sees: the logo, then the main menu, and a click on Play opens the round's screen.
TEST(Window, Window_LoadingOpensTheMainMenuAndPlayOpensTheGame) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_window_menu_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto loading = folder / "loading.png";
  const auto menu = folder / "menu.png";
  const auto game = folder / "game.png";
  const auto script = folder / "run.script";
  // The Play button sits at (270, 590) in the 540 x 960 window.
  std::ofstream(script)
      << "frames 60\nscreenshot " << loading.string()
      << "\nseconds 4.5\nframes 30\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\nscreenshot "
      << menu.string() << "\ntap 270 590\nframes 40\nscreenshot " << game.string() << "\ndump UIController\n";
  const std::string command =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " +
      std::string(FAIRWAY_GAME_BINARY) + " --data-dir " + (folder / "data").string() + " --script " + script.string() +
      " 2>/dev/null";
  const auto result = RunProcess(command);
  EXPECT_EQ(result.status, 0) << result.output;
  // A fresh install's first round opens under the tutorial.
  EXPECT_NE(result.output.find(R"("UIStack":["Display","Game","Tutorial"])"), std::string::npos) << result.output;
  EXPECT_GT(DifferingSamples(loading, menu), 100u);
  EXPECT_GT(DifferingSamples(menu, game), 100u);
  std::filesystem::remove_all(folder);
}

// A scripted click on a button in the window changes a label, and the screenshot shows the change.
TEST(Window, Window_ClickingAButtonChangesItsLabel) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_window_button_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto before = folder / "before.png";
  const auto after = folder / "after.png";
  const auto script = folder / "run.script";
  std::ofstream(script) << "frames 5\nscreenshot " << before.string() << "\ntap 270 480\nframes 2\nscreenshot "
                        << after.string() << "\ndump Canvas/Title Label\n";
  const std::string command =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " +
      std::string(FAIRWAY_GAME_BINARY) + " --scene " + std::string(FAIRWAY_SOURCE_DIR) +
      "/tests/window/data/button_scene.json --data-dir " + (folder / "data").string() + " --script " + script.string() +
      " 2>/dev/null";
  const auto result = RunProcess(command);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find(R"("text":"Teed off!")"), std::string::npos) << result.output;
  EXPECT_GT(DifferingSamples(before, after), 10u) << "the new title is drawn";
  std::filesystem::remove_all(folder);
}

TEST(Window, Window_OpensAndDrawsTheStartScene) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto shot = folder / "window.png";
  const auto script = folder / "run.script";
  std::ofstream(script) << "frames 30\nscreenshot " << shot.string() << "\n";
  // The X and GL client libraries keep allocations until exit; leak checks belong to the headless runs.
  const std::string command =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " +
      std::string(FAIRWAY_GAME_BINARY) + " --data-dir " + (folder / "data").string() + " --script " + script.string() +
      " 2>&1";
  const auto result = RunProcess(command);
  EXPECT_EQ(result.status, 0) << result.output;
  ASSERT_TRUE(std::filesystem::exists(shot)) << result.output;
  EXPECT_GE(DistinctColours(shot), 3u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
