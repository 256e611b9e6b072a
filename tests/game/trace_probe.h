// A scene component that records designer-bound calls, with the pool's family clearings seen at that moment.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/type_builder.h"

namespace game::testing {

class TraceProbe : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<TraceProbe>& type);
  static std::vector<std::string>& Trace();

  // "label@d/o/e": d, o and e count the default, object and effect clearings so far.
  void Mark(std::string label);
  // Asks the world for a new round from inside an event.
  void StartRound();
};

}  // namespace game::testing
