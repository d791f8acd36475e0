#pragma once
// The desktop window: GLFW with an OpenGL ES 2.0 context, so the same
// renderer runs on Mesa, under Xvfb and (later) as WebGL.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

struct GLFWwindow;

namespace tt {

struct WindowConfig {
  std::string title = "Timber Toss";
  int width = 540;  // window size in screen coordinates, not pixels
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool visible = true;
  // Multisampled edges: samples a pixel; a driver without them gets a plain
  // window instead (0 asks for none).
  int samples = 4;
};

struct WindowEvent {
  enum class Type : uint8_t { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Paused, Resumed, FocusLost, FocusGained };
  Type type = Type::PointerDown;
  Vec2 position{};       // pointer events: framebuffer pixels, origin bottom-left
                         // (moves within one poll come as one PointerMove)
  std::string_view key;  // key events: "A", "7", "Space", "Escape", "F1" ... (static text)
  bool control = false;  // key events: a Control key was held
};

// What happened since the last PollEvents. Pointer positions are given both
// as the OS reports them and in the space the UI is drawn in.
struct WindowInput {
  Vec2 pointerWindow{};      // window coordinates, origin top-left
  Vec2 pointer{};            // framebuffer pixels, origin bottom-left
  bool pointerHeld = false;  // left mouse button is down
  std::vector<WindowEvent> events;
  std::string typed;  // UTF-8 of the characters typed since the last poll
  bool closeRequested = false;
  int windowWidth = 0, windowHeight = 0;
  int framebufferWidth = 0, framebufferHeight = 0;
};

class GlfwWindow {
 public:
  GlfwWindow() = default;
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // True when a window could be opened here (a display server answers).
  static bool DisplayAvailable();
  // Shuts GLFW down; only for a program's very end, with every window closed.
  // Without it GLFW lives until the process exits, which is harmless.
  static void Terminate();

  // Opens the window and makes its context current. On failure returns false
  // and leaves the reason in `error`; nothing is left half-open.
  bool Open(const WindowConfig& config, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // Clears last frame's events, then gathers new ones (those gathered by
  // WaitWhileIconified are kept for this poll).
  void PollEvents();
  // Minimised: nothing to draw or run. Sleeps until an event comes or
  // `seconds` pass; what it hears waits for the next PollEvents.
  bool Iconified() const;
  void WaitWhileIconified(double seconds);
  // Fullscreen on the monitor the window is on, or back to the window it was.
  void SetFullscreen(bool on);
  bool Fullscreen() const;
  // The window's icon, in several sizes (RGBA, rows from the top).
  struct IconImage {
    int size = 0;
    std::vector<uint8_t> rgba;
  };
  void SetIcon(const std::vector<IconImage>& images);
  void SwapBuffers();
  void SetTitle(const std::string& title);

  const WindowInput& Input() const { return input_; }
  bool CloseRequested() const { return input_.closeRequested; }
  int FramebufferWidth() const { return input_.framebufferWidth; }
  int FramebufferHeight() const { return input_.framebufferHeight; }
  // Framebuffer pixels per window coordinate (2 on a typical high-DPI screen).
  float PixelRatio() const;
  // "EGL" or "native": which context API gave the context, for the log.
  std::string_view ContextApi() const { return contextApi_; }

 private:
  bool OpenWith(const WindowConfig& config, std::string& error);
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursorPos(GLFWwindow* w, double x, double y);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnClose(GLFWwindow* w);
  static void OnIconify(GLFWwindow* w, int iconified);
  static void OnFocus(GLFWwindow* w, int focused);
  static void OnChar(GLFWwindow* w, unsigned int codepoint);
  void RefreshSizes();
  Vec2 ToFramebuffer(double x, double y) const;

  GLFWwindow* window_ = nullptr;
  WindowInput input_;
  std::string_view contextApi_;
  bool keepEvents_ = false;  // WaitWhileIconified gathered events for the next poll
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

// The name used for a GLFW key code in WindowEvent::key; empty for keys the
// game has no name for.
std::string_view GlfwKeyName(int key);

}  // namespace tt
