/*
 * Owns the coroutine frames of started routines and resumes them when their waits are over. Start
 * and StartChild store a routine in a slot through Add and run its first step; from then on Step
 * looks once a frame at the wait the awaiter left in the promise and calls Run when it is met.
 * Stopping or finishing only marks an entry, and Sweep later destroys the frame and frees the
 * slot, so a frame is not destroyed while it is still executing. The state is static and has no
 * locks, so calls belong on one thread.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/math/time.h"

namespace tt {

namespace {
// Float sums of frame times land a hair short of the wait they add up to.
constexpr float kWaitTolerance = 1e-5f;
}  // namespace

void NextFrame::await_suspend(Routine::HandleType h) const { RoutineScheduler::SetFrameWait(h); }

// Moving itself in hands the child's frame to the scheduler; a false result lets the awaiting
// parent go on without suspending.
bool Routine::await_suspend(HandleType parent) { return RoutineScheduler::StartChild(parent, std::move(*this)); }

void RoutineScheduler::SetFrameWait(Routine::HandleType h) {
  h.promise().wait = WaitKind::Frame;
  h.promise().resumeFrame = Time::FrameCount() + 1;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  // The cast keeps the low half, the slot; comparing the whole id then rejects a handle whose slot
  // has been reused.
  const auto slot = static_cast<uint32_t>(id);
  if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
  return &slots_[slot];
}

uint64_t RoutineScheduler::Add(const Tracked* owner, const Handle<Tracked>& ownerHandle, Routine::HandleType coroutine,
                               uint64_t parent) {
  uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  const uint64_t id = (static_cast<uint64_t>(nextSerial_++) << 32) | slot;
  // After the serial wraps it skips 0, because serial 0 in slot 0 would give id 0, the mark of a
  // free slot. Serial 3 in slot 2 gives 3 * 2^32 + 2.
  if (nextSerial_ == 0) nextSerial_ = 1;
  slots_[slot] = Entry{id, parent, owner, ownerHandle, coroutine, Time::FrameCount()};
  order_.push_back(slot);
  return id;
}

RoutineHandle RoutineScheduler::Start(Tracked* owner, Routine routine) {
  if (!routine) return {};
  if (owner == nullptr || owner->IsDestroyed()) return {};
  const uint64_t id = Add(owner, Handle<Tracked>(owner), routine.Release(), 0);
  Run(id);
  // Inside a running routine depth_ is above 0 and the sweep waits, since erasing from order_
  // would shift the list under Step's index.
  if (depth_ == 0) Sweep();
  return RoutineHandle{Find(id) ? id : 0};
}

bool RoutineScheduler::StartChild(Routine::HandleType parent, Routine child) {
  uint64_t parentId = runningStack_.empty() ? 0 : runningStack_.back();
  Entry* p = Find(parentId);
  if (p == nullptr) return false;
  const uint64_t id = Add(p->owner, Handle<Tracked>(p->ownerHandle), child.Release(), parentId);
  Run(id);
  Entry* c = Find(id);
  if (c == nullptr || c->coroutine.done() || c->stopped) return false;  // finished in its first step
  parent.promise().wait = WaitKind::Child;
  parent.promise().childId = id;
  return true;
}

void RoutineScheduler::Run(uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr || e->stopped || e->running) return;
  auto h = e->coroutine;
  h.promise().wait = WaitKind::None;
  e->running = true;
  runningStack_.push_back(id);
  ++depth_;
  h.resume();
  --depth_;
  runningStack_.pop_back();
  e = Find(id);  // the list may have grown while the routine ran
  e->running = false;
  e->waitFrame = Time::FrameCount();
  // A throw leaves the coroutine at its final suspend point, so done() is true below and a waiting
  // parent carries on as after a normal end.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("a routine failed: ") + ex.what());
    } catch (...) {
      Log::Error("a routine failed");
    }
    h.promise().error = nullptr;
    e->stopped = true;
  }
  if (h.done()) Finish(id);
}

void RoutineScheduler::Finish(uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr) return;
  e->stopped = true;
  // A parent waiting on this routine goes on in the same step.
  Entry* p = Find(e->parent);
  // A child that ends within StartChild finds its parent still running and skips this; there the
  // false result lets the parent go on.
  if (p != nullptr && !p->stopped && !p->running && p->coroutine.promise().wait == WaitKind::Child &&
      p->coroutine.promise().childId == id)
    Run(p->id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Only marks the entry, as the routine may be stopping itself; Sweep destroys the frame.
  if (Entry* e = Find(handle.id)) e->stopped = true;
}

void RoutineScheduler::StopAll(const Tracked* owner) {
  for (uint32_t slot : order_)
    if (slots_[slot].owner == owner) slots_[slot].stopped = true;
}

void RoutineScheduler::Pause(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) e->paused = true;
}

void RoutineScheduler::Resume(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) e->paused = false;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  Entry* e = Find(handle.id);
  return e != nullptr && !e->stopped;
}

bool RoutineScheduler::IsPaused(RoutineHandle handle) {
  Entry* e = Find(handle.id);
  return e != nullptr && !e->stopped && e->paused;
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (uint32_t slot : order_) n += slots_[slot].stopped ? 0 : 1;
  return n;
}

void RoutineScheduler::Step() {
  const long frame = Time::FrameCount();
  const float scaled = Time::DeltaTime();
  const float real = Time::UnscaledDeltaTime();
  // Routines started during this step already ran their first step.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = slots_[order_[i]];
    if (e.stopped || e.paused || e.running) continue;
    if (!e.ownerHandle) {
      e.stopped = true;
      continue;
    }
    auto& promise = e.coroutine.promise();
    bool ready = false;
    bool counts = frame > e.waitFrame;  // a wait begun this frame starts counting next frame
    switch (promise.wait) {
      case WaitKind::None: ready = true; break;
      case WaitKind::Frame: ready = frame >= promise.resumeFrame; break;
      // Seconds(0.5f) begun in frame 10 with frames of 0.25 s subtracts nothing in frame 10, has
      // 0.25 left after frame 11 and resumes in frame 12.
      case WaitKind::Scaled:
        if (counts) promise.remaining -= scaled;
        ready = counts && promise.remaining <= kWaitTolerance;
        break;
      case WaitKind::Real:
        if (counts) promise.remaining -= real;
        ready = counts && promise.remaining <= kWaitTolerance;
        break;
      // WaitUntil tested its condition before suspending, so testing starts again a frame later.
      case WaitKind::Until: ready = counts && promise.until && promise.until(); break;
      case WaitKind::Child: {
        Entry* child = Find(promise.childId);
        ready = child == nullptr || child->stopped;  // a stopped child lets its parent go on
        break;
      }
    }
    if (ready) Run(e.id);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  auto dead = [](uint32_t slot) {
    Entry& e = slots_[slot];
    if (!e.stopped || e.running) return false;
    e.coroutine.destroy();
    // Resetting the entry sets its id to 0, so old handles stop matching even before the slot is
    // reused.
    e = Entry{};
    freeSlots_.push_back(slot);
    return true;
  };
  order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
}

void RoutineScheduler::Clear() {
  for (uint32_t slot : order_) slots_[slot].stopped = true;
  Sweep();
}

}  // namespace tt
