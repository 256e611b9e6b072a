// Owns and steps every tween and sequence once per frame, on game or real time, in one flat table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_driver.h"

namespace runtime {

class TweenSystem : public System {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;

  // The tween system of the current engine, or null.
  static TweenSystem* Current();

  Tween Create(float duration, TweenDriver driver, const void* target);
  Sequence CreateSequence();

  void OnTweens() override;
  void OnObjectDestroyed(GameObject& object) override;

  // Kills every top-level tween made for this target; returns how many.
  int32_t KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  int32_t ActiveCount() const { return activeCount_; }

  // Used by the handles.
  struct Record;
  Record* Find(Tween tween);
  void Kill(Tween tween, bool complete);
  void Add(Sequence sequence, float at, Tween child, bool advanceEnd);
  float SequenceEnd(Sequence sequence);
  float LastStart(Sequence sequence);
  void Prepend(Sequence sequence, float seconds);

 private:
  uint32_t Allocate();
  void Release(uint32_t index);
  // Back to a fresh record, keeping the storage of its lists for the next tween that takes the row.
  static void Clear(Record& record);
  void Step(uint32_t index, int64_t delta);
  // Puts a record at a time of its own loop span (0..duration), completing children as it passes them.
  void Goto(Record& record, int64_t timeMicros, bool forward);
  void GotoChildren(Record& sequence, int64_t timeMicros, bool forward);
  void Begin(Record& record);
  void Finish(uint32_t index, bool complete);
  bool OwnerDead(const Record& record) const;

  std::vector<std::unique_ptr<Record>> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> topLevel_;
  uint32_t nextGeneration_ = 1;
  int32_t activeCount_ = 0;
  uint64_t frame_ = 0;
};

struct TweenSystem::Record {
  uint32_t generation = 0;
  bool alive = false;
  bool isSequence = false;
  bool inSequence = false;
  bool started = false;
  bool paused = false;
  bool realTime = false;
  bool completedInPass = false;
  uint64_t createdFrame = 0;
  const void* target = nullptr;
  TweenDriver driver;
  TweenState state;
  int64_t durationMicros = 0;
  int64_t delayMicros = 0;
  int64_t delayLeftMicros = 0;
  int64_t elapsedMicros = 0;  // inside the current loop
  int32_t loops = 1;
  int32_t loopsDone = 0;
  Tween::LoopType loopType = Tween::LoopType::Restart;
  Tween::Ease ease = Tween::kDefaultEase;
  TweenCallback onComplete;
  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback callback;  // a callback step of a sequence
  struct Child {
    uint32_t index;
    uint32_t generation;
    int64_t startMicros;
  };
  std::vector<Child> children;
  int64_t lastStartMicros = 0;
  int64_t lastTimeMicros = 0;  // where the sequence last put its children
};

}  // namespace runtime
