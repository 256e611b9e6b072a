// The one designer data asset of a type, found among the packaged resources and kept for the rest of the run.
//
// An asset of type T is a JSON file in "resources/<T::kResourceFolder>/" under an asset root; the type lists
// its fields with `Describe` like every record.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/diagnostics/debug.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"

namespace game {

template <class T>
class SingletonScriptableObject {
 public:
  // With no asset of the type the error is logged once and the type's defaults stand in, so the game runs on
  // with an empty catalogue instead of stopping.
  static const T& Instance() {
    if (_instance) return *_instance;
    std::vector<std::shared_ptr<const T>> found;
    for (const std::string& path : AssetPaths()) {
      if (auto asset = runtime::LoadAsset<T>(path)) {
        found.push_back(std::move(*asset));
      } else {
        Debug::LogError(asset.error);
      }
    }
    if (found.empty()) {
      Debug::LogError(std::string("Could not find any Single Scriptable Objects of type [") + T::kTypeName +
                      "] in Resources");
      _instance = std::make_shared<const T>();
      return *_instance;
    }
    if (found.size() > 1) {
      Debug::LogWarning(std::string("Multiple instances of the Singleton Scriptable Object of type [") + T::kTypeName +
                        "] in Resources, please remove any additional instances of this type");
    }
    _instance = found.front();
    return *_instance;
  }

 private:
  // Relative asset paths, root by root, in name order within a root.
  static std::vector<std::string> AssetPaths() {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path("resources") / T::kResourceFolder;
    for (const auto& root : runtime::Assets::Roots()) {
      std::error_code error;
      std::vector<std::string> inRoot;
      for (std::filesystem::directory_iterator it(root / folder, error), end; !error && it != end;
           it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
          inRoot.push_back((folder / it->path().filename()).generic_string());
        }
      }
      std::sort(inRoot.begin(), inRoot.end());
      paths.insert(paths.end(), inRoot.begin(), inRoot.end());
    }
    return paths;
  }

  static inline std::shared_ptr<const T> _instance;
};

}  // namespace game
