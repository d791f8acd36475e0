/*
 * Turns a safe area in pixels into fractional anchors on the component's own RectTransform, once,
 * from Awake.
 */
#include "game/ui/notch_fix.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/reflect/builder.h"

namespace tt {

void NotchFix::Awake() {
  Panel = GetComponent<RectTransform>();
  ApplySafeArea(Screen::safeArea(), Screen::width(), Screen::height());
}

void NotchFix::ApplySafeArea(Rect r, int width, int height) {
  // The size test also keeps the divisions below from dividing by zero.
  if (r == LastSafeArea || width <= 0 || height <= 0) return;
  LastSafeArea = r;
  RectTransform* panel = Panel.get();
  if (panel == nullptr) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A safe area at y 100 and 2200 high on a 2400 high screen gives anchors from about 0.042 to
  // 0.958.
  panel->anchorMin = {r.x / w, r.y / h};
  panel->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
  Log::DevFormat("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", gameObject().name, r.x,
              r.y, r.width, r.height, width, height);
}

void NotchFix::Reflect(TypeBuilder<NotchFix>& b) {
  b.Name("NotchFix");
  b.Field("Panel", &NotchFix::Panel);
}

}  // namespace tt
