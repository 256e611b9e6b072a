// The one place that decides which runtime systems a host runs; each module adds its line here.
#include "runtime/host/systems.h"

#include <memory>

#include "runtime/anim/animator_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"
#include "runtime/fx/effects_system.h"
#include "runtime/host/host_context.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_system.h"
#include "runtime/platform/platform_services.h"
#include "runtime/render/render_system.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/event_system.h"

namespace runtime {

void InstallSystems(Engine& engine, const HostContext& host) {
  engine.AddSystem(std::make_unique<InputSystem>());
  auto render = std::make_unique<RenderSystem>(host.renderer, host.screenWidth, host.screenHeight, host.dpi);
  // Right after the input state is read, so the ads and web views take their taps before the UI sees them.
  if (PlatformServices* platform = PlatformServices::CurrentOrNull()) {
    engine.AddSystem(std::make_unique<SdkSystem>(*platform, render.get()));
  }
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  engine.AddSystem(std::make_unique<AnimatorSystem>());
  engine.AddSystem(std::make_unique<EffectsSystem>());
  engine.AddSystem(std::make_unique<EventSystem>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  engine.AddSystem(std::move(render));
  AudioSettings audio;
  if (const PlatformServices* platform = PlatformServices::CurrentOrNull()) {
    const auto buffer = platform->GetSettings().GetInt("audio.dsp_buffer_size", audio.dspBufferSize);
    if (buffer >= 16 && buffer <= 8192) audio.dspBufferSize = static_cast<int32_t>(buffer);
  }
  engine.AddSystem(std::make_unique<AudioSystem>(
      engine.Clock(), audio, host.headless ? AudioSystem::BackendKind::Null : AudioSystem::BackendKind::Device));
}

}  // namespace runtime
