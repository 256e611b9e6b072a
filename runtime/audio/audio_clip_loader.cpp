// Finding a sound file under the asset roots and decoding it.
#include "runtime/audio/audio_clip_loader.h"

#include <fmt/format.h>

#include "runtime/audio/audio_system.h"

namespace runtime {

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::Load(const std::string& path, std::string& error) {
  const auto resolved = Assets::Resolve(path);
  if (!resolved) {
    error = fmt::format("{}: sound file not found", path);
    return nullptr;
  }
  const AudioSystem* audio = AudioSystem::Current();
  const int32_t rate = audio != nullptr ? audio->Configuration().sampleRate : AudioSettings{}.sampleRate;
  AudioClip::LoadResult loaded = AudioClip::LoadWav(resolved->string(), rate);
  if (loaded.clip == nullptr) error = loaded.error;
  return loaded.clip;
}

}  // namespace runtime
