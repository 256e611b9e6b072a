// Lets scene data and data assets name sound files: "sounds/coin_collected.wav" loads once through the asset roots.
#pragma once

#include "runtime/audio/audio_clip.h"
#include "runtime/core/asset_ref.h"

namespace runtime {

template <>
struct AssetLoader<AudioClip> {
  // A missing or broken sound is one logged error; the scene loads and that source stays silent.
  static constexpr bool kLoadFailureIsFatal = false;
  // Converted to the running mixer's rate (or the default one before audio starts).
  static ResultOf<std::shared_ptr<const AudioClip>> Load(const std::string& path);
};

}  // namespace runtime
