// The music track's settings in the audio asset.
#pragma once

#include <string>

#include "runtime/audio/audio_clip_loader.h"
#include "runtime/core/field_codec.h"

namespace game {

struct BackgroundMusicData {
  runtime::AssetRef<runtime::AudioClip> AudioClip;
  float Volume = 1;
  runtime::Vec2 PitchRange{1, 1};  // (min, max), drawn once when the source is made
  std::string AudioMixerGroup;

  static void Describe(runtime::RecordBuilder<BackgroundMusicData>& record) {
    record.Field("AudioClip", &BackgroundMusicData::AudioClip)
        .Field("Volume", &BackgroundMusicData::Volume)
        .Field("PitchRange", &BackgroundMusicData::PitchRange)
        .Field("AudioMixerGroup", &BackgroundMusicData::AudioMixerGroup);
  }
};

}  // namespace game
