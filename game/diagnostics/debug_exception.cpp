// Exceptions caught by the host reach the file and console as two entries: the message and where it was thrown.
#include "game/diagnostics/debug_exception.h"

#include "game/util/string_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace game {

void DebugException::Describe(runtime::TypeBuilder<DebugException>&) {}

void DebugException::Awake() {
  if (!Enabled()) return;
  _debugFile = Object().GetComponent<DebugFile>();
  _debugScreen = Object().GetComponent<DebugScreen>();
  // The listener holds a checked handle, so a message raised while this object goes away finds no listener.
  runtime::Handle<DebugException> self(this);
  listenerToken_ =
      runtime::Log::AddListener([self](const std::string& text, const std::string& trace, runtime::Log::Level level) {
        if (DebugException* listener = self.Get()) listener->OnLogMessage(text, trace, level);
      });
}

void DebugException::OnDestroy() {
  if (listenerToken_ != 0) runtime::Log::RemoveListener(listenerToken_);
  listenerToken_ = 0;
}

void DebugException::OnLogMessage(const std::string& text, const std::string& trace, runtime::Log::Level level) {
  if (level != runtime::Log::Level::Exception) return;
  const std::string firstFrame = StringExtension::RemoveEverythingAfterFirst(trace, ")");
  if (DebugFile* file = _debugFile.Get()) {
    file->Log(text, DebugFile::LogType::LogException);
    file->Log(firstFrame, DebugFile::LogType::LogException);
  }
  if (DebugScreen* screen = _debugScreen.Get()) {
    screen->LogException(text);
    screen->LogException(firstFrame);
  }
}

FAIRWAY_REGISTER_COMPONENT(DebugException);

}  // namespace game
