// The log front: platform log first, then the file and the console found at the first message.
#include "game/diagnostics/debug.h"

#include "game/diagnostics/debug_file.h"
#include "game/diagnostics/debug_screen.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace game {
namespace {

struct Sinks {
  bool bound = false;
  // Checked handles: a destroyed debug object reads as no sink.
  runtime::Handle<DebugFile> file;
  runtime::Handle<DebugScreen> screen;
};

Sinks& BoundSinks() {
  static Sinks sinks;
  if (!sinks.bound) {
    if (runtime::Engine* engine = runtime::Engine::CurrentOrNull()) {
      sinks.bound = true;
      sinks.file = engine->FindObjectOfType<DebugFile>();
      sinks.screen = engine->FindObjectOfType<DebugScreen>();
    }
  }
  return sinks;
}

void Write(runtime::Log::Level level, std::string_view message, const runtime::GameObject* context) {
  runtime::Log::Write(level, message, context != nullptr ? context->Path() : runtime::Log::CurrentTrace());
  Sinks& sinks = BoundSinks();
  if (DebugFile* file = sinks.file.Get()) {
    file->Log(message, level == runtime::Log::Level::Info      ? DebugFile::LogType::Log
                       : level == runtime::Log::Level::Warning ? DebugFile::LogType::LogWarning
                                                               : DebugFile::LogType::LogError);
  }
  if (DebugScreen* screen = sinks.screen.Get()) {
    if (level == runtime::Log::Level::Info) {
      screen->Log(message);
    } else if (level == runtime::Log::Level::Warning) {
      screen->LogWarning(message);
    } else {
      screen->LogError(message);
    }
  }
}

}  // namespace

void Debug::Log(std::string_view message, const runtime::GameObject* context) {
  Write(runtime::Log::Level::Info, message, context);
}

void Debug::LogWarning(std::string_view message, const runtime::GameObject* context) {
  Write(runtime::Log::Level::Warning, message, context);
}

void Debug::LogError(std::string_view message, const runtime::GameObject* context) {
  Write(runtime::Log::Level::Error, message, context);
}

void Debug::ForgetSinks() { BoundSinks() = Sinks{}; }

}  // namespace game
