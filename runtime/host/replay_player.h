// Plays a recorded run back (--replay FILE): the header sets up the headless host, then every event, call,
// resize and frame is applied in order, and the end is checked against the recorded frame count and state hash.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/result.h"
#include "runtime/host/replay_recorder.h"
#include "runtime/host/state_hash.h"

namespace runtime {

class Host;
class ScriptRunner;

class ReplayPlayer {
 public:
  struct Outcome {
    int64_t frames = 0;
    StateHash state;
    bool recordedEnd = false;  // false: the recording stopped before its end line (nothing to compare)
    int64_t recordedFrames = 0;
    std::string recordedHash;

    bool Matches() const { return recordedEnd && frames == recordedFrames && state.Hex() == recordedHash; }
    std::string Describe(const std::string& path) const;
  };

  // The seed, frame time, screen and scene the run was recorded with; a failure names the file and line.
  static ResultOf<ReplayHeader> ReadHeader(const std::string& path);
  // Runs the recorded input on a host started from the header with its first scene loaded; `call` lines go
  // through the script runner. A failure is a damaged file (naming its line) or a call that no longer works.
  static ResultOf<Outcome> Play(const std::string& path, Host& host, ScriptRunner& runner);
};

}  // namespace runtime
