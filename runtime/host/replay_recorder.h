// Writes the input of a run as it happens (--record FILE): the seed, frame time, scene and screen first, then
// every input event, script call, resize and frame in order, and at the end the frame count and the state hash.
//
//   fairway-replay 1
//   seed 1
//   frame-time 0.02
//   screen 540 960
//   scene assets/scenes/Game.json      (absent: the loading scene)
//   touch down 0 270 480               (finger, screen point with the origin bottom-left)
//   frames 20000 12                    (12 frames of 20,000 microseconds each)
//   call GameController SetPaused true
//   end 240 3f2a9c0d11e4b5a7           (frames run, state hash)
//
// Other lines: `mouse down|move|up BUTTON X Y`, `key down|up NAME`, `axis AXIS VALUE`, `resize W H`. Settings are
// not written, since they may hold secrets: a replay is given the same ones.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/core/result.h"
#include "runtime/input/input.h"

namespace runtime {

struct StateHash;

struct ReplayHeader {
  uint32_t seed = 1;
  double frameTime = 0.02;
  int32_t screenWidth = 540;
  int32_t screenHeight = 960;
  std::string sceneFile;  // empty: the loading scene
};

class ReplayRecorder {
 public:
  static constexpr const char* kMagic = "fairway-replay 1";

  static ResultOf<std::unique_ptr<ReplayRecorder>> Open(const std::string& path, const ReplayHeader& header);
  ~ReplayRecorder();

  void Input(const InputSystem::RawEvent& event);
  // A script's `call` line, its words as the script gave them.
  void Call(const std::string& words);
  void Resize(int32_t width, int32_t height);
  void Frame(int64_t micros);
  // Writes the end line and closes the file; later calls do nothing.
  // Fails when the file could not be written in full (a full disk).
  Result End(const StateHash& state);
  bool Ended() const { return ended_; }
  int64_t FramesRecorded() const { return frames_; }

 private:
  explicit ReplayRecorder(std::string path) : path_(std::move(path)) {}
  // Frames are written as runs of equal length, once something else comes between them.
  void WriteRun();

  std::string path_;
  std::ofstream out_;
  int64_t runMicros_ = 0;
  int64_t runCount_ = 0;
  int64_t frames_ = 0;
  bool ended_ = false;
};

}  // namespace runtime
