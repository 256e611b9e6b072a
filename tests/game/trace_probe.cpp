// The trace probe's records.
#include "tests/game/trace_probe.h"

#include <fmt/format.h>

#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"

namespace game::testing {

void TraceProbe::Describe(runtime::TypeBuilder<TraceProbe>& type) {
  type.Operation("Mark", &TraceProbe::Mark).Operation("StartRound", &TraceProbe::StartRound);
}

std::vector<std::string>& TraceProbe::Trace() {
  // One list for all probes, which outlives any scene, so records stay until a test clears them.
  static std::vector<std::string> trace;
  return trace;
}

void TraceProbe::Mark(std::string label) {
  const PoolController* pool = PoolController::Instance();
  // Without a pool the three counts read -1, as in "start-asked@-1/-1/-1".
  Trace().push_back(fmt::format("{}@{}/{}/{}", label, pool ? pool->DefaultReturns() : -1,
                                pool ? pool->ObjectReturns() : -1, pool ? pool->EffectReturns() : -1));
}

void TraceProbe::StartRound() {
  // Marked before the call, so the counts are those from before the new round clears anything.
  Mark("start-asked");
  WorldController::Instance()->StartGame();
}

FAIRWAY_REGISTER_COMPONENT(TraceProbe);

}  // namespace game::testing
