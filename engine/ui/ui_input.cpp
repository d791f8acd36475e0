/*
 * Turns each frame's touches, mouse and typed text into calls on the widgets. Process refreshes
 * the UI tree, sends each pointer through Route, lets go of pointers that were not reported, and
 * then hands the text to the focused field. Route hit-tests, presses, drags and releases, keeping
 * what each pointer holds in a slot between frames. FingerPoint runs the same hit test without
 * pressing anything, to tell where a tap would reach a given widget.
 */
#include "engine/ui/ui_input.h"

#include <array>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace tt {

namespace {

struct Pointer {
  int id = 0;
  bool used = false;
  bool seen = false;  // reported by the input this frame
  bool over = false;
  // Set while a press is pending; emptied by a drag or a release, after which this press can no
  // longer click.
  Handle<Selectable> pressed;
  // The scroll view under the press, while the pointer is held.
  Handle<ScrollRect> scroll;
  Vec2 from{};  // where the press began, then where the last drag step ended
  bool dragging = false;
};

constexpr size_t kMaxPointers = 12;

struct State {
  std::array<Pointer, kMaxPointers> pointers{};
  Handle<Selectable> focused;
  // FeedText fills incoming between routings; typed is what the latest routing took from it.
  std::string incoming, typed;
};

State& S() {
  static State s;
  return s;
}

// Finds the slot of a pointer id, or with `create` claims a free one and clears it. Returns null
// when the id is unknown, or when all slots are taken.
Pointer* Slot(int id, bool create) {
  for (Pointer& p : S().pointers)
    if (p.used && p.id == id) return &p;
  if (!create) return nullptr;
  for (Pointer& p : S().pointers)
    if (!p.used) {
      p = Pointer{};
      p.id = id;
      p.used = true;
      return &p;
    }
  return nullptr;
}

// The selectable that handles a hit on `g`: the first enabled one on its
// object or above, interactable or not (a disabled button still swallows
// the press).
Selectable* HandlerOf(Graphic* g) {
  if (g == nullptr) return nullptr;
  for (GameObject* o = &g->gameObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components())
      if (auto* s = ComponentCast<Selectable>(c.get()); s != nullptr && !s->IsDestroyed() && s->isActiveAndEnabled())
        return s;
  }
  return nullptr;
}

// The scroll view a press on `g` would drag: the nearest enabled one on its
// object or above.
ScrollRect* ScrollOf(Graphic* g) {
  if (g == nullptr) return nullptr;
  for (GameObject* o = &g->gameObject(); o != nullptr; o = o->parent())
    if (auto* s = o->GetComponent<ScrollRect>(); s != nullptr && !s->IsDestroyed() && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// A held pointer over a scroll view: past the threshold the press becomes a
// drag, and the button it started on is let go without a click.
void Follow(Pointer& p, Vec2 position) {
  ScrollRect* scroll = p.scroll.get();
  if (scroll == nullptr) return;
  if (!p.dragging) {
    const Vec2 moved = position - p.from;
    // Compares squares to spare a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
    // and stays a press; (6, 8) gives 100 and drags.
    if (moved.x * moved.x + moved.y * moved.y < scroll->dragThreshold * scroll->dragThreshold) return;
    p.dragging = true;
    scroll->BeginDrag();
    if (Selectable* pressed = p.pressed.get()) {
      // Emptied before the call, so the later Release finds nothing to click.
      p.pressed.Reset();
      pressed->OnPointerUp();
    }
  }
  // The first step covers the whole way from the press, threshold included, so the content catches
  // up with the finger; later steps cover only the move since the last one.
  scroll->Drag(position - p.from);
  p.from = position;
}

void EndScroll(Pointer& p) {
  // EndDrag is sent only if BeginDrag was, so a plain tap on a scroll view does not reach it.
  if (ScrollRect* scroll = p.scroll.get(); scroll != nullptr && p.dragging) scroll->EndDrag();
  p.scroll.Reset();
  p.dragging = false;
}

// Ends the drag first, then the press. The widget gets OnPointerUp even when no click follows, and
// interactability is asked again here since it may have changed during the hold.
void Release(Pointer& p, bool overSame) {
  EndScroll(p);
  Selectable* pressed = p.pressed.get();
  p.pressed.Reset();
  if (pressed == nullptr) return;
  pressed->OnPointerUp();
  if (overSame && pressed->IsInteractable()) pressed->OnPointerClick();
}

// Routes one pointer for one frame. A `down` and an `up` in the same frame both take effect, so a
// quick tap still clicks.
void Route(int id, Vec2 position, bool down, bool up, bool canceled) {
  Pointer* p = Slot(id, true);
  if (p == nullptr) return;  // more fingers than anyone uses
  p->seen = true;
  Graphic* hit = UiTree::Frame().Raycast(position);
  p->over = hit != nullptr;
  Selectable* handler = HandlerOf(hit);
  if (down) {
    // A press anywhere but on the focused widget drops the focus, even when it lands on nothing.
    if (Selectable* f = S().focused.get(); f != nullptr && f != handler) UiInput::Focus(nullptr);
    if (handler != nullptr && handler->IsInteractable()) {
      handler->OnPointerDown();
      p->pressed = handler;
    }
    // A new press on a slot still dragging ends the old drag before the scroll view is replaced.
    EndScroll(*p);
    p->scroll = ScrollOf(hit);
    p->from = position;
  } else {
    Follow(*p, position);
  }
  // The comparison with `pressed` is made before Release empties it. A drag started by Follow has
  // already emptied it, so lifting the finger over the same button does not click.
  if (up || canceled) Release(*p, up && !canceled && handler != nullptr && handler == p->pressed.get());
}

void RouteKeyboard() {
  State& s = S();
  // Each text lasts for one routing: the swap publishes what has come in, and the clear drops last
  // frame's text.
  s.typed.swap(s.incoming);
  s.incoming.clear();
  auto* field = ComponentCast<InputField>(s.focused.get());
  if (field == nullptr) return;
  const bool backspace = Input::GetKeyDown("Backspace");
  const bool submit = Input::GetKeyDown("Enter") || Input::GetKeyDown("Return") || Input::GetKeyDown("Escape");
  field->ProcessTyping(s.typed, backspace, submit);
}

}  // namespace

void UiInput::Process() {
  State& s = S();
  UiTree::Frame().Refresh();
  for (Pointer& p : s.pointers) p.seen = false;

  const int touches = Input::TouchCount();
  // With any touch down the mouse is not routed; its slot stays unseen and is released below
  // without a click.
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch t = Input::GetTouch(i);
      Route(t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
            t.phase == TouchPhase::Canceled);
    }
  } else {
    // Routed even with no button held, so that `over` follows a hovering mouse.
    Route(kMousePointer, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
  }
  // Pointers that went without an end (a touch lost by the backend) let go.
  for (Pointer& p : s.pointers)
    if (p.used && !p.seen) {
      // A touch that ended normally was released in Route and passes here a frame later, just to
      // free its slot. That keeps its `over` readable during the frame it lifted.
      Release(p, false);
      p.used = false;
    }
  RouteKeyboard();
}

bool UiInput::IsPointerOverUI() {
  if (Input::TouchCount() > 0) return IsPointerOverUI(Input::GetTouch(0).fingerId);
  const Pointer* p = Slot(kMousePointer, false);
  return p != nullptr && p->over;
}

bool UiInput::IsPointerOverUI(int fingerId) {
  const Pointer* p = Slot(fingerId, false);
  return p != nullptr && p->over;
}

Graphic* UiInput::Raycast(Vec2 screenPoint) {
  UiTree& tree = UiTree::Frame();
  // Collects again so that the test sees changes made since Process ran.
  tree.CollectForQuery();
  return tree.Raycast(screenPoint);
}

Selectable* UiInput::Focused() { return S().focused.get(); }

void UiInput::Focus(Selectable* selectable) {
  State& s = S();
  Selectable* old = s.focused.get();
  if (old == selectable) return;
  // Stored before the callbacks, so OnDeselect already sees the new focus.
  s.focused = Handle<Selectable>(selectable);
  if (old != nullptr) old->OnDeselect();
  // OnDeselect may itself have moved the focus; the widget that lost it again gets no OnSelect.
  if (selectable != nullptr && s.focused.get() == selectable) selectable->OnSelect();
}

void UiInput::FeedText(std::string_view utf8) { S().incoming.append(utf8); }
std::string_view UiInput::TypedText() { return S().typed; }

// Drops the state silently: held widgets get no OnPointerUp, scroll views no EndDrag and the
// focused one no OnDeselect.
void UiInput::Reset() {
  State& s = S();
  for (Pointer& p : s.pointers) p = Pointer{};
  s.focused.Reset();
  s.incoming.clear();
  s.typed.clear();
}

namespace {

// The first Button of that name, an active one if any; `named` is the first
// object of that name.
void FindNamed(GameObject* o, const std::string& name, GameObject*& named, Button*& button) {
  if (o->IsDestroyed()) return;
  if (o->name == name) {
    if (named == nullptr) named = o;
    // An inactive button found first gives way to the first active one; after that no other
    // replaces it.
    if (Button* b = o->GetComponent<Button>(); b != nullptr && (button == nullptr || (!button->gameObject().activeInHierarchy() && o->activeInHierarchy())))
      button = b;
  }
  for (GameObject* child : o->children()) FindNamed(child, name, named, button);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = Mathf::Max(a.x, b.x), y0 = Mathf::Max(a.y, b.y);
  const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
  // Rects that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30 give 10
  // - 20, clamped to 0.
  return Rect{x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
}

std::string Quoted(const GameObject& o) { return "\"" + o.Path() + "\""; }

std::string PointText(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

}  // namespace

// Tests from the plainest cause to the subtlest and reports the first that applies. `why` is
// written only on failure, and `screenPoint` only once some part is visible.
bool FingerPoint(const Selectable& button, Vec2& screenPoint, std::string& why) {
  const GameObject& o = button.gameObject();
  if (!o.activeInHierarchy()) {
    why = Quoted(o) + " is not active";
    return false;
  }
  if (!button.enabled()) {
    why = "the " + std::string(button.Type() ? button.Type()->name : "button") + " on " + Quoted(o) + " is disabled";
    return false;
  }
  const auto* rect = o.GetComponent<RectTransform>();
  if (rect == nullptr) {
    why = Quoted(o) + " has no rect on screen";
    return false;
  }
  // What of it can be seen: on screen, and inside the masks above it.
  Rect visible = Intersect(rect->ScreenRect(), Rect{0, 0, float(Screen::width()), float(Screen::height())});
  if (visible.width <= 0 || visible.height <= 0) {
    why = Quoted(o) + " is off screen";
    return false;
  }
  // Starts at the parent because a mask clips its children, not the graphics of its own object.
  for (const GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
    const Mask* mask = p->GetComponent<Mask>();
    const auto* clip = p->GetComponent<RectTransform>();
    if (mask == nullptr || !mask->enabled() || clip == nullptr) continue;
    visible = Intersect(visible, clip->ScreenRect());
    if (visible.width <= 0 || visible.height <= 0) {
      why = Quoted(o) + " is hidden by the mask on " + Quoted(*p);
      return false;
    }
  }
  // The centre of what is left, not of the button: if x runs from 0 to 100 and a mask shows only
  // 60 to 100, the tap goes to 80.
  screenPoint = visible.center();
  Graphic* hit = UiInput::Raycast(screenPoint);
  // Compares handlers rather than graphics, so hitting a label inside the button counts as hitting
  // the button.
  if (HandlerOf(hit) != &button) {
    why = "a tap at " + PointText(screenPoint) + " on " + Quoted(o) + " would hit " +
          (hit != nullptr ? Quoted(hit->gameObject()) : std::string("nothing that takes a tap"));
    if (const CanvasGroup* g = CanvasGroup::Barring(o); g != nullptr && !g->blocksRaycasts)
      why += " (\"" + g->gameObject().Path() + "\" lets taps through)";
    return false;
  }
  // Comes after the hit test because a button that is not interactable still takes the hit.
  if (!button.IsInteractable()) {
    why = "the " + std::string(button.Type() ? button.Type()->name : "button") + " on " + Quoted(o) + " is not interactable";
    if (const CanvasGroup* g = CanvasGroup::Barring(o); g != nullptr)
      why += " (under \"" + g->gameObject().Path() + "\", which takes no interaction)";
    return false;
  }
  return true;
}

bool FingerPoint(const std::string& objectName, Vec2& screenPoint, std::string& why) {
  GameObject* named = nullptr;
  Button* button = nullptr;
  for (GameObject* root : SceneManager::Active().roots()) FindNamed(root, objectName, named, button);
  if (button != nullptr) return FingerPoint(*button, screenPoint, why);
  why = named == nullptr ? "no object named \"" + objectName + "\"" : Quoted(*named) + " has no Button";
  return false;
}

}  // namespace tt
