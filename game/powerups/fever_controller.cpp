/*
 * Runs the fever gauge and sends its changes out as events, which the HUD fill and the time scale
 * handlers take as payloads. Outside fever, Update drains the gauge and IncreaseGauge fills it;
 * during fever, FeverTimer alone sets its course. The `activated` flag separates the two phases,
 * and DisableModeImmediate is the one way back, for a timer that has run out as well as for an
 * early end.
 */
#include "game/powerups/fever_controller.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/devtools/debug_key.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"

namespace tt {

// ---- FeverController --------------------------------------------------------

void FeverController::SendGauge() const {
  // Only the ratio is clamped; the amount goes out raw. With a maximum of 100, an amount of 105 is
  // sent with ratio 1.
  const float ratio = maxAmount > 0.0f ? Mathf::Clamp01(currentAmount / maxAmount) : 0.0f;
  Raise(feverModeAmountUpdateEvent, Payload{Box(currentAmount), Box(ratio)});
}

void FeverController::Awake() { SendGauge(); }

void FeverController::Update() {
  // Not clamped: the last drain step may leave the gauge just below 0, and
  // the drain stops there until the next shot.
  if (currentAmount > 0.0f && !activated) {
    currentAmount -= decrementStep * Time::DeltaTime();
    SendGauge();
  }
}

void FeverController::IncreaseGauge() {
  // Shots during fever are added too, but the timer's next step overwrites the amount. Outside
  // fever, a gauge at 95 goes to 105 with a step of 10 and starts the mode.
  currentAmount += incrementStep;
  if (currentAmount >= maxAmount && !activated) {
    // Set before the event is raised, so listeners that read the flag see fever on, and a further
    // shot cannot start a second timer.
    activated = true;
    timer_ = StartRoutine(FeverTimer());
    Log::Info("Fever mode on");
    Raise(feverModeStateChangedEvent, Payload{Box(true)});
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->PlayOneShot(SFX::FeverMode);
      // The fanfare gives way to a loop that runs as long as fever does.
      sound->PlayLooped(SFX::FeverMode, loopVolume);
    }
    // Fever is the biggest moment of a run: the hand feels it with the sound.
    Haptics::Pop();
  }
  SendGauge();
}

// Counts scaled time: with modeTime at 8 and a time scale of 1.5, fever lasts about 5.3 real
// seconds. The end is tested at the top, so the last gauge value stays for a frame before the mode
// is switched off.
Routine FeverController::FeverTimer() {
  float elapsed = 0.0f;
  while (true) {
    if (elapsed > modeTime) {
      DisableModeImmediate();
      co_return;
    }
    elapsed += Time::DeltaTime();
    const float share = modeTime > 0.0f ? elapsed / modeTime : 1.0f;
    currentAmount = Mathf::Lerp(100.0f, 0.0f, share);
    Raise(feverModeAmountUpdateEvent, Payload{Box(currentAmount), Box(1.0f - share)});
    co_await NextFrame();
  }
}

void FeverController::DisableModeImmediate() {
  if (!activated) return;
  // On an early end the timer must go, or it would keep writing the gauge after the reset below.
  if (timer_) StopRoutine(timer_);
  timer_ = {};
  // Flag and amount are reset before the events, so a listener that calls this method again
  // returns at once and SendGauge reports an empty gauge.
  activated = false;
  currentAmount = 0.0f;
  if (SoundManager* sound = SoundManager::Instance()) sound->StopLooped(SFX::FeverMode);
  Log::Info("Fever mode off");
  Raise(feverModeStateChangedEvent, Payload{Box(false)});
  SendGauge();
}

void FeverController::Reflect(TypeBuilder<FeverController>& b) {
  b.Name("FeverController")
      .Field("incrementStep", &FeverController::incrementStep,
             {DebugToolFieldAttribute{DebugKey::FeverIncrement}.Tag()})
      .Field("decrementStep", &FeverController::decrementStep,
             {DebugToolFieldAttribute{DebugKey::FeverDecrement}.Tag()})
      .Field("modeTime", &FeverController::modeTime)
      .Field("loopVolume", &FeverController::loopVolume)
      .Field("maxAmount", &FeverController::maxAmount)
      .Field("currentAmount", &FeverController::currentAmount)
      .Field("feverModeStateChangedEvent", &FeverController::feverModeStateChangedEvent)
      .Field("feverModeAmountUpdateEvent", &FeverController::feverModeAmountUpdateEvent)
      .Field("activated", &FeverController::activated)
      .Method("IncreaseGauge", &FeverController::IncreaseGauge)
      .Method("DisableModeImmediate", &FeverController::DisableModeImmediate);
}

// ---- FeverModeUI ------------------------------------------------------------

void FeverModeUI::UpdateUI(const Payload& data) {
  if (Image* fill = fillImage.get()) fill->SetFillAmount(data[events::FeverModeAmountUpdate::ratio]);
}

void FeverModeUI::Reflect(TypeBuilder<FeverModeUI>& b) {
  b.Name("FeverModeUI").Field("fillImage", &FeverModeUI::fillImage).Method("UpdateUI", &FeverModeUI::UpdateUI);
}

// ---- TimeScaleChanger -------------------------------------------------------

void TimeScaleChanger::OnFeverModeStateChanged(const Payload& data) {
  Time::SetTimeScale(data[events::FeverModeStateChanged::active] ? FeverController::kFeverTimeScale
                                                                 : FeverController::kNormalTimeScale);
}

void TimeScaleChanger::Reflect(TypeBuilder<TimeScaleChanger>& b) {
  b.Name("TimeScaleChanger").Method("OnFeverModeStateChanged", &TimeScaleChanger::OnFeverModeStateChanged);
}

}  // namespace tt
