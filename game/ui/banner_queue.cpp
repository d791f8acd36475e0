/*
 * Runs the banner slot as a small state machine stepped by Update: free, holding a banner, or in
 * the gap after one. Request shows a banner at once or appends it to a fixed array packed to the
 * front, and ShowNext takes the first live entry from it. One timer serves both hold and gap, and
 * inGap_ tells which of them it is counting.
 */
#include "game/ui/banner_queue.h"

#include "engine/core/game_object.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/ui/ui_animation.h"

namespace tt {

void BannerQueue::Request(UIFadeAnimation* banner) {
  if (banner == nullptr || Showing(banner)) return;
  for (int i = 0; i < waiting; ++i)
    if (queue_[i].get() == banner) return;
  if (current_.get() == nullptr && !inGap_ && !SlotShared()) {
    queue_[0] = Handle<UIFadeAnimation>(banner);
    waiting = 1;
    ShowNext();
    return;
  }
  // A full queue drops its oldest waiting banner: the newest news wins.
  if (waiting == kCapacity) {
    for (int i = 1; i < kCapacity; ++i) queue_[i - 1] = queue_[i];
    --waiting;
  }
  queue_[waiting++] = Handle<UIFadeAnimation>(banner);
}

void BannerQueue::Withdraw(UIFadeAnimation* banner) {
  if (banner == nullptr) return;
  int kept = 0;
  // Packs the remaining entries in order: withdrawing B from A, B, C leaves A, C, and the vacated
  // slot is cleared below.
  for (int i = 0; i < waiting; ++i)
    if (queue_[i].get() != banner) queue_[kept++] = queue_[i];
  for (int i = kept; i < waiting; ++i) queue_[i] = {};
  waiting = kept;
  // Only ends the hold; the next Update sees the expired timer, starts the fade and opens the gap.
  if (Showing(banner)) left_ = 0.0f;
}

bool BannerQueue::Showing(const UIFadeAnimation* banner) const {
  return banner != nullptr && current_.get() == banner;
}

bool BannerQueue::Holds(const UIFadeAnimation* banner) const {
  if (Showing(banner)) return true;
  for (int i = 0; i < waiting; ++i)
    if (banner != nullptr && queue_[i].get() == banner) return true;
  return false;
}

void BannerQueue::ShowNext() {
  while (waiting > 0) {
    UIFadeAnimation* next = queue_[0].get();
    for (int i = 1; i < waiting; ++i) queue_[i - 1] = queue_[i];
    queue_[--waiting] = {};
    // A banner destroyed while it waited is passed over, so it takes up no hold time.
    if (next == nullptr) continue;
    current_ = Handle<UIFadeAnimation>(next);
    left_ = holdTime;
    inGap_ = false;
    next->gameObject().SetActive(true);
    next->Animate(false);
    return;
  }
  current_ = {};
}

bool BannerQueue::Busy() const { return current_.get() != nullptr || inGap_; }

bool BannerQueue::SlotShared() const {
  for (const Handle<GameObject>& h : sharers) {
    const GameObject* o = h.get();
    if (o != nullptr && o->activeInHierarchy()) return true;
  }
  return false;
}

void BannerQueue::Update() {
  // A banner destroyed while showing also ends up here, so the next one follows without a gap.
  if (current_.get() == nullptr && !inGap_) {
    if (waiting > 0 && !SlotShared()) ShowNext();
    return;
  }
  left_ -= Time::DeltaTime();
  if (left_ > 0.0f) return;
  if (UIFadeAnimation* shown = current_.get()) {
    shown->Animate(true);
    // The slot is given up as the fade starts; the gap keeps the next banner back meanwhile.
    current_ = {};
    inGap_ = true;
    left_ = gapTime;
    return;
  }
  inGap_ = false;
  // If a sharer is showing, the banners stay queued and the idle branch above tries again every
  // frame.
  if (!SlotShared()) ShowNext();
}

void BannerQueue::Reflect(TypeBuilder<BannerQueue>& b) {
  b.Name("BannerQueue");
  b.Field("holdTime", &BannerQueue::holdTime)
      .Field("gapTime", &BannerQueue::gapTime)
      .Field("sharers", &BannerQueue::sharers)
      .Field("waiting", &BannerQueue::waiting);
}

}  // namespace tt
