// The web host: one window frame of the shared host per animation frame the browser gives, at most the
// game's target frame rate (60 as shipped), so a fast display or a lost vsync never makes the loop spin.
// The page (app/web/) mounts the data folder on IndexedDB before main and shows the failure if start-up fails.
#if defined(__EMSCRIPTEN__)

#include "runtime/host/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/application.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"
#include "runtime/platform/persistent_storage.h"

namespace runtime {
namespace {

struct WebLoop {
  std::unique_ptr<Host> host;
  double lastFrameMs = 0;
  int64_t frames = 0;
  double busyMs = 0;  // time spent inside the frames, for the frame-time figures
  bool hidden = false;
};

WebLoop* loop = nullptr;

// A frame comes at most this early before the target frame time: animation frames arrive with some jitter.
constexpr double kEarlyMs = 4.0;

void Frame(void*) {
  const double now = emscripten_get_now();
  const int32_t fps = Application::TargetFrameRate();
  if (fps > 0 && loop->lastFrameMs > 0 && now - loop->lastFrameMs < 1000.0 / fps - kEarlyMs) return;
  const double elapsed = loop->lastFrameMs > 0 ? now - loop->lastFrameMs : 1000.0 / 60;
  loop->lastFrameMs = now;
  loop->host->StepFrameMicros(static_cast<int64_t>(elapsed * 1000));
  ++loop->frames;
  loop->busyMs += emscripten_get_now() - now;
}

// A hidden tab gets no more animation frames and may be closed without a word: save as when the app goes to
// the background, and have the storage copied at once.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden && !loop->hidden) {
    Application::Raise(Application::Event::Pausing);
    PersistentStorageChanged(true);
  } else if (!event->hidden && loop->hidden) {
    Application::Raise(Application::Event::Resumed);
    loop->lastFrameMs = 0;  // the time away is not a frame
  }
  loop->hidden = event->hidden;
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
  Application::Raise(Application::Event::Quitting);
  PersistentStorageChanged(true);
  return nullptr;  // no "leave the page?" question
}

}  // namespace

int WebHost::Run(LaunchOptions options, const std::function<void(Host&)>& started) {
  options.headless = false;
  loop = new WebLoop;
  loop->host = std::make_unique<Host>(std::move(options));
  if (const Result started = loop->host->Start(); !started) {
    Log::Error(fmt::format("The game could not start: {}", started.error));
    return 1;
  }
  if (const Result loaded = loop->host->LoadFirstScene(); !loaded) {
    Log::Error(fmt::format("The first scene could not load: {}", loaded.error));
    return 2;
  }
  if (started) started(*loop->host);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
  emscripten_set_beforeunload_callback(nullptr, &OnBeforeUnload);
  // 0 frames a second: the browser's animation frame drives the loop. This does not return.
  emscripten_set_main_loop_arg(&Frame, nullptr, 0, 1);
  return 0;
}

}  // namespace runtime

// Read by the page and its tests: frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE double fairway_web_frames() {
  return runtime::loop != nullptr ? static_cast<double>(runtime::loop->frames) : 0;
}

// Milliseconds spent inside the frames so far (the game's own work, drawing included, without the browser's).
extern "C" EMSCRIPTEN_KEEPALIVE double fairway_web_busy_ms() {
  return runtime::loop != nullptr ? runtime::loop->busyMs : 0;
}

// A script's read-only commands from the page (its tests, or a curious player at the console): `dump OBJECT
// [COMPONENT]` and `hash`, answered as a script's standard output would be. Anything else is refused, so the
// page cannot change the game through here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fairway_web_query(const char* line) {
  static std::string answer;
  const std::string command = line != nullptr ? line : "";
  if (runtime::loop == nullptr) {
    answer = "error: the game has not started";
  } else if (command.rfind("dump ", 0) != 0 && command != "hash") {
    answer = "error: only dump and hash are answered here";
  } else {
    std::ostringstream out;
    runtime::ScriptRunner runner(*runtime::loop->host, out);
    const runtime::Result done = runner.Execute(command);
    answer = done ? out.str() : "error: " + done.error;
  }
  return answer.c_str();
}

#endif  // defined(__EMSCRIPTEN__)
