#pragma once
// Presents a skin that was just unlocked: its icon (or its model) and name,
// shown with an animation. Its close button hides it again.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Image;
class Item;
class ModelIcon;
class Text;
class UIAnimation;

class ItemUnlockPanel : public Component {
 public:
  // configured
  Handle<Image> icon;
  Handle<ModelIcon> modelIcon;  // optional: draws a skin's own model
  Handle<Text> nameText;
  Handle<UIAnimation> animation;

  void Show(Item* item);
  void Hide();

  static void Reflect(TypeBuilder<ItemUnlockPanel>& b);
};

}  // namespace tt
