#pragma once
// The page the browser build runs in: the canvas, its size in device pixels,
// touches (with their finger ids), the mouse, keys, and the page being hidden
// or shown. The browser's twin of GlfwWindow; it feeds the engine's Input at
// the start of each frame, so every event counts for the frame that follows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vec.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

namespace tt {

class WebPage {
 public:
  // The canvas the page holds for the game, as a CSS selector.
  static constexpr const char* kCanvas = "#canvas";
  // A phone at DPR 3 has a canvas of 3.5 million pixels; past this many the
  // backing store is scaled down, since fill rate, not sharpness, limits a
  // phone first.
  static constexpr double kMaxCanvasPixels = 2.4e6;

  WebPage() = default;
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Sizes the canvas and listens to its events. False with a reason when the
  // page has no canvas.
  bool Open(std::string& why);
  void Close();

  // Matches the canvas to its CSS size times the pixel ratio, then hands the
  // events since the last call to Input (and the pause notification).
  void Poll();

  // Called from the browser's event itself, not at the next frame: a hidden
  // page gets no animation frames, and a closing tab may get none at all.
  std::function<void(bool hidden)> onVisibility;
  // The window losing or regaining focus, and a phone turned to landscape
  // (the page then shows its "turn your phone" note): focused false while
  // the player is not on the game.
  std::function<void(bool focused)> onFocus;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws this much below the device's pixel ratio (1: at it); the canvas
  // follows at the next Poll.
  void SetRenderScale(double scale) { renderScale_ = scale; }
  // The device's pixel ratio (1 where the browser says none).
  static double DeviceRatio();

  // A browser-side console line ("console.log"), for the journal and log.
  static void ConsoleLine(std::string_view line);

 private:
  struct Event {
    enum class Type : uint8_t {
      TouchBegan,
      TouchMoved,
      TouchEnded,
      TouchCanceled,
      MouseDown,
      MouseUp,
      MouseMove,
      KeyDown,
      KeyUp
    };
    Type type;
    int id = 0;  // finger id for touches
    Vec2 css{};  // CSS pixels from the canvas's top left
    std::string_view key;
  };

  static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static int OnFocusEvent(int type, const EmscriptenFocusEvent* event, void* self);
  void Resize();
  // The page's safe-area insets, cut to the canvas, as the screen's safe
  // area; and whether the page shows its note for a phone turned sideways.
  // Read again only when page.js says the layout changed.
  void ReadLayout();
  Vec2 ToPixels(Vec2 css) const;

  std::vector<Event> events_;
  int width_ = 0, height_ = 0;
  double cssWidth_ = 1, cssHeight_ = 1;
  int primaryFinger_ = -1;  // the finger that acts as the pointer, or -1
  int layout_ = -1;         // page.js's count of layout changes last read
  bool turned_ = false;     // the "turn your phone" note shows
  bool open_ = false;
  double renderScale_ = 1.0;
};

}  // namespace tt
