// A font file that labels name; faces at each pixel size are opened by the glyph cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/asset_ref.h"

namespace runtime {

class Font {
 public:
  // Folders searched for font files named without a folder, after the asset roots: Debian's font folders by
  // default; the host may put a folder from the settings in front.
  static void SetSearchFolders(std::vector<std::filesystem::path> folders);
  static const std::vector<std::filesystem::path>& SearchFolders();

  // The game's rounded face (Quicksand), else DejaVu Sans; null only when neither is installed.
  static std::shared_ptr<const Font> Default();
  // DejaVu Sans, for characters the chosen face lacks.
  static std::shared_ptr<const Font> Fallback();
  // A font file by asset path ("fonts/x.ttf") or bare file name ("Quicksand-Bold.ttf"); null when not found.
  static std::shared_ptr<const Font> Find(const std::string& name);

  Font(std::string name, std::filesystem::path file, std::filesystem::path boldFile);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  // The face's own bold file when there is one; otherwise bold is drawn by SDL_ttf's synthetic style.
  const std::filesystem::path& BoldFile() const { return boldFile_; }
  uint32_t Id() const { return id_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  std::filesystem::path boldFile_;
  uint32_t id_;
};

// A missing font file logs one error naming it and falls back to the default face.
template <>
struct AssetLoader<Font> {
  static ResultOf<std::shared_ptr<const Font>> Load(const std::string& path);
};

}  // namespace runtime
