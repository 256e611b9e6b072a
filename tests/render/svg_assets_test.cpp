// Every SVG under assets/ draws with SDL_image's reader: something visible, and no element it cannot draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/render/sprite.h"

namespace runtime::testing {
namespace {

// Counts pixels with a non-zero top byte, taken as alpha in 32-bit pixels: 0x01000000 counts,
// 0x00FFFFFF does not.
int32_t VisiblePixels(SDL_Surface* surface) {
  int32_t visible = 0;
  for (int32_t y = 0; y < surface->h; ++y) {
    // The pitch is in bytes and can exceed four times the width, so the row is found by byte
    // before the cast to pixels.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int32_t x = 0; x < surface->w; ++x) visible += (row[x] >> 24) != 0 ? 1 : 0;
  }
  return visible;
}

TEST(SvgAssets, SvgAssets_EverySpriteRasterisesToSomethingVisible) {
  const std::filesystem::path root = std::filesystem::path(FAIRWAY_SOURCE_DIR) / "assets";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no assets folder";
  // SDL_image's reader skips these silently, so art that uses them comes out wrong.
  const std::array<const char*, 7> unsupported{"<text", "<use", "<style", "<clipPath", "<mask", "<filter", "<image"};
  int32_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // A plain search for the start of the tag, so it matches with or without attributes, and also
    // inside an XML comment.
    for (const char* element : unsupported) EXPECT_EQ(source.find(element), std::string::npos) << element;
    const auto read = Sprite::FromSvg(name, source);
    // Fatal, since the result is dereferenced next; the files after a broken one are then not
    // looked at.
    ASSERT_TRUE(read) << read.error;
    const std::shared_ptr<Sprite>& sprite = *read;
    SDL_Surface* surface =
        sprite->Rasterize(static_cast<int32_t>(sprite->PixelSize().x), static_cast<int32_t>(sprite->PixelSize().y));
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(VisiblePixels(surface), 0);
    // The surface belongs to the caller, so each one is freed before the next file.
    SDL_FreeSurface(surface);
    ++checked;
  }
  RecordProperty("svg_files", checked);
}

}  // namespace
}  // namespace runtime::testing
