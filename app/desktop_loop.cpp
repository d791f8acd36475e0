// The desktop way to run: a real window, real sound, real frame time.
#ifdef TT_HAS_DESKTOP
#include <chrono>

#include "app/platform_loop.h"
#include "engine/audio/audio.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/platform/desktop/gl_render_device.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/platform/desktop/openal_audio_device.h"
#include "engine/platform/desktop/window_feed.h"
#include "engine/render/png.h"
#include "engine/render/render_context.h"
#include "engine/services/haptics.h"

namespace tt {

namespace {

// A long stall (a debugger, a dragged window) must not become one huge step.
constexpr float kLongestFrame = 0.1f;

class DesktopLoop final : public PlatformLoop {
 public:
  bool Open(const Options& options, std::string& why) override {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    if (!window_.Open(config, why)) return false;
    device_ = std::make_unique<GlRenderDevice>();
    if (!device_->Init(why)) return false;
    RenderContext::SetDevice(device_.get());
    Log::Info("window: " + std::to_string(window_.FramebufferWidth()) + "x" +
              std::to_string(window_.FramebufferHeight()) + " pixels, " + std::string(window_.ContextApi()) +
              " context");
    std::string whyNoSound;
    if (std::unique_ptr<AudioDevice> sound = OpenAlAudioDevice::Open(whyNoSound)) {
      Audio::SetDevice(std::move(sound));
    } else {
      Log::Info("sound: " + whyNoSound + "; playing silent");
    }
    Haptics::SetLogPulses(true);
    FitField(window_.FramebufferWidth(), window_.FramebufferHeight());
    last_ = std::chrono::steady_clock::now();
    return true;
  }

  void Close() override {
    RenderContext::SetDevice(nullptr);
    device_.reset();  // needs the context, so before the window
    window_.Close();
  }

  float NextFrameSeconds() override {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt < 0 ? 0 : (dt > kLongestFrame ? kLongestFrame : dt);
  }

  bool CloseRequested() const override { return window_.CloseRequested(); }

  void PollInput() override {
    window_.PollEvents();
    const WindowInput& in = window_.Input();
    FitField(in.framebufferWidth, in.framebufferHeight);
    FeedWindowInput(in, Vec2{static_cast<float>(fieldX_), 0.0f});
  }

  void Present() override {
    Draw();
    window_.SwapBuffers();
  }

  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    // Drawn again without a swap: the back buffer then holds this frame.
    Draw();
    int w = 0, h = 0;
    if (!device_->ReadPixels(w, h, pixels_)) {
      why = "the frame could not be read back";
      return false;
    }
    if (!WritePng(file, w, h, pixels_, true)) {
      why = "cannot write " + file.string();
      return false;
    }
    return true;
  }

 private:
  void Draw() {
    const int w = window_.FramebufferWidth(), h = window_.FramebufferHeight();
    device_->Render(composer_.Compose(Screen::FieldWidth(w, h), h, fieldX_, w));
  }

  // The game sees only the play field: a portrait part of a landscape window.
  void FitField(int surfaceWidth, int surfaceHeight) {
    const int field = Screen::FieldWidth(surfaceWidth, surfaceHeight);
    fieldX_ = (surfaceWidth - field) / 2;
    Screen::Set(field, surfaceHeight);
  }

  GlfwWindow window_;
  std::unique_ptr<GlRenderDevice> device_;
  FrameComposer composer_;
  std::vector<uint8_t> pixels_;
  std::chrono::steady_clock::time_point last_;
  int fieldX_ = 0;  // pixels from the window's left edge to the field
};

}  // namespace

std::unique_ptr<PlatformLoop> MakeDesktopLoop() { return std::make_unique<DesktopLoop>(); }
bool DesktopDisplayAvailable() { return GlfwWindow::DisplayAvailable(); }

}  // namespace tt
#endif
