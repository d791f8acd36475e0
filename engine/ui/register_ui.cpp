#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/model_icon.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tt {

// Game widgets register in their own folders. Registering also joins
// pointer routing to the frame loop, so every setup that can load UI from
// data routes pointers to it.
void RegisterUiTypes() {
  Registry::Add<Canvas>();
  Registry::Add<RectTransform>();
  Registry::Add<CanvasGroup>();
  Registry::Add<Graphic>();
  Registry::Add<Image>();
  Registry::Add<ModelIcon>();
  Registry::Add<Text>();
  Registry::Add<ColorBlock>();
  Registry::Add<Selectable>();
  Registry::Add<Button>();
  Registry::Add<Toggle>();
  Registry::Add<InputField>();
  Registry::Add<LayoutGroup>();
  Registry::Add<HorizontalLayoutGroup>();
  Registry::Add<VerticalLayoutGroup>();
  Registry::Add<GridLayoutGroup>();
  Registry::Add<Mask>();
  Registry::Add<ScrollRect>();
}

}  // namespace tt
