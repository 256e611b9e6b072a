// Font file lookup: asset roots, then the system font folders, then the default faces.
#include "runtime/render/font.h"

#include <fmt/format.h>

#include <atomic>

#include "runtime/core/assets.h"
#include "runtime/core/log.h"

namespace runtime {
namespace {

// Finds font files by name and wraps each in a Font with its own id. Locate asks the assets first
// and then the shared folder list, which SetSearchFolders replaces as a whole; Make adds a bold
// sibling lying beside the file. Default and Fallback search once and keep the result, even a null
// one, so the folders must be set before the first call to either. AssetLoader<Font> builds on
// Find and Default and returns a Font even when no file is found.
std::vector<std::filesystem::path>& Folders() {
  static std::vector<std::filesystem::path> folders{"/usr/share/fonts/truetype/quicksand",
                                                    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype",
                                                    "/usr/local/share/fonts"};
  return folders;
}

// Ids start at 1 because GlyphCache::FaceFor uses 0 in its key for a null font.
uint32_t NextFontId() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1);
}

// The error_code overload reports an unreadable path as false instead of throwing.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> Locate(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (auto asset = Assets::Resolve(name)) return *asset;
  const std::filesystem::path asked(name);
  // A name with a folder is an asset path only, so it is never joined to the system folders.
  if (asked.has_parent_path()) return std::nullopt;
  for (const auto& folder : Folders()) {
    if (IsFile(folder / asked)) return folder / asked;
  }
  return std::nullopt;
}

// "Quicksand-Regular.ttf" -> "Quicksand-Bold.ttf", "DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf".
std::filesystem::path BoldSibling(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  std::vector<std::string> candidates;
  if (auto dash = stem.rfind('-'); dash != std::string::npos) candidates.push_back(stem.substr(0, dash) + "-Bold");
  candidates.push_back(stem + "-Bold");
  for (const auto& candidate : candidates) {
    auto path = file.parent_path() / (candidate + file.extension().string());
    // The first test keeps a bold file from being its own sibling: "Quicksand-Bold" yields itself
    // as first candidate. An empty result makes the glyph cache embolden the regular face.
    if (path != file && IsFile(path)) return path;
  }
  return {};
}

std::shared_ptr<const Font> Make(const std::string& name, const std::filesystem::path& file) {
  return std::make_shared<Font>(name, file, BoldSibling(file));
}

}  // namespace

Font::Font(std::string name, std::filesystem::path file, std::filesystem::path boldFile)
    : name_(std::move(name)), file_(std::move(file)), boldFile_(std::move(boldFile)), id_(NextFontId()) {}

void Font::SetSearchFolders(std::vector<std::filesystem::path> folders) { Folders() = std::move(folders); }
const std::vector<std::filesystem::path>& Font::SearchFolders() { return Folders(); }

std::shared_ptr<const Font> Font::Find(const std::string& name) {
  auto file = Locate(name);
  return file ? Make(name, *file) : nullptr;
}

std::shared_ptr<const Font> Font::Fallback() {
  static std::shared_ptr<const Font> fallback = [] {
    auto font = Find("DejaVuSans.ttf");
    if (font == nullptr) Log::Error("Font DejaVuSans.ttf not found; labels draw boxes");
    return font;
  }();
  return fallback;
}

std::shared_ptr<const Font> Font::Default() {
  static std::shared_ptr<const Font> font = [] {
    if (auto quicksand = Find("Quicksand-Regular.ttf")) return quicksand;
    Log::Warning("Font Quicksand-Regular.ttf not found; using DejaVu Sans");
    return Fallback();
  }();
  return font;
}

ResultOf<std::shared_ptr<const Font>> AssetLoader<Font>::Load(const std::string& path) {
  if (auto font = Font::Find(path)) return font;
  Log::Error(fmt::format("Font {} not found; drawing with the default font", path));
  std::shared_ptr<const Font> fallback = Font::Default();
  // A Font with an empty file path is never opened by the glyph cache, which draws boxes for it.
  if (fallback == nullptr) fallback = std::make_shared<Font>(path, std::filesystem::path(), std::filesystem::path());
  return fallback;
}

}  // namespace runtime
