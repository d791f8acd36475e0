#pragma once
// A skin as a shop article. Tapping its view only asks the skin shop, which
// decides between buying, selecting and the no-coins panel.
#include "game/shop/item.h"

namespace tt {

class ItemUISkin;
class SkinPreset;

class ItemSkin : public Item {
 public:
  // configured
  SkinPreset* skinInfo = nullptr;

  std::string Name() const override;
  void Init(RectTransform* uiRoot, IntText* text) override;
  void Buy() override;

  bool Default() const;
  bool Unlocked() const;
  bool Selected() const;
  SkinPreset* Skin() const { return skinInfo; }

  // Saved unlocked and selected; the view's selection controls come alive.
  void Unlock();
  // The random-unlock highlight: the view only, nothing saved.
  void FakeSelect(bool state);
  // Locked skins ignore it. Otherwise the view follows, the selection is
  // saved, and a selection gets a pulse.
  void OnSelectionChanged(bool state);

  static void Reflect(TypeBuilder<ItemSkin>& b);

 private:
  ItemUISkin* SkinView() const;
};

}  // namespace tt
