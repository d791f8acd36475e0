/*
 * Opens a GLFW window with an OpenGL ES 2.0 context and gathers what GLFW reports into the
 * WindowInput kept in input_. Opening makes the context current, registers static callbacks and
 * stores the object as the window's user pointer, through which each callback finds its way back.
 * While PollEvents or WaitWhileIconified lets GLFW handle events, those callbacks append to
 * input_, and readers see the result until a later poll clears it. Failure reasons travel through
 * one file-wide string, so they must be taken before the next GLFW call replaces them.
 */
#include "engine/platform/desktop/glfw_window.h"

#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <string_view>

namespace tt {
namespace {

// Holds only the latest message; shared by all windows and emptied by whoever reports or dismisses
// it.
std::string g_lastGlfwError;
// GLFW stays initialised for the rest of the process once it starts: every
// terminate unloads the GL driver, and Mesa leaks a little on each unload
// (which also buries real leaks under sanitizer noise).
bool g_glfwReady = false;

// The text belongs to GLFW and may not outlive the callback, so it is copied.
void RecordGlfwError(int code, const char* description) {
  g_lastGlfwError = description ? description : "unknown GLFW error";
}

// Hands over the last message and forgets it, so a later failure cannot be blamed on an old cause.
// The fallback serves when GLFW gave no message.
std::string TakeGlfwError(const char* fallback) {
  std::string message = g_lastGlfwError.empty() ? fallback : g_lastGlfwError;
  g_lastGlfwError.clear();
  return message;
}

// GLFW allows the error callback to be set before glfwInit, and it must be, or a failed start
// would leave no reason behind. After a failure the flag stays false, so the next call tries
// again.
bool InitGlfw() {
  if (g_glfwReady) return true;
  glfwSetErrorCallback(RecordGlfwError);
  g_glfwReady = glfwInit() == GLFW_TRUE;
  return g_glfwReady;
}

// Makes one attempt and returns null on failure, with the reason left in g_lastGlfwError. Hints
// persist inside GLFW between windows, hence the reset to defaults first.
GLFWwindow* CreateEs2Window(const WindowConfig& config, int contextApi, int samples) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
  // Size the window in logical units so it looks the same on a high-DPI
  // screen; the renderer works in framebuffer pixels.
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
  return glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
}

// The current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
bool SoftwareRenderer() {
  // Needs a current context; without a name to judge by, the renderer counts as hardware.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name == nullptr) return false;
  const std::string_view renderer(name);
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace

bool GlfwWindow::DisplayAvailable() {
  if (g_glfwReady) return true;
  // Saves GLFW the trouble (and the error line) when there is plainly no display.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset; either one with a value is enough to go on
  // and try.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  // A successful probe leaves GLFW running, and Open then reuses it.
  const bool ok = InitGlfw();
  g_lastGlfwError.clear();
  return ok;
}

void GlfwWindow::Terminate() {
  if (!g_glfwReady) return;
  glfwTerminate();
  // Lets a later Open start GLFW afresh.
  g_glfwReady = false;
}

GlfwWindow::~GlfwWindow() { Close(); }

// The plain window comes first: multisampling is asked for only once it shows
// a GPU. A software renderer shades every sample on the CPU, more than a 60 fps
// frame has, and opening its window twice would double the start-up.
bool GlfwWindow::Open(const WindowConfig& config, std::string& error) {
  WindowConfig plain = config;
  plain.samples = 0;
  if (!OpenWith(plain, error)) return false;
  // With samples at 4, a GPU gets a second OpenWith, which closes the plain window before making
  // its own; llvmpipe keeps the first. Create GL objects only after Open returns, as the first
  // context may be gone by then.
  if (config.samples <= 0 || SoftwareRenderer()) return true;
  return OpenWith(config, error);
}

// Ends either with an open, current window or with none and the reason in `error`.
bool GlfwWindow::OpenWith(const WindowConfig& config, std::string& error) {
  // Comes before the checks, so even a rejected config closes the earlier window.
  Close();
  if (config.width <= 0 || config.height <= 0) {
    error = "window size must be positive";
    return false;
  }
  if (!InitGlfw()) {
    error = "cannot start GLFW: " + TakeGlfwError("no display");
    return false;
  }
  // EGL is what Mesa, Xvfb and browsers have in common; the native API is
  // the fallback for drivers that only expose GLX ES profiles.
  // Each API is asked with multisampling first, then without it.
  const auto create = [&](int api) {
    // With samples at 4 and nothing working, the attempts run EGL with 4, EGL with 0, native with
    // 4, native with 0. With samples at 0 each API is tried once.
    GLFWwindow* w = config.samples > 0 ? CreateEs2Window(config, api, config.samples) : nullptr;
    if (w == nullptr) {
      // Drops the multisampled attempt's message, so that a reported reason belongs to the plain
      // attempt.
      g_lastGlfwError.clear();
      w = CreateEs2Window(config, api, 0);
    }
    return w;
  };
  window_ = create(GLFW_EGL_CONTEXT_API);
  contextApi_ = "EGL";
  if (!window_) {
    // Taken before the native attempt can overwrite it, so the final message can give both
    // reasons.
    const std::string eglError = TakeGlfwError("unknown reason");
    window_ = create(GLFW_NATIVE_CONTEXT_API);
    contextApi_ = "native";
    if (!window_) {
      error = "cannot create an OpenGL ES 2.0 window (EGL: " + eglError +
              "; native: " + TakeGlfwError("unknown reason") + ")";
      // The name was set before the outcome was known, so it is taken back.
      contextApi_ = {};
      return false;
    }
  }
  // The swap interval applies to the current context, so this has to come before it.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(config.vsync ? 1 : 0);
  glfwSetWindowUserPointer(window_, this);
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetCursorPosCallback(window_, OnCursorPos);
  glfwSetKeyCallback(window_, OnKey);
  glfwSetWindowCloseCallback(window_, OnClose);
  glfwSetWindowIconifyCallback(window_, OnIconify);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetCharCallback(window_, OnChar);

  // Starts from a blank state, or a close request from an earlier window would carry over.
  input_ = WindowInput{};
  input_.events.reserve(64);
  // ToFramebuffer scales by these sizes and flips y by the framebuffer height, so they must be
  // read before the pointer is converted.
  RefreshSizes();
  double x = 0, y = 0;
  glfwGetCursorPos(window_, &x, &y);
  input_.pointerWindow = Vec2{static_cast<float>(x), static_cast<float>(y)};
  input_.pointer = ToFramebuffer(x, y);
  return true;
}

void GlfwWindow::Close() {
  if (!window_) return;
  glfwDestroyWindow(window_);
  window_ = nullptr;
  contextApi_ = {};
}

void GlfwWindow::PollEvents() {
  // Clearing is skipped once after a wait, so events heard while minimised, such as Resumed, still
  // reach the reader.
  if (!keepEvents_) {
    input_.events.clear();
    input_.typed.clear();
  }
  keepEvents_ = false;
  if (!window_) return;
  glfwPollEvents();
  RefreshSizes();
}

bool GlfwWindow::Iconified() const { return window_ && glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_TRUE; }

void GlfwWindow::WaitWhileIconified(double seconds) {
  if (!window_) return;
  // The first wait after a poll drops events that were already readable; further waits add to what
  // the earlier ones gathered.
  if (!keepEvents_) {
    input_.events.clear();
    input_.typed.clear();
  }
  keepEvents_ = true;
  // GLFW requires a finite timeout that is not negative.
  glfwWaitEventsTimeout(seconds);
}

bool GlfwWindow::Fullscreen() const { return window_ && glfwGetWindowMonitor(window_) != nullptr; }

void GlfwWindow::SetFullscreen(bool on) {
  // Asking for the current state does nothing, which also protects the saved geometry: a repeated
  // request for fullscreen would otherwise store the fullscreen size as the windowed one.
  if (!window_ || on == Fullscreen()) return;
  if (!on) {
    glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, GLFW_DONT_CARE);
    return;
  }
  // Must be read while still windowed; the way back restores exactly these four values.
  glfwGetWindowPos(window_, &windowedX_, &windowedY_);
  glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (mode == nullptr) return;  // no monitor to fill (a headless server)
  // Using the monitor's current mode avoids a change of resolution.
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void GlfwWindow::SetIcon(const std::vector<IconImage>& images) {
  if (!window_ || images.empty()) return;
  std::vector<GLFWimage> glfwImages;
  // GLFWimage only borrows the pixels, and GLFW copies them during the call. Each rgba must hold
  // size * size * 4 bytes, 1024 for a 16 pixel icon.
  for (const IconImage& i : images)
    glfwImages.push_back(GLFWimage{i.size, i.size, const_cast<unsigned char*>(i.rgba.data())});
  glfwSetWindowIcon(window_, static_cast<int>(glfwImages.size()), glfwImages.data());
  g_lastGlfwError.clear();  // Wayland has no window icons; that is no fault
}

void GlfwWindow::SwapBuffers() {
  if (window_) glfwSwapBuffers(window_);
}

void GlfwWindow::SetTitle(const std::string& title) {
  if (window_) glfwSetWindowTitle(window_, title.c_str());
}

float GlfwWindow::PixelRatio() const {
  if (input_.windowWidth <= 0) return 1.0f;
  return static_cast<float>(input_.framebufferWidth) / static_cast<float>(input_.windowWidth);
}

// Callers make sure window_ is not null.
void GlfwWindow::RefreshSizes() {
  glfwGetWindowSize(window_, &input_.windowWidth, &input_.windowHeight);
  glfwGetFramebufferSize(window_, &input_.framebufferWidth, &input_.framebufferHeight);
}

// Scales, then flips y. With a 540x960 window and a 1080x1920 framebuffer, (100, 200) becomes
// (200, 1920 - 400) = (200, 1520).
Vec2 GlfwWindow::ToFramebuffer(double x, double y) const {
  const double sx = input_.windowWidth > 0 ? static_cast<double>(input_.framebufferWidth) / input_.windowWidth : 1.0;
  const double sy = input_.windowHeight > 0 ? static_cast<double>(input_.framebufferHeight) / input_.windowHeight : 1.0;
  return Vec2{static_cast<float>(x * sx), static_cast<float>(input_.framebufferHeight - y * sy)};
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int mods) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  // GLFW's button callback carries no position, so it is asked for here.
  glfwGetCursorPos(w, &x, &y);
  self->input_.pointerWindow = Vec2{static_cast<float>(x), static_cast<float>(y)};
  self->input_.pointer = self->ToFramebuffer(x, y);
  const bool down = action == GLFW_PRESS;
  self->input_.pointerHeld = down;
  WindowEvent e;
  e.type = down ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
  e.position = self->input_.pointer;
  self->input_.events.push_back(e);
}

void GlfwWindow::OnCursorPos(GLFWwindow* w, double x, double y) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self) return;
  self->input_.pointerWindow = Vec2{static_cast<float>(x), static_cast<float>(y)};
  self->input_.pointer = self->ToFramebuffer(x, y);
  // Only a real move is news: a resting mouse must not pull the pointer
  // back from a tap fed by the built-in player or a script.
  std::vector<WindowEvent>& events = self->input_.events;
  // Only neighbouring moves merge, which keeps their order against clicks: down, move, move, up
  // becomes down, the latest move, up.
  if (!events.empty() && events.back().type == WindowEvent::Type::PointerMove) {
    events.back().position = self->input_.pointer;
    return;
  }
  WindowEvent e;
  e.type = WindowEvent::Type::PointerMove;
  e.position = self->input_.pointer;
  events.push_back(e);
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int scancode, int action, int mods) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  // Repeats are dropped, so a held key yields one KeyDown.
  if (!self || action == GLFW_REPEAT) return;
  const std::string_view name = GlfwKeyName(key);
  if (name.empty()) return;
  WindowEvent e;
  e.type = action == GLFW_PRESS ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
  e.key = name;
  e.control = (mods & GLFW_MOD_CONTROL) != 0;
  self->input_.events.push_back(e);
}

void GlfwWindow::OnClose(GLFWwindow* w) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  // Stays set across polls until a window is opened again.
  if (self) self->input_.closeRequested = true;
}

// Typed characters go to text fields, as UTF-8.
void GlfwWindow::OnChar(GLFWwindow* w, unsigned int c) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self || c > 0x10FFFF) return;
  std::string& out = self->input_.typed;
  // The code point's size picks one to four bytes, six bits in each trailing byte: U+00E9 becomes
  // C3 A9, U+20AC becomes E2 82 AC.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A minimised window is the desktop's way of going to the background.
void GlfwWindow::OnIconify(GLFWwindow* w, int iconified) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self) return;
  WindowEvent e;
  e.type = iconified ? WindowEvent::Type::Paused : WindowEvent::Type::Resumed;
  self->input_.events.push_back(e);
}

// Another window in front: the player has looked away.
void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self) return;
  WindowEvent e;
  e.type = focused ? WindowEvent::Type::FocusGained : WindowEvent::Type::FocusLost;
  self->input_.events.push_back(e);
}

std::string_view GlfwKeyName(int key) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr std::string_view kFunction[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                   "F7", "F8", "F9", "F10", "F11", "F12"};
  // GLFW numbers each of these key ranges consecutively, so the offset from the first key is the
  // table index: GLFW_KEY_C gives 2, "C".
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return kLetters[key - GLFW_KEY_A];
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return kDigits[key - GLFW_KEY_0];
  // Keypad digits share the names of the top row, so listeners cannot tell them apart.
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return kDigits[key - GLFW_KEY_KP_0];
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return kFunction[key - GLFW_KEY_F1];
  switch (key) {
    case GLFW_KEY_SPACE: return "Space";
    case GLFW_KEY_ESCAPE: return "Escape";
    case GLFW_KEY_ENTER: return "Enter";
    case GLFW_KEY_KP_ENTER: return "Enter";
    case GLFW_KEY_TAB: return "Tab";
    case GLFW_KEY_BACKSPACE: return "Backspace";
    case GLFW_KEY_DELETE: return "Delete";
    case GLFW_KEY_LEFT: return "Left";
    case GLFW_KEY_RIGHT: return "Right";
    case GLFW_KEY_UP: return "Up";
    case GLFW_KEY_DOWN: return "Down";
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT: return "Shift";
    case GLFW_KEY_LEFT_CONTROL:
    case GLFW_KEY_RIGHT_CONTROL: return "Control";
    case GLFW_KEY_LEFT_ALT:
    case GLFW_KEY_RIGHT_ALT: return "Alt";
    // The empty name makes OnKey drop the event.
    default: return {};
  }
}

}  // namespace tt
