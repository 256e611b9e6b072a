// References from scene data to asset files, loaded once and shared.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "runtime/core/assets.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/log.h"

namespace runtime {

// Loaded assets by type and path, so every reference to one file shares one copy.
class AssetCache {
 public:
  static std::shared_ptr<const void> Find(std::type_index type, const std::string& path);
  static void Store(std::type_index type, const std::string& path, std::shared_ptr<const void> asset);
  static void Clear();
};

// How an asset type is made from its file; data assets (described records in JSON) work as they are,
// sprites and sounds specialise this in their own modules. A failure names the file.
template <class T>
struct AssetLoader {
  static ResultOf<std::shared_ptr<const T>> Load(const std::string& path) {
    static_assert(DescribedRecord<T>, "specialise AssetLoader for this asset type");
    auto text = Assets::ReadText(path);
    if (!text) return Result::Fail(std::move(text.error));
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Result::Fail(path + ": malformed JSON");
    auto asset = std::make_shared<T>();
    LoadContext context(path, nullptr);
    FAIRWAY_TRY(FieldCodec<T>::Read(json, *asset, context));
    FAIRWAY_TRY(context.RunFixups());
    return std::shared_ptr<const T>(std::move(asset));
  }
};

template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<const T> asset;

  const T* Get() const { return asset.get(); }
  const T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

// Loads (or finds) the asset at a path; logs nothing, the caller decides. A success always holds an asset.
template <class T>
ResultOf<std::shared_ptr<const T>> LoadAsset(const std::string& path) {
  if (auto cached = AssetCache::Find(typeid(T), path)) return std::static_pointer_cast<const T>(cached);
  auto loaded = AssetLoader<T>::Load(path);
  if (loaded && *loaded == nullptr) return Result::Fail(path + ": nothing was loaded");
  if (loaded) AssetCache::Store(typeid(T), path, *loaded);
  return loaded;
}

template <class T>
struct FieldCodec<AssetRef<T>> {
  static Result Read(const Json& j, AssetRef<T>& out, LoadContext& context) {
    if (j.is_null()) {
      out = {};
      return {};
    }
    if (!j.is_string()) return context.Error("expected an asset file path");
    out.path = j.get<std::string>();
    auto loaded = LoadAsset<T>(out.path);
    out.asset = loaded.value_or(nullptr);
    if (!loaded) {
      // Media the game can do without (a sound) is logged and left empty; data the game needs fails the load.
      if constexpr (requires { AssetLoader<T>::kLoadFailureIsFatal; }) {
        if (!AssetLoader<T>::kLoadFailureIsFatal) {
          Log::Error(context.Error(loaded.error).error);
          return {};
        }
      }
      return context.Error(loaded.error);
    }
    return {};
  }
  static void Write(const AssetRef<T>& value, Json& out) {
    out = value.path.empty() ? Json(nullptr) : Json(value.path);
  }
};

}  // namespace runtime
