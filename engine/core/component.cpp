/*
 * Turns a component on and off and hands its routines and delayed calls to the shared schedulers,
 * passing itself as the key they are filed under. Lifecycle callbacks follow a switch only while
 * the owner is active in the hierarchy. Refused requests are logged and the caller carries on.
 */
#include "engine/core/component.h"

#include "engine/core/delayed_calls.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "engine/routine/scheduler.h"

namespace tt {

// Under an inactive object only the flag changes and no callback runs here. Setting the current
// value again, or calling this after destruction, does nothing.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || IsDestroyed()) return;
  Scene::HierarchyChanged(*owner_);
  enabled_ = enabled;
  if (!owner_->activeInHierarchy()) return;
  if (enabled) {
    owner_->ActivateComponent(*this);
  } else if (enabledCalled_ && owner_->scene().RunsLifecycle()) {
    // Unlike deactivating the object, disabling a component keeps its routines.
    enabledCalled_ = false;
    // Both flags are already false here, so SetEnabled(false) called from OnDisable returns at
    // once instead of recursing.
    OnDisable();
  }
}

std::string Component::DataPath() const { return owner_->Path() + ":" + (type_ ? type_->name : "?"); }

// The destroyed test comes first, so owner_ is not followed once the component is untracked.
bool Component::isActiveAndEnabled() const { return !IsDestroyed() && enabled_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Error("a routine cannot start on the inactive " + (type_ ? type_->name : std::string("component")) + " of " +
               owner_->name);
    // The routine is dropped, not queued until the component becomes active.
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }
void Component::PauseRoutine(RoutineHandle handle) { RoutineScheduler::Pause(handle); }
void Component::ResumeRoutine(RoutineHandle handle) { RoutineScheduler::Resume(handle); }

void Component::Invoke(std::string_view method, float delaySeconds) {
  if (!DelayedCalls::Invoke(this, method, delaySeconds))
    Log::Error("no method " + std::string(method) + " without argument on " + (type_ ? type_->name : "?"));
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float rateSeconds) {
  if (!DelayedCalls::Invoke(this, method, delaySeconds, rateSeconds))
    Log::Error("no method " + std::string(method) + " without argument on " + (type_ ? type_->name : "?"));
}

void Component::CancelInvoke(std::string_view method) { DelayedCalls::Cancel(this, method); }
void Component::CancelInvoke() { DelayedCalls::CancelAll(this); }
bool Component::IsInvoking(std::string_view method) const { return DelayedCalls::IsInvoking(this, method); }

}  // namespace tt
