/*
 * Browser callbacks turn each touch, mouse or key event into a small record and queue it; Poll
 * then re-measures the canvas and replays the queue into Input in arrival order. Visibility and
 * focus skip the queue and reach their handlers straight from the browser's event. Resize writes
 * the canvas and CSS sizes that ToPixels and ReadLayout divide by, so it has to run before either.
 * Open hands the browser this object's raw address, which must stay valid until Close removes the
 * listeners.
 */
#include "engine/platform/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/core/screen.h"

namespace tt {
namespace {

// Key names as Input knows them; static text, so events can hold views.
std::string_view KeyName(const EmscriptenKeyboardEvent& e) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  // The physical key, so a player's keyboard layout does not move the keys.
  const char* code = e.code;
  // "KeyQ" gives index 16, "Q". The zero check at the end rejects longer codes that merely start
  // the same way.
  if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
    return kLetters[code[3] - 'A'];
  if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
    return kDigits[code[5] - '0'];
  if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    // "F7" gives 7 and "F11" gives 10 + 1; "F13" and "F20" give 0, which the range check below
    // turns away.
    const int n = code[2] == 0
                      ? code[1] - '0'
                      : (code[1] == '1' && code[2] >= '0' && code[2] <= '2' && code[3] == 0 ? 10 + code[2] - '0' : 0);
    if (n >= 1 && n <= 12) return kF[n - 1];
  }
  if (std::strcmp(code, "Space") == 0) return "Space";
  if (std::strcmp(code, "Escape") == 0) return "Escape";
  // An empty name means the game does not use this key; OnKey then leaves it to the browser.
  return {};
}

}  // namespace

WebPage::~WebPage() { Close(); }

bool WebPage::Open(std::string& why) {
  double w = 0, h = 0;
  // The size query doubles as the test that the canvas exists. It comes before any listener is
  // registered, so a failed Open leaves nothing to undo.
  if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) {
    why = std::string("the page has no canvas ") + kCanvas;
    return false;
  }
  auto touch = &WebPage::OnTouch;
  // The browser sends a touch's later events to the element it began on, so listening on the
  // canvas is enough even when the finger slides off it.
  emscripten_set_touchstart_callback(kCanvas, this, true, touch);
  emscripten_set_touchmove_callback(kCanvas, this, true, touch);
  emscripten_set_touchend_callback(kCanvas, this, true, touch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, touch);
  auto mouse = &WebPage::OnMouse;
  emscripten_set_mousedown_callback(kCanvas, this, true, mouse);
  // Up and move on the window: a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
  auto key = &WebPage::OnKey;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, key);
  emscripten_set_visibilitychange_callback(this, true, &WebPage::OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPage::OnFocusEvent);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPage::OnFocusEvent);
  open_ = true;
  Resize();
  return true;
}

void WebPage::Close() {
  // The call below removes every listener registered through Emscripten's HTML5 API, not just this
  // object's, so an object that never opened must not reach it.
  if (!open_) return;
  emscripten_html5_remove_all_event_listeners();
  open_ = false;
}

void WebPage::Resize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  // A collapsed canvas measures 0; the floor of 1 keeps the later divisions by the CSS size
  // finite.
  if (cssW < 1) cssW = 1;
  if (cssH < 1) cssH = 1;
  double ratio = DeviceRatio() * renderScale_;
  const double pixels = cssW * cssH * ratio * ratio;
  // The ratio scales both sides, hence the square root. A 390 by 844 canvas at ratio 3 would have
  // 2,962,440 pixels; the ratio drops to about 2.70 and the canvas becomes 1053 by 2279.
  if (pixels > kMaxCanvasPixels) ratio *= std::sqrt(kMaxCanvasPixels / pixels);
  const int w = static_cast<int>(std::lround(cssW * ratio));
  const int h = static_cast<int>(std::lround(cssH * ratio));
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  // Setting a canvas's size clears it even when the numbers are the same, so it is done only on a
  // change.
  if (w != width_ || h != height_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    width_ = w;
    height_ = h;
    layout_ = -1;  // the insets, in the canvas's pixels, change with it
  }
  Screen::Set(width_, height_);
  ReadLayout();
}

double WebPage::DeviceRatio() {
  const double ratio = emscripten_get_device_pixel_ratio();
  return ratio > 0 ? ratio : 1.0;
}

void WebPage::ReadLayout() {
  // A missing count reads as 0, which still differs from the initial -1, so the first call always
  // reads the insets.
  const int layout = EM_ASM_INT({ return Module["ttLayout"] | 0; });
  if (layout == layout_) return;
  layout_ = layout;
  // Insets in CSS pixels over the canvas: top, right, bottom, left.
  double inset[4];
  // A missing list, a missing entry or one that is not a number counts as 0.
  for (int k = 0; k < 4; ++k) inset[k] = EM_ASM_DOUBLE({ return +(Module["ttInsets"] || {})[$0] || 0; }, k);
  const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
  const float left = static_cast<float>(inset[3] * sx), right = static_cast<float>(inset[1] * sx);
  const float top = static_cast<float>(inset[0] * sy), bottom = static_cast<float>(inset[2] * sy);
  const float w = static_cast<float>(width_) - left - right, h = static_cast<float>(height_) - top - bottom;
  // The screen's safe area has its origin at the bottom left.
  Screen::SetSafeArea(w > 0 && h > 0 ? Rect{left, bottom, w, h} : Rect{});
  const bool turned = EM_ASM_INT({ return Module["ttTurned"] ? 1 : 0; }) != 0;
  // Only a change is reported, so an upright phone at the start calls nothing. Open reaches this
  // through Resize, so a handler set before Open also hears of a phone already turned.
  if (turned != turned_) {
    turned_ = turned;
    if (onFocus) onFocus(!turned);
  }
}

Vec2 WebPage::ToPixels(Vec2 css) const {
  const float sx = static_cast<float>(width_ / cssWidth_), sy = static_cast<float>(height_ / cssHeight_);
  // CSS y grows downwards and the engine's grows upwards. With 1053 by 2279 pixels over 390 by
  // 844, the CSS point (195, 844) becomes (526.5, 0).
  return {css.x * sx, static_cast<float>(height_) - css.y * sy};
}

void WebPage::Poll() {
  // Sizes come first, so the queued positions are converted with the canvas's current scale.
  Resize();
  for (const Event& e : events_) {
    const Vec2 at = ToPixels(e.css);
    switch (e.type) {
      case Event::Type::TouchBegan:
        Input::FeedTouch(e.id, at, TouchPhase::Began);
        // The first finger down also drives the pointer. If a second lands and the first lifts,
        // the pointer is released and the second does not inherit it; the next new touch does.
        if (primaryFinger_ < 0) {
          primaryFinger_ = e.id;
          Input::FeedPointer(at, true);
        }
        break;
      case Event::Type::TouchMoved:
        Input::FeedTouch(e.id, at, TouchPhase::Moved);
        if (e.id == primaryFinger_) Input::FeedPointerMove(at);
        break;
      case Event::Type::TouchEnded:
      case Event::Type::TouchCanceled:
        Input::FeedTouch(e.id, at, e.type == Event::Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled);
        // A canceled touch releases the pointer too, or it would stay pressed with no finger left
        // to lift.
        if (e.id == primaryFinger_) {
          primaryFinger_ = -1;
          Input::FeedPointer(at, false);
        }
        break;
      case Event::Type::MouseDown: Input::FeedPointer(at, true); break;
      case Event::Type::MouseUp: Input::FeedPointer(at, false); break;
      case Event::Type::MouseMove: Input::FeedPointerMove(at); break;
      case Event::Type::KeyDown: Input::FeedKey(e.key, true); break;
      case Event::Type::KeyUp: Input::FeedKey(e.key, false); break;
    }
  }
  events_.clear();
}

int WebPage::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& page = *static_cast<WebPage*>(self);
  const auto& e = *event;
  Event::Type kind = Event::Type::TouchMoved;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = Event::Type::TouchBegan;
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = Event::Type::TouchEnded;
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = Event::Type::TouchCanceled;
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The event also lists fingers that did not change; without this skip, a second finger landing
    // would queue another Began for the first.
    if (!t.isChanged) continue;
    page.events_.push_back({kind, static_cast<int>(t.identifier), {float(t.targetX), float(t.targetY)}, {}});
  }
  // Handled: no scrolling, no zoom, and no mouse events made up after it.
  return EM_TRUE;
}

int WebPage::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& page = *static_cast<WebPage*>(self);
  const auto& e = *event;
  Event::Type kind = Event::Type::MouseMove;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // Only the main button acts as the pointer; the others keep their browser behaviour.
    if (e.button != 0) return EM_FALSE;
    kind = Event::Type::MouseDown;
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e.button != 0) return EM_FALSE;
    kind = Event::Type::MouseUp;
  }
  page.events_.push_back({kind, 0, {float(e.targetX), float(e.targetY)}, {}});
  // Only the press is consumed. Moves and releases are heard across the whole window, so the rest
  // of the page keeps its own handling of them.
  return kind == Event::Type::MouseDown ? EM_TRUE : EM_FALSE;
}

int WebPage::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& page = *static_cast<WebPage*>(self);
  const auto& e = *event;
  const std::string_view name = KeyName(e);
  // Auto-repeat is dropped, so a held key queues one KeyDown until its KeyUp.
  if (name.empty() || e.repeat) return EM_FALSE;
  page.events_.push_back({type == EMSCRIPTEN_EVENT_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp, 0, {}, name});
  return name == "Space" ? EM_TRUE : EM_FALSE;  // the page must not scroll
}

int WebPage::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& page = *static_cast<WebPage*>(self);
  const auto& e = *event;
  if (page.onVisibility) page.onVisibility(e.hidden != 0);
  return EM_FALSE;
}

int WebPage::OnFocusEvent(int type, const EmscriptenFocusEvent*, void* self) {
  auto& page = *static_cast<WebPage*>(self);
  // One callback serves both blur and focus, and the event type tells them apart. The handler is
  // optional, and calling an empty std::function is an error, hence the check.
  if (page.onFocus) page.onFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

void WebPage::ConsoleLine(std::string_view line) {
  // A string_view need not end in a zero byte, but UTF8ToString reads up to one, so the line is
  // copied first.
  const std::string text(line);
  EM_ASM({ console.log(UTF8ToString($0)); }, text.c_str());
}

}  // namespace tt
