// Scene-file reading and writing of designer-bound events.
#pragma once

#include "runtime/core/event.h"
#include "runtime/core/field_codec.h"

namespace runtime {

// [{"target": "UI/Panel", "type": "UIPanel", "operation": "Display", "argument": true}, ...]
template <>
struct FieldCodec<Event> {
  static Result Read(const Json& j, Event& out, LoadContext& context);
  static void Write(const Event& value, Json& out);
};

}  // namespace runtime
