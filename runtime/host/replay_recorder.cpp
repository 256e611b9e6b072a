// The replay file's writer; replay_player.cpp reads the same lines.
#include "runtime/host/replay_recorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/host/state_hash.h"

namespace runtime {

// Creates or truncates the file and writes the header lines before handing the recorder out, so a
// caller never holds one whose file failed to open.
ResultOf<std::unique_ptr<ReplayRecorder>> ReplayRecorder::Open(const std::string& path, const ReplayHeader& header) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(path));
  recorder->out_.open(path, std::ios::out | std::ios::trunc);
  if (!recorder->out_) return Result::Fail(fmt::format("--record {}: {}", path, std::strerror(errno)));
  // Shortest round-trip forms, so the replay reads back exactly the numbers used.
  recorder->out_ << kMagic << '\n'
                 << fmt::format("seed {}\nframe-time {}\nscreen {} {}\n", header.seed, header.frameTime,
                                header.screenWidth, header.screenHeight);
  if (!header.sceneFile.empty()) recorder->out_ << "scene " << header.sceneFile << '\n';
  return recorder;
}

// Without a call to End, the last run of frames still reaches the file but no end line does, which
// a reader takes as a recording that stopped early.
ReplayRecorder::~ReplayRecorder() {
  WriteRun();
  out_.flush();
}

// Only the count is reset: Frame sets runMicros_ again before it counts the next frame.
void ReplayRecorder::WriteRun() {
  if (runCount_ == 0 || ended_) return;
  out_ << fmt::format("frames {} {}\n", runMicros_, runCount_);
  runCount_ = 0;
}

void ReplayRecorder::Input(const InputSystem::RawEvent& event) {
  if (ended_) return;
  // The pending frames must go out first, or the event would replay ahead of frames that ran
  // before it.
  WriteRun();
  using Kind = InputSystem::RawKind;
  const char* phase = "";
  switch (event.kind) {
    case Kind::TouchDown:
    case Kind::MouseDown:
    case Kind::KeyDown:
      phase = "down";
      break;
    case Kind::TouchMove:
    case Kind::MouseMove:
      phase = "move";
      break;
    case Kind::TouchUp:
    case Kind::MouseUp:
    case Kind::KeyUp:
      phase = "up";
      break;
    // An axis line carries a value instead of a phase, so the phase stays empty and unused.
    case Kind::GamepadAxis:
      break;
  }
  switch (event.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      out_ << fmt::format("touch {} {} {} {}\n", phase, event.id, event.position.x, event.position.y);
      break;
    case Kind::MouseDown:
    case Kind::MouseMove:
    case Kind::MouseUp:
      out_ << fmt::format("mouse {} {} {} {}\n", phase, event.id, event.position.x, event.position.y);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      out_ << fmt::format("key {} {}\n", phase, event.key);
      break;
    case Kind::GamepadAxis:
      out_ << fmt::format("axis {} {}\n", event.id, event.value);
      break;
  }
}

void ReplayRecorder::Call(const std::string& words) {
  if (ended_) return;
  WriteRun();
  out_ << "call " << words << '\n';
}

void ReplayRecorder::Resize(int32_t width, int32_t height) {
  if (ended_) return;
  WriteRun();
  out_ << fmt::format("resize {} {}\n", width, height);
}

// Equal frames are only counted; a new length closes the run. Three frames of 20000 and then one
// of 16000 write "frames 20000 3" at the fourth call, and "frames 16000 1" waits for the next
// event or the end.
void ReplayRecorder::Frame(int64_t micros) {
  if (ended_) return;
  if (runCount_ > 0 && micros != runMicros_) WriteRun();
  runMicros_ = micros;
  ++runCount_;
  ++frames_;
}

Result ReplayRecorder::End(const StateHash& state) {
  if (ended_) return {};
  // This has to come before ended_ is set, because WriteRun writes nothing after that.
  WriteRun();
  out_ << fmt::format("end {} {}\n", frames_, state.Hex());
  out_.flush();
  // Stream errors stick, so one test here covers every write since Open. Closing can fail by
  // itself, hence the second look at out_ below.
  const bool written = static_cast<bool>(out_);
  out_.close();
  ended_ = true;
  if (!written || !out_)
    return Result::Fail(fmt::format("--record {}: the recording could not be written in full", path_));
  return {};
}

}  // namespace runtime
