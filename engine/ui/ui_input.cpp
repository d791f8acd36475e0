/*
 * Turns the frame's touches or mouse into presses, drags, clicks and focus changes, all held in
 * one static State. Process refreshes the UI tree, passes each pointer to Route, lets go of the
 * pointers that were not reported, and hands over typed text last, so the text goes to whichever
 * field still has focus after this frame's presses. A pointer keeps its slot between frames, which
 * is how a release is matched to its press. PressButton works apart from this and clicks a button
 * found by name.
 */
#include "engine/ui/ui_input.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace tt {

namespace {

// One finger or the mouse, kept from frame to frame. `pressed` and `scroll` can both be set at
// first; once dragging starts only `scroll` stays.
struct Pointer {
  int id = 0;
  bool used = false;
  bool seen = false;  // reported by the input this frame
  bool over = false;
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
  std::string incoming, typed;
};

State& S() {
  static State s;
  return s;
}

// Finds the slot in use for `id`, or with `create` resets and claims the first free one. Returns
// null when the id is unknown and `create` is false, or when all kMaxPointers slots are taken.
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
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100, which is not below 100, so the drag starts.
    if (moved.x * moved.x + moved.y * moved.y < scroll->dragThreshold * scroll->dragThreshold) return;
    p.dragging = true;
    scroll->BeginDrag();
    if (Selectable* pressed = p.pressed.get()) {
      // Cleared before the callback, so the later Release finds nothing pressed and makes no
      // click.
      p.pressed.Reset();
      pressed->OnPointerUp();
    }
  }
  // `from` is still the press position on the first step, so the content catches up with the whole
  // distance moved, threshold included.
  scroll->Drag(position - p.from);
  p.from = position;
}

void EndScroll(Pointer& p) {
  // EndDrag goes only to a view that was sent BeginDrag; a press that never passed the threshold
  // just drops its handle.
  if (ScrollRect* scroll = p.scroll.get(); scroll != nullptr && p.dragging) scroll->EndDrag();
  p.scroll.Reset();
  p.dragging = false;
}

// Ends the drag, then the press, then clicks. The handle is emptied before any callback, and
// interactability is asked after OnPointerUp, so a widget that turned itself off there is not
// clicked.
void Release(Pointer& p, bool overSame) {
  EndScroll(p);
  Selectable* pressed = p.pressed.get();
  p.pressed.Reset();
  if (pressed == nullptr) return;
  pressed->OnPointerUp();
  if (overSame && pressed->IsInteractable()) pressed->OnPointerClick();
}

// Handles one pointer for one frame. `down` and `up` may both be set, in which case the press and
// its click happen in the same call.
void Route(int id, Vec2 position, bool down, bool up, bool canceled) {
  Pointer* p = Slot(id, true);
  if (p == nullptr) return;  // more fingers than anyone uses
  p->seen = true;
  Graphic* hit = UiTree::Frame().Raycast(position);
  p->over = hit != nullptr;
  Selectable* handler = HandlerOf(hit);
  if (down) {
    // A press anywhere but on the focused widget, empty space included, drops the focus before the
    // new press is delivered.
    if (Selectable* f = S().focused.get(); f != nullptr && f != handler) UiInput::Focus(nullptr);
    if (handler != nullptr && handler->IsInteractable()) {
      handler->OnPointerDown();
      p->pressed = handler;
    }
    // Closes a drag left over from a press whose end never came, before the slot takes a new
    // scroll view.
    EndScroll(*p);
    p->scroll = ScrollOf(hit);
    p->from = position;
  } else {
    Follow(*p, position);
  }
  // Follow has already run, so a move that passes the threshold in the release frame still cancels
  // the click. The comparison is made here because Release empties `pressed`.
  if (up || canceled) Release(*p, up && !canceled && handler != nullptr && handler == p->pressed.get());
}

void RouteKeyboard() {
  State& s = S();
  // Swapping reuses both buffers. `typed` stays readable through TypedText until the next Process,
  // and text that no field takes is dropped then.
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
  // A slot still unmarked after routing belongs to a pointer the input no longer reports.
  for (Pointer& p : s.pointers) p.seen = false;

  const int touches = Input::TouchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch t = Input::GetTouch(i);
      Route(t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
            t.phase == TouchPhase::Canceled);
    }
  } else {
    Route(kMousePointer, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
  }
  // Pointers that went without an end (a touch lost by the backend) let go.
  for (Pointer& p : s.pointers)
    if (p.used && !p.seen) {
      // This also frees the mouse slot once touches arrive, without a click. A finger that ended
      // normally was released in Route but keeps its slot, and so its `over` answer, until the
      // first frame it is missing.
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
  tree.Collect();
  return tree.Raycast(screenPoint);
}

Selectable* UiInput::Focused() { return S().focused.get(); }

void UiInput::Focus(Selectable* selectable) {
  State& s = S();
  Selectable* old = s.focused.get();
  if (old == selectable) return;
  // Set before the callbacks, so Focused already gives the new widget inside OnDeselect. If
  // OnDeselect moves the focus elsewhere, the check below skips the OnSelect that would be out of
  // date.
  s.focused = Handle<Selectable>(selectable);
  if (old != nullptr) old->OnDeselect();
  if (selectable != nullptr && s.focused.get() == selectable) selectable->OnSelect();
}

void UiInput::FeedText(std::string_view utf8) { S().incoming.append(utf8); }
std::string_view UiInput::TypedText() { return S().typed; }

// Drops everything silently: no OnPointerUp, EndDrag or OnDeselect is sent.
void UiInput::Reset() {
  State& s = S();
  for (Pointer& p : s.pointers) p = Pointer{};
  s.focused.Reset();
  s.incoming.clear();
  s.typed.clear();
}

namespace {

// Walks depth first, parents before children, and fills two results: the first object of that
// name, kept to explain a failure, and the first one whose Button can be pressed.
void FindNamed(GameObject* o, const std::string& name, GameObject*& firstNamed, Button*& usable) {
  if (o->IsDestroyed()) return;
  if (o->name == name) {
    if (firstNamed == nullptr) firstNamed = o;
    if (usable == nullptr && o->activeInHierarchy() && CanvasGroup::Barring(*o) == nullptr)
      if (Button* b = o->GetComponent<Button>(); b != nullptr && b->IsInteractable()) usable = b;
  }
  for (GameObject* child : o->children()) FindNamed(child, name, firstNamed, usable);
}

}  // namespace

// If the first "Play" is inactive and a later one is usable, the later one is clicked. `why` is
// written only on failure and describes the first object of that name.
bool PressButton(const std::string& objectName, std::string& why) {
  GameObject* named = nullptr;
  Button* button = nullptr;
  for (GameObject* root : SceneManager::Active().roots()) FindNamed(root, objectName, named, button);
  if (button != nullptr) {
    button->Click();
    return true;
  }
  if (named == nullptr) {
    why = "no object named \"" + objectName + "\"";
  } else if (!named->activeInHierarchy()) {
    why = "\"" + named->Path() + "\" is not active";
  } else if (Button* b = named->GetComponent<Button>(); b == nullptr) {
    why = "\"" + named->Path() + "\" has no Button";
  } else if (!b->enabled()) {
    why = "the Button on \"" + named->Path() + "\" is disabled";
  } else if (const CanvasGroup* g = CanvasGroup::Barring(*named); g != nullptr) {
    // As a finger would find it: hidden or passed through, not pressable.
    why = "the Button on \"" + named->Path() + "\" is under \"" + g->gameObject().Path() + "\", which " +
          (g->blocksRaycasts ? "takes no interaction" : "lets taps through");
  } else {
    why = "the Button on \"" + named->Path() + "\" is not interactable";
  }
  return false;
}

}  // namespace tt
