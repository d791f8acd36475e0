/*
 * Turns the disc, tracks which slice is at the pointer and reports when it stops. Spin picks a
 * random start angle and launches SpinRoutine, which calls Turn once a frame until timeLimit has
 * passed; Turn updates index through SliceAt, and Reward reads the prize from that index.
 * FinishSpin plays out the rest at once, and both ways end in EndSpin. The elapsed time lives in a
 * member so that FinishSpin can go on from where the routine stood.
 */
#include "game/wheel/wheel.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/audio/sound_manager.h"
#include "game/wheel/wheel_pointer.h"
#include "game/wheel/wheel_slice.h"

namespace tt {

WheelReward* Wheel::Reward() const {
  if (index < 0 || index >= static_cast<int>(slices.size())) return nullptr;
  const WheelSlice* slice = slices[static_cast<size_t>(index)].get();
  return slice ? slice->Reward() : nullptr;
}

void Wheel::SetupSlices(const std::vector<WheelReward*>& rewardsList) {
  for (size_t i = 0; i < slices.size(); ++i) {
    WheelSlice* slice = slices[i].get();
    if (slice == nullptr) continue;
    slice->Init(sliceColors);
    // Slices beyond the end of the list get no reward, so a short list leaves no old prize behind.
    slice->SetupReward(i < rewardsList.size() ? rewardsList[i] : nullptr);
  }
}

void Wheel::Spin(std::function<void()> OnSpinComplete) {
  transform().localRotation = Quat::Euler({0, 0, static_cast<float>(Random::Range(0, 360))});
  // A spin still running is dropped, and its completion is replaced without being called.
  StopRoutine(spin_);
  elapsed_ = 0.0f;
  onSpinComplete_ = std::move(OnSpinComplete);
  spin_ = StartRoutine(SpinRoutine());
}

void Wheel::FinishSpin() {
  if (!Spinning()) return;
  // Stopped first, so the routine cannot reach EndSpin a second time.
  StopRoutine(spin_);
  const int shown = index;
  while (elapsed_ <= timeLimit) Turn(Time::kHeadlessFrame);
  // The highlight moves to the winner without the ticks: nobody is watching.
  if (index != shown) {
    if (shown >= 0 && shown < static_cast<int>(slices.size()))
      if (WheelSlice* s = slices[static_cast<size_t>(shown)].get()) s->SelectionChanged(false);
    if (index >= 0 && index < static_cast<int>(slices.size()))
      if (WheelSlice* s = slices[static_cast<size_t>(index)].get()) s->SelectionChanged(true);
  }
  EndSpin();
}

void Wheel::EndSpin() {
  // Cleared before the callback; done afterwards, it would wipe the handle of a spin started
  // there.
  spin_ = {};
  // Taken out first: the completion may start the next spin.
  std::function<void()> done = std::move(onSpinComplete_);
  onSpinComplete_ = nullptr;
  if (done) done();
}

int Wheel::SliceAt(float degrees) {
  const float z = Mathf::Repeat(degrees, 360.0f);
  // With slices of 45 degrees, a z of 100 gives angle 260 and answer 5.78, which rounds to slice
  // 6.
  angle = 360.0f - Mathf::Round(z);
  answer = sliceDiffernce != 0.0f ? angle / sliceDiffernce : 0.0f;
  int n = static_cast<int>(answer);
  // A fraction of exactly one half stays on the lower slice.
  if (answer - static_cast<float>(n) > 0.5f) ++n;
  // A z of 0 gives angle 360, one full turn, which is slice 0 again.
  if (n >= kSlices) n = 0;
  return n;
}

void Wheel::Turn(float dt) {
  elapsed_ += dt;
  const float c = curve.Evaluate(timeLimit > 0.0f ? elapsed_ / timeLimit : 1.0f);
  // dt only moves the clock: the step is the full rotationPerFrame while the curve is at 0 and
  // shrinks to nothing as it reaches 1.
  transform().Rotate({0, 0, (1.0f - c) * rotationPerFrame});
  index = SliceAt(transform().localEulerAngles().z);
}

Routine Wheel::SpinRoutine() {
  // Starts from the last spin's slice, so the first change takes the highlight off it.
  int previous = index;
  while (elapsed_ <= timeLimit) {
    Turn(Time::DeltaTime());
    if (index != previous) OnSelectionChanged(index, previous);
    previous = index;
    co_await NextFrame();
  }
  EndSpin();
}

void Wheel::OnSelectionChanged(int selectedIndex, int previousIndex) {
  if (WheelPointer* p = pointer.get()) p->Animate();
  auto sliceAt = [this](int i) -> WheelSlice* {
    return i >= 0 && i < static_cast<int>(slices.size()) ? slices[static_cast<size_t>(i)].get() : nullptr;
  };
  if (WheelSlice* s = sliceAt(selectedIndex)) s->SelectionChanged(true);
  if (WheelSlice* s = sliceAt(previousIndex)) s->SelectionChanged(false);
  Haptics::Light();
  SoundManager::Instance()->PlayOneShotAlternate(SFX::Wheel);
}

void Wheel::Reflect(TypeBuilder<Wheel>& b) {
  b.Name("Wheel");
  b.Field("timeLimit", &Wheel::timeLimit)
      .Field("rotationPerFrame", &Wheel::rotationPerFrame)
      .Field("curve", &Wheel::curve)
      .Field("sliceDiffernce", &Wheel::sliceDiffernce)
      .Field("radius", &Wheel::radius)
      .Field("pointer", &Wheel::pointer)
      .Field("sliceColors", &Wheel::sliceColors)
      .Field("slices", &Wheel::slices)
      .Field("index", &Wheel::index)
      .Field("angle", &Wheel::angle)
      .Field("answer", &Wheel::answer);
}

}  // namespace tt
