#pragma once
// The views of shop articles, one kind per article kind: an icon, texts and
// a buy button that runs the article's purchase. The skin view also shows
// whether its skin is unlocked and selected, and can be highlighted by the
// skin shop's random unlock.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class IntText;
class Item;
class ModelIcon;
class RectTransform;
class Text;
class UIScaleAnimation;

class ItemUI : public Component {
 public:
  // configured
  Handle<Button> buyButton;
  Handle<Image> icon;
  // Draws the article's own model in place of the flat icon, when the
  // article has one (skins).
  Handle<ModelIcon> modelIcon;
  // Where a given count label is moved to, so the card shows its own count;
  // without it the label stays where the shop put it.
  Handle<RectTransform> counterSlot;
  // given at set-up; may be none
  Handle<IntText> counterText;

  virtual void Init(Item* item, IntText* text);
  void SetOnButtonClick(std::function<void()> action);
  void UpdateText(int count);

  static void Reflect(TypeBuilder<ItemUI>& b);
};

class ItemUICoins : public ItemUI {
 public:
  // A developer's bundle is a gift and says so; a player's says there is
  // no store behind it.
  static constexpr const char* kFreePrice = "FREE";
  static constexpr const char* kNoStore = "NO STORE";

  Handle<Text> nameText;
  Handle<Text> priceText;
  // How a bundle with no store behind it looks: a smaller label on a grey
  // button, which reads as nothing to buy.
  int noStoreFontSize = 0;  // 0 keeps the label's own size
  Handle<Image> buttonFace;
  Handle<Image> buttonLip;
  Color noStoreFace = Color::White();
  Color noStoreLip = Color::White();

  void Init(Item* item, IntText* text) override;
  static void Reflect(TypeBuilder<ItemUICoins>& b);
};

class ItemUIPower : public ItemUI {
 public:
  Handle<Text> nameText;
  Handle<Text> descriptionText;
  Handle<Text> priceText;

  void Init(Item* item, IntText* text) override;
  static void Reflect(TypeBuilder<ItemUIPower>& b);
};

class ItemUISkin : public ItemUI {
 public:
  static constexpr const char* kSelected = "SELECTED";
  static constexpr const char* kSelect = "SELECT";

  Handle<Text> priceText;
  Handle<Image> priceHolder;
  Handle<CanvasGroup> selectionUI;
  Handle<UIScaleAnimation> fakeSelectAnimation;
  Handle<GameObject> lockIcon;  // optional: shown while the skin is locked

  void Init(Item* item, IntText* text) override;
  // Locked skins' controls are dimmed and do not react.
  void ToggleSelectionUI(bool state);
  void OnSelectionChanged(bool state);
  // Colours only; the word stays. A highlight also pulses.
  void FakeSelection(bool state);

  static void Reflect(TypeBuilder<ItemUISkin>& b);

 private:
  void Paint(bool highlighted);
};

}  // namespace tt
