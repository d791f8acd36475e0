#pragma once
// The prize banner shown when the wheel stops: the prize's icon, what it
// gives and its name. Its close button plays its animation in reverse.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/sprite.h"

namespace tt {

class Image;
class Text;
class UIAnimation;

class WheelRewardBanner : public Component {
 public:
  // configured
  Handle<Image> icon;
  Handle<Text> infoText;
  Handle<Text> nameText;
  Handle<UIAnimation> animation;  // taken from the banner's own object when not set

  void UpdateBannerUI(const Sprite& iconGraphic, Color iconColor, const std::string& info, const std::string& itemName);
  void Dismiss();

  static void Reflect(TypeBuilder<WheelRewardBanner>& b);
};

}  // namespace tt
