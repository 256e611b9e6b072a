// One sound effect's settings in the audio asset.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/audio/audio_clip_loader.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"

namespace game {

struct SoundEffectData {
  FAIRWAY_ENUM(ConfigurationFlags, None = 0, AllowOnlyOneSource = 1, AllowRepeating = 2);

  runtime::AssetRef<runtime::AudioClip> AudioClip;
  ConfigurationFlags SoundEffectFlags = ConfigurationFlags::None;
  float Volume = 1;                // kept for designers; the saved effects volume sets the level
  runtime::Vec2 PitchRange{1, 1};  // (min, max), drawn on every play
  std::string AudioMixerGroup;

  static void Describe(runtime::RecordBuilder<SoundEffectData>& record) {
    record.Field("AudioClip", &SoundEffectData::AudioClip)
        .Field("SoundEffectFlags", &SoundEffectData::SoundEffectFlags)
        .Field("Volume", &SoundEffectData::Volume)
        .Field("PitchRange", &SoundEffectData::PitchRange)
        .Field("AudioMixerGroup", &SoundEffectData::AudioMixerGroup);
  }
};

}  // namespace game

FAIRWAY_FLAGS(game::SoundEffectData::ConfigurationFlags);
