// The window build under Xvfb: it opens, draws the start scene and its screenshot is not blank.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/run_process.h"

namespace fairway_test {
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

TEST(Window, Window_OpensAndDrawsTheStartScene) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto shot = folder / "window.png";
  const auto script = folder / "run.script";
  std::ofstream(script) << "frames 30\nscreenshot " << shot.string() << "\n";
  // The X and GL client libraries keep allocations until exit; leak checks belong to the headless runs.
  const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " +
                              std::string(FAIRWAY_GAME_BINARY) + " --data-dir " + (folder / "data").string() +
                              " --script " + script.string() + " 2>&1";
  const auto result = RunProcess(command);
  EXPECT_EQ(result.status, 0) << result.output;
  ASSERT_TRUE(std::filesystem::exists(shot)) << result.output;
  EXPECT_GE(DistinctColours(shot), 3u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fairway_test
