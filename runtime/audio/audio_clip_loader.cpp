// Finding a sound file under the asset roots and decoding it.
#include "runtime/audio/audio_clip_loader.h"

#include <fmt/format.h>

#include "runtime/audio/audio_system.h"

namespace runtime {

ResultOf<std::shared_ptr<const AudioClip>> AssetLoader<AudioClip>::Load(const std::string& path) {
  const auto resolved = Assets::Resolve(path);
  if (!resolved) return Result::Fail(fmt::format("{}: sound file not found", path));
  const AudioSystem* audio = AudioSystem::Current();
  const int32_t rate = audio != nullptr ? audio->Configuration().sampleRate : AudioSettings{}.sampleRate;
  return AudioClip::LoadWav(resolved->string(), rate);
}

}  // namespace runtime
