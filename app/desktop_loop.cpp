// The desktop way to run: a real window, real sound, real frame time.
#ifdef TT_HAS_DESKTOP
#include "app/gl_frame.h"
#include "app/icon_art.h"
#include "app/platform_loop.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/platform/desktop/window_feed.h"
#include "engine/services/haptics.h"

namespace tt {

namespace {

class DesktopLoop final : public PlatformLoop {
 public:
  bool Open(const Options& options, std::string& why) override {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    if (!window_.Open(config, why)) return false;
    // A driven run plays on when other windows take the focus (tests open
    // several at once); a minimised window still pauses it.
    followFocus_ = options.script.empty() && !options.autoplay;
    std::vector<GlfwWindow::IconImage> icons;
    for (int size : {16, 32, 48, 64, 128}) icons.push_back({size, PaintIcon(size)});
    window_.SetIcon(icons);
    if (options.fullscreen) window_.SetFullscreen(true);
    Log::Info("window: " + std::to_string(window_.FramebufferWidth()) + "x" +
              std::to_string(window_.FramebufferHeight()) + " pixels, " + std::string(window_.ContextApi()) +
              " context");
    if (!gl_.Open(why)) return false;
    Haptics::SetLogPulses(true);
    FitField(window_.FramebufferWidth(), window_.FramebufferHeight());
    return true;
  }

  void Close() override {
    gl_.Close();  // needs the context, so before the window
    window_.Close();
  }

  float NextFrameSeconds() override { return gl_.Step(); }

  bool CloseRequested() const override { return window_.CloseRequested(); }

  bool Hidden() const override { return window_.Iconified(); }
  // A quarter second at most: the run's own limits and a close still get
  // looked at now and then.
  void WaitHidden() override { window_.WaitWhileIconified(0.25); }

  void PollInput() override {
    window_.PollEvents();
    const WindowInput& in = window_.Input();
    ApplyWindowKeys(in, window_);
    FitField(in.framebufferWidth, in.framebufferHeight);
    FeedWindowInput(in, Vec2{}, followFocus_);
  }

  void Present() override {
    Draw();
    window_.SwapBuffers();
    gl_.Shown();
  }

  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    // Drawn again without a swap: the back buffer then holds this frame.
    Draw();
    return gl_.WritePicture(file, why);
  }

 private:
  void Draw() {
    const int w = window_.FramebufferWidth(), h = window_.FramebufferHeight();
    gl_.Draw(w, h);
  }

  // The game plays on the whole window, whatever its shape.
  void FitField(int surfaceWidth, int surfaceHeight) { Screen::Set(surfaceWidth, surfaceHeight); }

  GlfwWindow window_;
  GlFrame gl_;
  bool followFocus_ = true;
};

}  // namespace

std::unique_ptr<PlatformLoop> MakeDesktopLoop() { return std::make_unique<DesktopLoop>(); }
bool DesktopDisplayAvailable() { return GlfwWindow::DisplayAvailable(); }

}  // namespace tt
#endif
