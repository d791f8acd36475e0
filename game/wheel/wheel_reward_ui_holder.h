#pragma once
// A slice's label: its text and its icon.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/sprite.h"

namespace tt {

class Image;
class Text;

class WheelRewardUIHolder : public Component {
 public:
  // configured
  Handle<Text> infoText;
  Handle<Image> icon;

  // Our icons are shapes, so each carries its own colour (`iconColor`);
  // `changeSpriteColor` paints it in the text colour instead.
  void UpdateUI(const std::string& info, const Sprite& graphic, Color iconColor, Color textColor,
                bool changeSpriteColor = false);

  static void Reflect(TypeBuilder<WheelRewardUIHolder>& b);
};

}  // namespace tt
