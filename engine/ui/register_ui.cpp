#include "engine/ui/register_ui.h"

#include "engine/reflect/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tt {

// Game widgets register in their own folders. Registering also joins
// pointer routing to the frame loop, so every setup that can load UI from
// data routes pointers to it.
void RegisterUiTypes() {
  Registry::Add<Canvas>("Canvas");
  Registry::Add<RectTransform>("RectTransform");
  Registry::Add<CanvasGroup>("CanvasGroup");
  Registry::Add<Graphic>("Graphic");
  Registry::Add<Image>("Image");
  Registry::Add<Text>("Text");
  Registry::Add<ColorBlock>("ColorBlock");
  Registry::Add<Selectable>("Selectable");
  Registry::Add<Button>("Button");
  Registry::Add<Toggle>("Toggle");
  Registry::Add<InputField>("InputField");
}

}  // namespace tt
