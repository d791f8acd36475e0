#pragma once
// The play screen's coin balance. A chest credits its reward the moment it
// opens, but the player sees the coins still flying to the counter: the
// label holds back what is in the air and counts each coin in as it lands,
// ending on the exact balance.
#include "game/ui/custom_text.h"

namespace tt {

class WalletCount : public IntText {
 public:
  // run-time: the balance last told, and the number on show
  int balance = 0;
  int shown = -1;

  // Element 0: the balance. Pulses only when the number on show changes.
  void UpdateText(const Payload& data) override;

  static void Reflect(TypeBuilder<WalletCount>& b);

 protected:
  // The coins in flight change as they land, with no event of their own
  // to tell the balance; one compare a frame.
  void Update() override;

 private:
  void Show(bool pulse);
};

}  // namespace tt
