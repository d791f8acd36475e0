/*
 * Teaches three lessons through one bit mask, saved as each is given. Start loads the mask and
 * hides the hints; the tap hint then follows the play state in Update, while the animal and chest
 * hints go through Show. Show either displays a hint with a timer or parks it in pending_ while a
 * banner is busy, and Update later brings it out and times it away.
 */
#include "game/hints/first_run_hints.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/framework/saved_keys.h"
#include "game/player/player_controller.h"
#include "game/ui/banner_queue.h"

namespace tt {

namespace {
constexpr std::string_view kSeenKey = "FirstRunHints";

// Progress that only play makes: a save with any of it was played before.
bool ReturningPlayer() {
  // The level key counts by being there at all, whatever its value; the other two need a value
  // above 0.
  return Prefs::HasKey(SavedKeys::LevelNumber) || Prefs::GetInt(SavedKeys::HighScore, 0) > 0 ||
         Prefs::GetInt(SavedKeys::LevelsCleared, 0) > 0;
}

void Hide(GameObject* hint) {
  if (hint != nullptr) hint->SetActive(false);
}
}  // namespace

int FirstRunHints::Seen() { return Prefs::GetInt(kSeenKey, 0); }

void FirstRunHints::MarkSeen(int hint) {
  seen_ |= hint;
  Prefs::SetInt(kSeenKey, seen_);
}

void FirstRunHints::Start() {
  // Decided once and written even when 0: without the key, progress made in this first run would
  // make the next start take the player for a returning one.
  if (!Prefs::HasKey(kSeenKey)) Prefs::SetInt(kSeenKey, ReturningPlayer() ? kAll : 0);
  seen_ = Seen();
  Hide(tapHint.get());
  Hide(animalHint.get());
  Hide(chestHint.get());
}

void FirstRunHints::Update() {
  // A returning player's frames, and every frame once all is taught.
  if (seen_ == kAll && !timed_ && !pending_) return;
  const PlayerController* thrower = player.get();
  const bool playing = thrower != nullptr && !thrower->freeze && Time::TimeScale() > 0.0f;
  const int seen = seen_;
  // The finger shows while a throw can be made and none has been.
  if (GameObject* tap = tapHint.get()) {
    const bool show = playing && (seen & kTap) == 0;
    if (tap->activeSelf() != show) tap->SetActive(show);
  }
  if (GameObject* waiting = pending_.get()) {
    const BannerQueue* slot = banners.get();
    if (slot == nullptr || !slot->Busy()) {
      // Emptied before Show(), which may park the hint again; clearing it afterwards would lose
      // that.
      pending_ = {};
      Show(waiting);
    }
  }
  if (GameObject* timed = timed_.get()) {
    // Unscaled, so the hint also runs out while the time scale is 0.
    left_ -= Time::UnscaledDeltaTime();
    if (left_ <= 0.0f) {
      Hide(timed);
      timed_ = {};
    }
  }
  // One lesson at a time: the animals come after the first throw.
  if (playing && (seen & (kTap | kAnimal)) == kTap && !timed_ && AnimalNearLane()) {
    // Reached with a mask of 1 or 5, tap seen and animal not; the mark keeps later frames from
    // searching the herd again.
    MarkSeen(kAnimal);
    Show(animalHint.get());
  }
}

// Taps while the player is frozen do not count, so the tap hint stays due.
void FirstRunHints::OnTap() {
  const PlayerController* thrower = player.get();
  if (thrower == nullptr || thrower->freeze || (seen_ & kTap) != 0) return;
  MarkSeen(kTap);
  Hide(tapHint.get());
}

void FirstRunHints::OnChestVisible() {
  if ((seen_ & kChest) != 0) return;
  MarkSeen(kChest);
  Show(chestHint.get());
}

void FirstRunHints::Show(GameObject* hint) {
  if (hint == nullptr) return;
  if (const BannerQueue* slot = banners.get(); slot != nullptr && slot->Busy()) {
    pending_ = Handle<GameObject>(hint);
    return;
  }
  Hide(timed_.get());
  hint->SetActive(true);
  timed_ = Handle<GameObject>(hint);
  left_ = showSeconds;
}

bool FirstRunHints::AnimalNearLane() const {
  const AnimalController* herd = animals.get();
  const PlayerController* thrower = player.get();
  if (herd == nullptr || thrower == nullptr) return false;
  const Vec3 from = thrower->transform().position();
  const Vec3 ahead = thrower->transform().forward().Normalized();
  for (const Handle<Animal>& h : herd->animalsUsed) {
    const Animal* animal = h.get();
    if (animal == nullptr || !animal->gameObject().activeInHierarchy()) continue;
    const Vec3 d = animal->transform().position() - from;
    // Dot and cross product on the ground plane, heights ignored. With ahead (0, 0, 1) and d (1.2,
    // 0, 5), along is 5 and aside 1.2, which is under the default 1.6 and so near.
    const float along = d.x * ahead.x + d.z * ahead.z;
    if (along <= 0.0f) continue;  // behind the thrower
    const float aside = std::fabs(d.x * ahead.z - d.z * ahead.x);
    if (aside < nearLane) return true;
  }
  return false;
}

void FirstRunHints::Reflect(TypeBuilder<FirstRunHints>& b) {
  b.Name("FirstRunHints");
  b.Field("tapHint", &FirstRunHints::tapHint)
      .Field("animalHint", &FirstRunHints::animalHint)
      .Field("chestHint", &FirstRunHints::chestHint)
      .Field("player", &FirstRunHints::player)
      .Field("animals", &FirstRunHints::animals)
      .Field("banners", &FirstRunHints::banners)
      .Field("showSeconds", &FirstRunHints::showSeconds)
      .Field("nearLane", &FirstRunHints::nearLane)
      .Method("OnTap", &FirstRunHints::OnTap)
      .Method("OnChestVisible", &FirstRunHints::OnChestVisible);
}

}  // namespace tt
