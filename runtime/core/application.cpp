// The application event listeners.
#include "runtime/core/application.h"

#include <utility>
#include <vector>

namespace runtime {
namespace {

// Keeps one process-wide list of listeners, each known by a token, and calls them when an event is
// raised. AddListener appends an entry and RemoveListener erases it by token, while Raise walks a
// snapshot of tokens and looks each one up again before calling it.
struct Entry {
  int32_t token;
  Application::Listener listener;
};

std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

int32_t nextToken = 1;
bool quitTold = false;

}  // namespace

int32_t Application::AddListener(Listener listener) {
  const int32_t token = nextToken++;
  Listeners().push_back({token, std::move(listener)});
  return token;
}

void Application::RemoveListener(int32_t token) {
  std::erase_if(Listeners(), [token](const Entry& entry) { return entry.token == token; });
}

void Application::Raise(Event event) {
  if (event == Event::Quitting) {
    if (quitTold) return;
    // Set before the listeners run, so a Quitting raised from inside one returns at once.
    quitTold = true;
  }
  // A listener may add or remove listeners; the ones present when the event was raised hear it, unless removed.
  std::vector<int32_t> tokens;
  tokens.reserve(Listeners().size());
  for (const Entry& entry : Listeners()) tokens.push_back(entry.token);
  for (int32_t token : tokens) {
    for (const Entry& entry : Listeners()) {
      if (entry.token != token) continue;
      // Copied first, because the call may add or remove listeners and so move or destroy this
      // entry; the break then leaves the loop before its iterator is used again.
      Listener call = entry.listener;
      call(event);
      break;
    }
  }
}

void Application::ResetQuitting() { quitTold = false; }

std::string_view Application::EventName(Event event) {
  switch (event) {
    case Event::Pausing:
      return "Pausing";
    case Event::Resumed:
      return "Resumed";
    case Event::FocusLost:
      return "FocusLost";
    case Event::FocusGained:
      return "FocusGained";
    case Event::Quitting:
      return "Quitting";
  }
  return "Unknown";
}

}  // namespace runtime
