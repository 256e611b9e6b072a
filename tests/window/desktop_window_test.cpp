// The window as a desktop player uses it: a landscape window shows the portrait game between plain bars with
// presses mapped into it, and closing the window keeps options changed in a panel that is still open.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

const std::string kBinary = FAIRWAY_GAME_BINARY;
const std::string kXvfb = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' ";

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

Picture Load(const std::filesystem::path& png) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (loaded == nullptr) return picture;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  picture.width = image->w;
  picture.height = image->h;
  for (int y = 0; y < image->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
    picture.argb.insert(picture.argb.end(), row, row + image->w);
  }
  SDL_FreeSurface(image);
  return picture;
}

// The mean of one channel over a block of a region divided into columns x rows blocks.
double BlockMean(const Picture& picture, int left, int top, int width, int height, int column, int row, int columns,
                 int rows, int shift) {
  const int x0 = left + width * column / columns;
  const int x1 = left + width * (column + 1) / columns;
  const int y0 = top + height * row / rows;
  const int y1 = top + height * (row + 1) / rows;
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += (picture.At(x, y) >> shift) & 0xFF;
  }
  return sum / std::max(1, (x1 - x0) * (y1 - y0));
}

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_desktop_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// In a 720 x 400 window the main menu is the portrait menu scaled down between two plain bars: nothing is
// laid out again on top of anything else, and a press on PLAY where it is drawn starts the round.
TEST_F(DesktopWindow, Window_ALandscapeWindowShowsThePortraitMenuBetweenBarsAndPressesReachIt) {
  const auto portrait = folder / "portrait.png";
  const auto landscape = folder / "landscape.png";
  const std::string menu =
      "seconds 4.5\nframes 30\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\nscreenshot ";
  std::ofstream(folder / "portrait.script") << menu << portrait.string() << "\n";
  // PLAY sits at (270, 590) of the 540 x 960 picture: (247 + 270 * 225 / 540, 590 * 400 / 960) in the window.
  std::ofstream(folder / "landscape.script")
      << menu << landscape.string() << "\ntap 359 246\nframes 40\ndump UIController\n";
  const std::string common = " --data-dir " + (folder / "data").string() + " --scene " +
                             std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Loading.json";
  // The portrait picture comes from the headless host's 540 x 960 screen, which no desktop can shrink.
  ASSERT_EQ(RunProcess(kBinary + " --headless" + common + " --script " + (folder / "portrait.script").string() +
                       " 2>/dev/null")
                .status,
            0);
  std::filesystem::remove_all(folder / "data");
  const auto run = RunProcess(kXvfb + kBinary + common + " --set window.width=720 --set window.height=400 --script " +
                              (folder / "landscape.script").string() + " 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  // The round starts, under the tutorial of a fresh install.
  EXPECT_NE(run.output.find(R"("UIStack":["Display","Game","Tutorial"])"), std::string::npos)
      << "PLAY was pressed: " << run.output;

  const Picture tall = Load(portrait);
  const Picture wide = Load(landscape);
  ASSERT_EQ(tall.width, 540);
  ASSERT_EQ(wide.width, 720);
  ASSERT_EQ(wide.height, 400);
  // Plain bars beside the game, one colour from edge to edge.
  const uint32_t bar = wide.At(0, 0);
  for (int y = 0; y < wide.height; y += 7) {
    for (int x = 0; x < 247; x += 7) ASSERT_EQ(wide.At(x, y), bar) << x << "," << y;
    for (int x = 472; x < 720; x += 7) ASSERT_EQ(wide.At(x, y), bar) << x << "," << y;
  }
  EXPECT_NE(wide.At(360, 5), bar) << "the game fills the middle";
  // The same layout at a smaller scale: block by block, the landscape game area reads like the portrait window.
  constexpr int kColumns = 6;
  constexpr int kRows = 12;
  int differing = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      for (int shift : {16, 8, 0}) {
        const double a = BlockMean(tall, 0, 0, 540, 960, column, row, kColumns, kRows, shift);
        const double b = BlockMean(wide, 247, 0, 225, 400, column, row, kColumns, kRows, shift);
        if (std::abs(a - b) > 24) {
          ++differing;
          ADD_FAILURE() << "block " << column << "," << row << " channel " << shift << ": " << a << " vs " << b;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// Options changed with the panel still open are kept when the window closes (SIGTERM arrives as the same quit
// as the window's close button): the panel never closed, so only the save on quitting can have kept them.
TEST_F(DesktopWindow, Window_OptionsChangedWithThePanelOpenAreKeptWhenTheWindowCloses) {
  const auto marker = folder / "changed.png";
  // The options button, then a drag on the effects slider, as a player does in the 540 x 960 window.
  std::ofstream(folder / "run.script")
      << "seconds 4.5\nframes 20\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\ntap 270 720\nframes "
         "20\n"
         "touch down 1 180 343\nframes 1\ntouch move 1 250 343\nframes 1\ntouch up 1 250 343\nframes 2\n"
         "dump UIController\nscreenshot "
      << marker.string() << "\nseconds 60\n";
  const std::string game =
      kBinary + " --data-dir " + (folder / "data").string() + " --script " + (folder / "run.script").string();
  // Closing comes once the change is on screen; the wait for it is bounded.
  const std::string closer =
      "for i in $(seq 600); do [ -f " + marker.string() + " ] && break; sleep 0.1; done; kill -TERM $game; wait $game";
  const auto run = RunProcess(kXvfb + "sh -c '" + game + " 2>/dev/null & game=$!; " + closer + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("ActiveUI":"Options")"), std::string::npos) << run.output;
  std::ifstream file(folder / "data" / "GameData.dat");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved.find("\"SoundEffectsVolume\": 1.0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"SoundEffectsVolume\": 0."), std::string::npos) << saved;
}

}  // namespace
}  // namespace game::testing
