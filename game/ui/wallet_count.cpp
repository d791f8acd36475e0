/*
 * Shows the balance minus the coins still in flight. UpdateText stores a new balance and Update
 * rechecks for landings; both go through Show, which writes only when the number changes.
 */
#include "game/ui/wallet_count.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/ui/coins_animation.h"
#include "game/ui/ui_animation.h"

namespace tt {

void WalletCount::UpdateText(const Payload& data) {
  balance = data[events::CoinCountUpdate::count];
  Show(true);
}

void WalletCount::Update() { Show(false); }

void WalletCount::Show(bool pulse) {
  // A balance of 150 with 50 in flight shows 100.
  int value = balance - CoinsAnimation::CoinsInFlight();
  if (value < 0) value = 0;
  // shown starts at -1, which no clamped value equals, so the first call writes even a 0.
  if (value == shown) return;
  shown = value;
  SetText(std::to_string(value));
  // A landing pulses the counter through the landing event itself.
  if (!pulse || !gameObject().activeInHierarchy()) return;
  if (UIScaleAnimation* p = animation.get()) p->Animate(false);
}

void WalletCount::Reflect(TypeBuilder<WalletCount>& b) {
  b.Name("WalletCount");
  b.Base<IntText>();
}

}  // namespace tt
