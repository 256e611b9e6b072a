// The designer's sound data: the music track and one record per sound effect.
#pragma once

#include <map>

#include "game/audio/audio_controller.h"
#include "game/audio/background_music_data.h"
#include "game/audio/sound_effect_data.h"
#include "runtime/core/field_codec.h"

namespace game {

struct AudioAsset {
  game::BackgroundMusicData BackgroundMusicData;
  // The menu's own loop; without a clip the menu keeps the round's music.
  game::BackgroundMusicData MenuMusicData;
  std::map<AudioController::SoundEffectType, game::SoundEffectData> SoundEffectDictionary;

  static void Describe(runtime::RecordBuilder<AudioAsset>& record) {
    record.Field("BackgroundMusicData", &AudioAsset::BackgroundMusicData)
        .Field("MenuMusicData", &AudioAsset::MenuMusicData)
        .Field("SoundEffectDictionary", &AudioAsset::SoundEffectDictionary);
  }
};

}  // namespace game
