/*
 * Holds method calls that wait for a delay, counts them down by the frame's scaled time and makes
 * the ones that are due. Invoke looks the name up once and stores the MethodInfo, so Step never
 * searches by name. Cancelling only sets a flag, and Step erases flagged entries after its loop,
 * which lets a called method schedule or cancel calls without disturbing the iteration.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/math/time.h"
#include "engine/reflect/type_info.h"

namespace tt {

namespace {
const MethodInfo* FindNoArgument(const Component* target, std::string_view name) {
  if (target == nullptr || target->Type() == nullptr) return nullptr;
  return target->Type()->FindMethod(name, ArgKind::None);
}
}  // namespace

bool DelayedCalls::Invoke(Component* target, std::string_view method, float delay, float repeatRate) {
  const MethodInfo* m = FindNoArgument(target, method);
  if (m == nullptr) return false;
  // A call scheduled from inside Step waits in adding_, so the running loop neither reaches it nor
  // charges it this frame's time.
  Call call{Handle<Component>(target), target, m, delay, repeatRate};
  (stepping_ ? adding_ : calls_).push_back(call);
  return true;
}

void DelayedCalls::Cancel(const Component* target, std::string_view method) {
  for (auto* list : {&calls_, &adding_})
    for (Call& c : *list)
      if (c.raw == target && c.method->name == method) c.cancelled = true;
}

void DelayedCalls::CancelAll(const Component* target) {
  for (auto* list : {&calls_, &adding_})
    for (Call& c : *list)
      if (c.raw == target) c.cancelled = true;
}

// The address alone is not enough: the handle empties when the component is destroyed, and such an
// entry no longer counts.
bool DelayedCalls::IsInvoking(const Component* target, std::string_view method) {
  for (auto* list : {&calls_, &adding_})
    for (const Call& c : *list)
      if (!c.cancelled && c.raw == target && c.method->name == method && c.target) return true;
  return false;
}

bool DelayedCalls::IsInvoking(const Component* target) {
  for (auto* list : {&calls_, &adding_})
    for (const Call& c : *list)
      if (!c.cancelled && c.raw == target && c.target) return true;
  return false;
}

void DelayedCalls::Step() {
  stepping_ = true;
  const float dt = Time::DeltaTime();
  for (size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.cancelled) continue;
    c.remaining -= dt;
    // The small tolerance keeps rounding left by repeated subtraction from pushing a due call into
    // the next frame.
    if (c.remaining > 1e-5f) continue;
    Component* target = c.target.get();
    if (target == nullptr) {
      c.cancelled = true;
      continue;
    }
    if (c.repeatRate > 0) {
      // Adding instead of assigning keeps the overshoot: a 0.5 s repeat reached at -0.02 waits
      // 0.48 s next.
      c.remaining += c.repeatRate;
    } else {
      c.cancelled = true;
    }
    // The entry is settled before the call, so the method sees a one-shot as no longer pending and
    // can still cancel its own repeat.
    const MethodInfo* m = c.method;
    m->Call(*target, Payload::Empty(), Value());
  }
  stepping_ = false;
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
  for (Call& c : adding_) calls_.push_back(c);
  adding_.clear();
}

void DelayedCalls::Clear() {
  calls_.clear();
  adding_.clear();
}

}  // namespace tt
