// Runs the game in a browser page: the window host's frames, driven by the browser's animation frame.
#pragma once

#include <functional>

#include "runtime/host/launch_options.h"

namespace runtime {

class Host;

class WebHost {
 public:
  // Starts the host and hands the frame loop to the browser; returns only when the host could not start (the
  // failure is logged and shown by the page). The loop, and the objects it needs, live on the heap from then on.
  // `started` runs once the first scene is loaded, before the first frame (the page's bot goes in there).
  static int Run(LaunchOptions options, const std::function<void(Host&)>& started = {});
};

}  // namespace runtime
