// The platform log's listener list; a listener that logs again is not re-entered.
#include "runtime/core/log.h"

#include <algorithm>
#include <vector>

namespace runtime {
namespace {

struct LogState {
  std::vector<std::pair<int32_t, Log::Listener>> listeners;
  int32_t nextToken = 1;
  int32_t depth = 0;
  std::function<std::string()> traceSource;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text, CurrentTrace()); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text, CurrentTrace()); }
void Log::Error(std::string_view text) { Write(Level::Error, text, CurrentTrace()); }
void Log::Exception(std::string_view text, std::string_view trace) { Write(Level::Exception, text, trace); }

void Log::Write(Level level, std::string_view text, std::string_view trace) {
  LogState& state = State();
  if (state.depth > 4) return;  // a listener that keeps logging about logging would never end
  ++state.depth;
  const std::string message(text);
  const std::string where(trace);
  // Copy so a listener may add or remove listeners while being called.
  auto listeners = state.listeners;
  for (auto& [token, listener] : listeners) {
    try {
      listener(message, where, level);
    } catch (...) {
      // a broken sink must not break the caller
    }
  }
  --state.depth;
}

int32_t Log::AddListener(Listener listener) {
  LogState& state = State();
  state.listeners.emplace_back(state.nextToken, std::move(listener));
  return state.nextToken++;
}

void Log::RemoveListener(int32_t token) {
  auto& listeners = State().listeners;
  std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetTraceSource(std::function<std::string()> source) { State().traceSource = std::move(source); }

std::string Log::CurrentTrace() {
  const auto& source = State().traceSource;
  return source ? source() : std::string();
}

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "Info";
    case Level::Warning:
      return "Warning";
    case Level::Error:
      return "Error";
    case Level::Exception:
      return "Exception";
  }
  return "Info";
}

}  // namespace runtime
