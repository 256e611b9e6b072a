// The log front: platform log first, then the file and the console bound to the engine the message is raised in.
#include "game/diagnostics/debug.h"

#include <vector>

#include "game/diagnostics/debug_file.h"
#include "game/diagnostics/debug_screen.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace game {
namespace {

struct Sinks {
  const runtime::Engine* engine = nullptr;
  // Checked handles: a debug object destroyed without unbinding still reads as no sink.
  runtime::Handle<DebugFile> file;
  runtime::Handle<DebugScreen> screen;
};

// One entry per engine that has a sink bound; an entry goes with its engine's last sink, so an engine made later
// at the same address starts with none.
std::vector<Sinks>& BoundSinks() {
  static std::vector<Sinks> bound;
  return bound;
}

// The running engine's entry; made when asked to and there is none.
Sinks* SinksOfRunningEngine(bool create) {
  const runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  for (Sinks& sinks : BoundSinks()) {
    if (sinks.engine == engine) return &sinks;
  }
  return create ? &BoundSinks().emplace_back(Sinks{engine, {}, {}}) : nullptr;
}

template <class T>
void BindSink(runtime::Handle<T> Sinks::*slot, T& sink) {
  if (Sinks* sinks = SinksOfRunningEngine(true)) sinks->*slot = &sink;
}

template <class T>
void UnbindSink(runtime::Handle<T> Sinks::*slot, T& sink) {
  const runtime::Handle<T> going(&sink);
  for (Sinks& sinks : BoundSinks()) {
    if (sinks.*slot == going) (sinks.*slot).Reset();
  }
  // Judged without resolving: a handle resolves in the running engine only, and other engines' entries stay.
  std::erase_if(BoundSinks(), [](const Sinks& sinks) {
    return sinks.file == runtime::Handle<DebugFile>() && sinks.screen == runtime::Handle<DebugScreen>();
  });
}

void Write(runtime::Log::Level level, std::string_view message, const runtime::GameObject* context) {
  runtime::Log::Write(level, message, context != nullptr ? context->Path() : runtime::Log::CurrentTrace());
  const Sinks* sinks = SinksOfRunningEngine(false);
  if (sinks == nullptr) return;
  if (DebugFile* file = sinks->file.Get()) {
    file->Log(message, level == runtime::Log::Level::Info      ? DebugFile::LogType::Log
                       : level == runtime::Log::Level::Warning ? DebugFile::LogType::LogWarning
                                                               : DebugFile::LogType::LogError);
  }
  if (DebugScreen* screen = sinks->screen.Get()) {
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

void Debug::Bind(DebugFile& file) { BindSink(&Sinks::file, file); }
void Debug::Unbind(DebugFile& file) { UnbindSink(&Sinks::file, file); }
void Debug::Bind(DebugScreen& screen) { BindSink(&Sinks::screen, screen); }
void Debug::Unbind(DebugScreen& screen) { UnbindSink(&Sinks::screen, screen); }

}  // namespace game
