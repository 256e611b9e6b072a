// Installs every runtime system (input, physics, tweens, audio, rendering) into an engine.
#pragma once

namespace runtime {

class Engine;
struct HostContext;

void InstallSystems(Engine& engine, const HostContext& host);

}  // namespace runtime
