// Tween stepping: delays, loops, yoyo, sequences of children, completion and kills.
#include "runtime/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace runtime {
namespace {

// Steps a new row has room for, so a row reused as a sequence seldom grows its list.
constexpr size_t kStepsKept = 8;
// A shake's offsets: ten vibrations a second over up to a second and a half, plus the closing zero.
constexpr size_t kShakePointsKept = 16;

// NaN and both infinities become 0 instead of reaching the cap, and so does any negative time. The
// cap of 1.0e6 seconds applies to finite values only.
int64_t ToMicros(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return SecondsToMicros(std::min(seconds, 1.0e6f));
}

// Runs a callback that may kill its own tween or set a new one from inside: it is moved out for the call and put
// back unless replaced. The row itself stays put: rows are freed only by the sweep after the frame's steps.
void RunKept(TweenCallback& slot) {
  TweenCallback callback = std::move(slot);
  // The explicit null makes the test after the call reliable: a filled slot can then only mean
  // that the callback set a new one.
  slot = nullptr;
  callback();
  if (!slot) slot = std::move(callback);
}

}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<TweenSystem>() : nullptr;
}

// Takes the most recently freed row, or adds one. Rows sit behind unique_ptr, so a Record& held by
// a running step stays valid when a callback creates tweens and records_ grows.
uint32_t TweenSystem::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
    // Rows are reused as tweens and sequences alike; room for a usual sequence's steps from the start means a row
    // that was a plain tween last time never grows its list in the middle of play.
    records_.back()->children.reserve(kStepsKept);
    // Likewise a row's first shake (a hit, a blast) must not grow its offsets in the middle of a round.
    records_.back()->state.points.reserve(kShakePointsKept);
  }
  Record& record = *records_[index];
  Clear(record);
  // The number comes from one counter shared by all rows, so a handle to the row's previous tween
  // stops matching. Zero is skipped on wrap-around because it marks a free row and an empty
  // handle.
  record.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  record.alive = true;
  Engine* engine = Engine::CurrentOrNull();
  // OnTweens compares this with the current frame, so a tween created in mid-frame takes its first
  // step in a later frame.
  record.createdFrame = engine != nullptr ? engine->Clock().frameCount : 0;
  ++activeCount_;
  return index;
}

// Frees a row and, through recursion, the rows of its children. The generation and inSequence
// tests keep a stale child entry from freeing a row that now belongs to another tween.
void TweenSystem::Release(uint32_t index) {
  Record& record = *records_[index];
  for (const auto& child : record.children) {
    if (child.index < records_.size() && records_[child.index]->generation == child.generation &&
        records_[child.index]->inSequence) {
      Record& each = *records_[child.index];
      // Children stay alive after they complete, since a loop may rewind them, so many leave the
      // active count only here. One killed on its own was already subtracted.
      if (each.alive) {
        each.alive = false;
        --activeCount_;
      }
      Release(child.index);
    }
  }
  Clear(record);
  free_.push_back(index);
}

// Assigning a fresh Record drops the callbacks and the driver with all they captured, and sets
// generation to 0. The two lists are moved out first because the assignment would discard their
// capacity.
void TweenSystem::Clear(Record& record) {
  std::vector<Vec3> points = std::move(record.state.points);
  std::vector<Record::Child> children = std::move(record.children);
  record = Record{};
  points.clear();
  children.clear();
  record.state.points = std::move(points);
  record.children = std::move(children);
}

Tween TweenSystem::Create(float duration, TweenDriver driver, const void* target) {
  const uint32_t index = Allocate();
  Record& record = *records_[index];
  record.durationMicros = ToMicros(duration);
  record.driver = std::move(driver);
  record.target = target;
  // Every new row starts out in the top-level list. If it is later added to a sequence, its entry
  // is skipped and then dropped by the next sweep.
  topLevel_.push_back(index);
  return Tween(index, record.generation);
}

Sequence TweenSystem::CreateSequence() {
  const uint32_t index = Allocate();
  Record& record = *records_[index];
  record.isSequence = true;
  // A sequence's ease bends the clock of all its children, so it starts linear instead of with the
  // tween default.
  record.ease = Tween::Ease::Linear;
  topLevel_.push_back(index);
  return Sequence(index, record.generation);
}

// A row that has finished but is not yet swept is already not found, so setters and kills through
// its handle do nothing.
TweenSystem::Record* TweenSystem::Find(Tween tween) {
  if (tween.Generation() == 0 || tween.Index() >= records_.size()) return nullptr;
  Record& record = *records_[tween.Index()];
  return record.generation == tween.Generation() && record.alive ? &record : nullptr;
}

bool TweenSystem::OwnerDead(const Record& record) const {
  // Generation 0 means no owner was given; such a tween is never treated as orphaned.
  return record.driver.owner.generation != 0 && record.driver.owner.Get() == nullptr;
}

void TweenSystem::Begin(Record& record) {
  if (record.started) return;
  // Set before the calls below, so a nested Begin returns at once and Add refuses new children
  // from inside onStart.
  record.started = true;
  if (record.driver.begin && !OwnerDead(record)) record.driver.begin(record.state);
  if (record.onStart) record.onStart();
}

// Span of a record on its parent's time line: delay plus every loop.
static int64_t Span(const TweenSystem::Record& record) {
  // An endless loop count is taken as one loop. A delay of 0.5 s with three loops of 1 s gives 3.5
  // s.
  const int64_t loops = record.loops < 0 ? 1 : std::max(record.loops, 1);
  return record.delayMicros + record.durationMicros * loops;
}

void TweenSystem::Goto(Record& record, int64_t timeMicros, bool forward) {
  const int64_t duration = record.durationMicros;
  // With no duration there is no fraction to compute, so the record lands at its end value.
  const float linear = duration > 0 ? static_cast<float>(static_cast<double>(timeMicros) / duration) : 1.0f;
  const float eased = Tween::Evaluate(record.ease, std::clamp(linear, 0.0f, 1.0f));
  if (record.isSequence) {
    // The ease is applied to the sequence's own clock: in a 2 s sequence an eased value of 0.25
    // puts the children at 0.5 s.
    const int64_t at = duration > 0 ? static_cast<int64_t>(std::llround(static_cast<double>(eased) * duration)) : 0;
    // An overshooting ease can run a sequence's clock backwards for a while.
    GotoChildren(record, at, forward ? at >= record.lastTimeMicros : false);
    record.lastTimeMicros = at;
    return;
  }
  // Inside a sequence, a child whose owner has died only stops applying values; the rest of the
  // sequence plays on.
  if (record.driver.apply && !OwnerDead(record))
    record.driver.apply(record.state, eased, std::clamp(linear, 0.0f, 1.0f));
}

void TweenSystem::GotoChildren(Record& sequence, int64_t timeMicros, bool forward) {
  const size_t count = sequence.children.size();
  for (size_t n = 0; n < count; ++n) {
    // Children are walked in start order going forward and in reverse going back. If one child
    // moves a value from 0 to 5 and the next from 5 to 10, rewinding sets 5 and then 0; the other
    // order would leave it at 5.
    const auto child = sequence.children[forward ? n : count - 1 - n];
    if (child.index >= records_.size()) continue;
    Record& each = *records_[child.index];
    if (each.generation != child.generation || !each.alive) continue;
    const int64_t local = timeMicros - child.startMicros;
    if (each.callback) {
      // completedInPass makes the callback fire once as the clock passes its start. Moving back
      // before the start arms it again: for a callback at 1 s, a rewind to 0 gives a local time of
      // -1 s.
      if (forward && local >= 0 && !each.completedInPass) {
        each.completedInPass = true;
        RunKept(each.callback);
      } else if (!forward && local < 0) {
        each.completedInPass = false;
      }
      continue;
    }
    if (forward) {
      if (local < 0 || each.completedInPass) continue;
    } else if (!each.started) {
      continue;
    }
    const int64_t span = Span(each);
    const int64_t clamped = std::clamp<int64_t>(local, 0, span);
    int64_t inLoops = clamped - each.delayMicros;
    // Still inside the child's delay: one that has not begun waits, and one that has is held at
    // the start of its first loop.
    if (inLoops < 0) {
      if (!each.started) continue;
      inLoops = 0;
    }
    Begin(each);
    const int64_t loops = each.loops < 0 ? 1 : std::max(each.loops, 1);
    int64_t loopIndex = 0;
    int64_t within = each.durationMicros;
    if (each.durationMicros > 0) {
      // The cap at the last loop makes the exact end count as the end of that loop, not the start
      // of another. With three yoyo loops of 1 s, 1.25 s gives loop 1 and 0.25 s within it, which
      // is reversed to 0.75 s; 3 s gives loop 2 and a full 1 s.
      loopIndex = std::min<int64_t>(inLoops / each.durationMicros, loops - 1);
      within = std::min(inLoops - loopIndex * each.durationMicros, each.durationMicros);
    }
    const bool reversed = each.loopType == Tween::LoopType::Yoyo && loopIndex % 2 == 1;
    // A child that is itself a sequence needs the net direction: a reversed loop met while going
    // backwards plays its own children forwards.
    Goto(each, reversed ? each.durationMicros - within : within, forward != reversed);
    if (forward && local >= span) {
      // Marked before the callback runs, and the child stays alive, so a later loop can play it
      // again once the clock has moved back inside its span.
      each.completedInPass = true;
      if (each.onComplete) {
        RunKept(each.onComplete);
      }
    } else if (!forward && local < span) {
      each.completedInPass = false;
    }
  }
}

// Advances one top-level record by a frame's time: delay first, then whole loops, then the
// position within the current loop.
void TweenSystem::Step(uint32_t index, int64_t delta) {
  Record& record = *records_[index];
  if (OwnerDead(record)) {
    Finish(index, false);
    return;
  }
  if (record.delayLeftMicros > 0) {
    // Time left over from the delay goes into the first step: with 10 ms of delay left and a 16 ms
    // frame, the tween starts 6 ms in.
    const int64_t used = std::min(record.delayLeftMicros, delta);
    record.delayLeftMicros -= used;
    delta -= used;
    if (record.delayLeftMicros > 0) return;
  }
  const bool wasStarted = record.started;
  Begin(record);
  // The start callbacks may have killed this tween.
  if (!record.alive) return;
  // A game-time tween frozen by time scale 0 leaves its value alone, so real-time tweens may animate it.
  if (delta == 0 && wasStarted && record.durationMicros > 0) return;
  record.elapsedMicros += delta;
  const bool yoyo = record.loopType == Tween::LoopType::Yoyo;
  // One long frame can finish several loops. With a 100 ms loop and 250 ms elapsed, two loops land
  // on their exact ends, so children and callbacks there are not skipped, and 50 ms remain.
  while (record.alive) {
    if (record.durationMicros <= 0 || record.elapsedMicros >= record.durationMicros) {
      const bool reversed = yoyo && record.loopsDone % 2 == 1;
      Goto(record, reversed ? 0 : record.durationMicros, !reversed);
      ++record.loopsDone;
      // An endless record with no duration ends after one pass; otherwise this loop would never
      // exit.
      const bool last = record.loops >= 0 ? record.loopsDone >= record.loops : record.durationMicros <= 0;
      if (last || !record.alive) {
        if (record.alive) {
          // Cleared before onComplete runs, so inside that callback the handle is already inactive
          // and another kill has no effect.
          record.alive = false;
          --activeCount_;
          if (record.onComplete) {
            RunKept(record.onComplete);
          }
        }
        return;
      }
      record.elapsedMicros -= record.durationMicros;
      // A yoyo sequence is not rewound, because its next loop plays back from where this one
      // ended.
      if (record.isSequence && !yoyo) {
        GotoChildren(record, 0, false);  // rewind: every child back to its start for the next loop
        // Goto compares against this to find the direction. Left at the old end, it would make the
        // first step of the new loop look like a move backwards.
        record.lastTimeMicros = 0;
      }
      continue;
    }
    break;
  }
  if (!record.alive) return;
  const bool reversed = yoyo && record.loopsDone % 2 == 1;
  Goto(record, reversed ? record.durationMicros - record.elapsedMicros : record.elapsedMicros, !reversed);
  // Reached only by a top-level record that is still running: the step that finishes it returns
  // earlier, and children in a sequence do not get onUpdate calls.
  if (record.onUpdate && record.alive) {
    RunKept(record.onUpdate);
  }
}

void TweenSystem::OnTweens() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  const TimeState& clock = engine->Clock();
  frame_ = clock.frameCount;
  // Callbacks may append to topLevel_ and reallocate it, so the loop goes by index up to the count
  // taken here.
  const size_t count = topLevel_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = topLevel_[i];
    Record& record = *records_[index];
    // Children are driven by their sequence's clock, so stepping them here too would advance them
    // twice.
    if (!record.alive || record.inSequence || record.paused || record.createdFrame == frame_) continue;
    Step(index, record.realTime ? clock.unscaledDeltaMicros : clock.deltaMicros);
  }
  // Sweep: finished records go back to the free list, and the top-level list keeps the live ones.
  size_t kept = 0;
  for (uint32_t index : topLevel_) {
    Record& record = *records_[index];
    // The row was freed earlier in this sweep, as a child of a sequence listed before it.
    if (record.generation == 0) continue;
    if (!record.alive) {
      // A dead child keeps its row until its sequence is released, because the sequence still
      // lists it.
      if (!record.inSequence) Release(index);
      continue;
    }
    if (record.inSequence) continue;
    topLevel_[kept++] = index;
  }
  topLevel_.resize(kept);
}

// Nothing is needed at this moment: Step notices the dead owner through its handle and ends the
// tween without completing it.
void TweenSystem::OnObjectDestroyed(GameObject& /*object*/) {}

// Ends a record but leaves its row for the sweep, so it can be called from inside a callback while
// that row is being stepped.
void TweenSystem::Finish(uint32_t index, bool complete) {
  Record& record = *records_[index];
  if (!record.alive) return;
  if (complete) {
    // A tween completed before its first step still has to capture its start state and run
    // onStart.
    Begin(record);
    const bool yoyo = record.loopType == Tween::LoopType::Yoyo;
    // Remaining loops are not played; only the final position matters. Two yoyo loops go out and
    // back and so end at the start, three end at the far side.
    const bool endsAtStart = yoyo && record.loops > 0 && record.loops % 2 == 0;
    if (record.isSequence) GotoChildren(record, record.lastTimeMicros, true);
    Goto(record, endsAtStart ? 0 : record.durationMicros, !endsAtStart);
  }
  record.alive = false;
  --activeCount_;
  if (complete && record.onComplete) {
    RunKept(record.onComplete);
  }
}

void TweenSystem::Kill(Tween tween, bool complete) {
  if (Find(tween) == nullptr) return;
  Finish(tween.Index(), complete);
}

int32_t TweenSystem::KillTarget(const void* target, bool complete) {
  // Null is the key of tweens made without a target, so matching it would kill all of those.
  if (target == nullptr) return 0;
  int32_t killed = 0;
  // By index over the tweens listed now: completion callbacks may list new ones, which stay.
  const size_t count = topLevel_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = topLevel_[i];
    Record& record = *records_[index];
    if (!record.alive || record.inSequence || record.target != target) continue;
    Finish(index, complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  const size_t count = topLevel_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = topLevel_[i];
    // Children are left alone here; they go when the sweep releases their sequence.
    if (records_[index]->alive && !records_[index]->inSequence) Finish(index, complete);
  }
}

void TweenSystem::Add(Sequence sequence, float at, Tween child, bool advanceEnd) {
  Record* parent = Find(sequence);
  Record* each = Find(child);
  // A child can belong to only one sequence, since its row is freed by that sequence's release.
  if (parent == nullptr || each == nullptr || each == parent || each->inSequence) return;
  if (parent->started) {
    Log::Warning("A tween was added to a sequence that already plays; it is ignored");
    return;
  }
  each->inSequence = true;
  if (each->loops < 0) each->loops = 1;  // an endless child would never let the sequence end
  const int64_t start = ToMicros(at);
  // Kept in start order, a new child after those that start with it. An insert within the kept capacity, where a
  // stable sort would take a scratch buffer from the heap for every child added.
  const auto place = std::upper_bound(parent->children.begin(), parent->children.end(), start,
                                      [](int64_t when, const Record::Child& each) { return when < each.startMicros; });
  // With starts of 0, 1, 1 and 2 s, a new child at 1 s goes in just before the one at 2 s.
  parent->children.insert(place, {child.Index(), child.Generation(), start});
  parent->lastStartMicros = start;
  // The child's span is read once, here, so its delay and loops should be set before it is added;
  // later changes do not lengthen the sequence.
  const int64_t end = start + Span(*each);
  // The sequence's length only grows: a 1 s child placed at 0.5 s in a 3 s sequence leaves it at 3
  // s.
  if (advanceEnd || end > parent->durationMicros) parent->durationMicros = std::max(parent->durationMicros, end);
}

float TweenSystem::SequenceEnd(Sequence sequence) {
  Record* record = Find(sequence);
  return record != nullptr ? static_cast<float>(MicrosToSeconds(record->durationMicros)) : 0;
}

float TweenSystem::LastStart(Sequence sequence) {
  Record* record = Find(sequence);
  return record != nullptr ? static_cast<float>(MicrosToSeconds(record->lastStartMicros)) : 0;
}

void TweenSystem::Prepend(Sequence sequence, float seconds) {
  Record* record = Find(sequence);
  if (record == nullptr || record->started) return;
  const int64_t shift = ToMicros(seconds);
  // Shifting every start by the same amount keeps the list sorted. The last start moves along, so
  // a following Join still lines up with the same child.
  for (auto& child : record->children) child.startMicros += shift;
  record->durationMicros += shift;
  record->lastStartMicros += shift;
}

// ---- handles ----

bool Tween::IsActive() const {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr && system->Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  TweenSystem* system = TweenSystem::Current();
  auto* record = system != nullptr ? system->Find(*this) : nullptr;
  return record != nullptr && !record->paused && record->delayLeftMicros <= 0;
}

float Tween::Elapsed() const {
  TweenSystem* system = TweenSystem::Current();
  auto* record = system != nullptr ? system->Find(*this) : nullptr;
  if (record == nullptr) return 0;
  // Finished loops plus the current one, without the delay: 0.5 s into the second loop of a 2 s
  // tween gives 2.5 s.
  return static_cast<float>(MicrosToSeconds(record->elapsedMicros + record->loopsDone * record->durationMicros));
}

float Tween::Duration() const {
  TweenSystem* system = TweenSystem::Current();
  auto* record = system != nullptr ? system->Find(*this) : nullptr;
  return record != nullptr ? static_cast<float>(MicrosToSeconds(record->durationMicros)) : 0;
}

// Runs the body only when the handle is live, and returns the handle either way so that calls can
// be chained. A comma in the body must sit inside parentheses, or the preprocessor splits the
// argument.
#define FAIRWAY_WITH_RECORD(body)                     \
  if (TweenSystem* system = TweenSystem::Current()) { \
    if (auto* record = system->Find(*this)) {         \
      body;                                           \
    }                                                 \
  }                                                   \
  return *this

Tween& Tween::SetEase(Ease ease) { FAIRWAY_WITH_RECORD(record->ease = ease); }
Tween& Tween::SetDelay(float seconds) {
  // Both fields are needed: Step counts down delayLeftMicros, while a sequence works from
  // delayMicros. On a top-level tween already running, this holds it for the new delay.
  FAIRWAY_WITH_RECORD(record->delayMicros = ToMicros(seconds); record->delayLeftMicros = record->delayMicros);
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  // Zero becomes one loop, and anything below -1 becomes -1, which is endless.
  FAIRWAY_WITH_RECORD(record->loops = loops == 0 ? 1 : std::max(loops, -1); record->loopType = type);
}
// Only read for top-level records; a child follows the clock of its sequence.
Tween& Tween::SetUpdate(bool realTime) { FAIRWAY_WITH_RECORD(record->realTime = realTime); }
Tween& Tween::OnComplete(TweenCallback callback) { FAIRWAY_WITH_RECORD(record->onComplete = std::move(callback)); }
Tween& Tween::OnStart(TweenCallback callback) { FAIRWAY_WITH_RECORD(record->onStart = std::move(callback)); }
Tween& Tween::OnUpdate(TweenCallback callback) { FAIRWAY_WITH_RECORD(record->onUpdate = std::move(callback)); }
Tween& Tween::SetTarget(const void* target) { FAIRWAY_WITH_RECORD(record->target = target); }

#undef FAIRWAY_WITH_RECORD

void Tween::Pause() {
  TweenSystem* system = TweenSystem::Current();
  if (auto* record = system != nullptr ? system->Find(*this) : nullptr) record->paused = true;
}

void Tween::Play() {
  TweenSystem* system = TweenSystem::Current();
  if (auto* record = system != nullptr ? system->Find(*this) : nullptr) record->paused = false;
}

void Tween::Kill(bool complete) {
  if (TweenSystem* system = TweenSystem::Current()) system->Kill(*this, complete);
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenSystem* system = TweenSystem::Current()) system->Add(*this, system->SequenceEnd(*this), tween, true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenSystem* system = TweenSystem::Current()) system->Add(*this, system->LastStart(*this), tween, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (TweenSystem* system = TweenSystem::Current()) {
    const float last = system->LastStart(*this);
    system->Add(*this, atSeconds, tween, false);
    // Insert does not move where the next Join starts.
    if (auto* record = system->Find(*this)) record->lastStartMicros = ToMicros(last);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* system = TweenSystem::Current()) {
    if (auto* record = system->Find(*this); record != nullptr && !record->started) {
      // An interval is only extra length with no child behind it: the next Append starts after it,
      // while Join still uses the last child's start.
      record->durationMicros += ToMicros(seconds);
    }
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenSystem* system = TweenSystem::Current()) system->Prepend(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr) return *this;
  // Steps with equal starts keep the order they were added in, so this callback runs before a
  // tween appended after it.
  return InsertCallback(system->SequenceEnd(*this), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  TweenSystem* system = TweenSystem::Current();
  // Checked before creating the step, so a dead sequence does not leave a stray tween behind.
  if (system == nullptr || system->Find(*this) == nullptr) return *this;
  // The callback is carried by a zero-length tween with an empty driver and no target, so
  // KillTarget cannot match it.
  Tween step = system->Create(0, TweenDriver{}, nullptr);
  if (auto* record = system->Find(step)) record->callback = std::move(callback);
  const float last = system->LastStart(*this);
  system->Add(*this, atSeconds, step, false);
  // Add has just made the callback the last start; putting the old value back lets a following
  // Join run alongside the previous tween.
  if (auto* record = system->Find(*this)) record->lastStartMicros = ToMicros(last);
  return *this;
}

}  // namespace runtime
