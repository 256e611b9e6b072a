// Copies every exception the host catches, with where it happened, into the log file and console.
#pragma once

#include <cstdint>
#include <string>

#include "game/diagnostics/debug_file.h"
#include "game/diagnostics/debug_screen.h"
#include "runtime/core/component.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class DebugException : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<DebugException>& type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLogMessage(const std::string& text, const std::string& trace, runtime::Log::Level level);

  runtime::Handle<DebugFile> _debugFile;
  runtime::Handle<DebugScreen> _debugScreen;
  int32_t listenerToken_ = 0;
};

}  // namespace game
