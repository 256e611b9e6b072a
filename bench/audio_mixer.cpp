// Cost of one audio callback: mixing pitched voices into a 64-frame buffer (the device's DSP buffer size).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "runtime/audio/audio_mixer.h"

namespace {

constexpr int32_t kFrames = 64;

std::shared_ptr<const runtime::AudioClip> Tone() {
  std::vector<float> samples(44100);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
  return runtime::AudioClip::FromSamples("tone", std::move(samples), 1, 44100);
}

// A callback has 64 / 44100 s = 1451 us before the device runs dry; this shows how much of it the mix takes.
void BM_MixCallback(benchmark::State& state) {
  runtime::AudioMixer mixer(44100, 64);
  const int32_t effects = mixer.AddGroup("SFX");
  mixer.ExposeParameter("SFXControllerVolume", effects);
  mixer.SetFloat("SFXControllerVolume", -6);
  const auto clip = Tone();
  for (int64_t i = 0; i < state.range(0); ++i) {
    mixer.Play({clip, 0.5f, 0.9f + 0.01f * static_cast<float>(i % 20), true, effects});
  }
  std::vector<float> out(kFrames * runtime::AudioMixer::kOutputChannels);
  for (auto _ : state) {
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames * state.range(0));
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(17)->Arg(64);

// The headless host's null backend moves voices on once a frame without mixing.
void BM_NullAdvanceFrame(benchmark::State& state) {
  runtime::AudioMixer mixer(44100, 64);
  const auto clip = Tone();
  for (int32_t i = 0; i < 17; ++i) mixer.Play({clip, 1, 1.05f, true, 0});
  for (auto _ : state) mixer.Advance(882);  // one 0.02 s frame
}
BENCHMARK(BM_NullAdvanceFrame);

}  // namespace

BENCHMARK_MAIN();
