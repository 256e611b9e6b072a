// What the canvas's layout pass calls: components that size or place rectangles (fitters, layout groups).
#pragma once

namespace runtime {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Runs after the children's own layout (the pass goes bottom-up).
  virtual void ApplyLayout() = 0;
};

}  // namespace runtime
