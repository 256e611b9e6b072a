// Where the mixer's output goes: a sound device, or nowhere on a clock of its own.
#pragma once

#include <cstdint>

namespace runtime {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // True when a device pulls the mixer on its own thread.
  virtual bool IsDevice() const = 0;
  // Once a frame with the host's stepped real clock; a backend without a device moves the voices on here.
  virtual void Pump(int64_t /*unscaledTimeMicros*/) {}
};

}  // namespace runtime
