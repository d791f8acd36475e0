#include "app/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/platform/desktop/gl_render_device.h"
#include "engine/platform/desktop/openal_audio_device.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_storage.h"
#include "engine/prefs/prefs.h"
#include "engine/render/png.h"
#include "engine/render/render_context.h"

namespace tt {
namespace {

// A tab in the background gets no frames; coming back must not be one huge step.
constexpr float kLongestFrame = 0.1f;

class WebLoop final : public PlatformLoop {
 public:
  bool Open(const Options& options, std::string& why) override {
    if (!page_.Open(why)) return false;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    context_ = emscripten_webgl_create_context(WebPage::kCanvas, &attributes);
    if (context_ <= 0) {
      why = "this browser has no WebGL";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    device_ = std::make_unique<GlRenderDevice>();
    if (!device_->Init(why)) return false;
    RenderContext::SetDevice(device_.get());
    // The browser keeps the sound suspended until the first tap; the page
    // resumes it then. Until then voices play into a silent context.
    std::string whyNoSound;
    if (std::unique_ptr<AudioDevice> sound = OpenAlAudioDevice::Open(whyNoSound)) {
      Audio::SetDevice(std::move(sound));
    } else {
      Log::Info("sound: " + whyNoSound + "; playing silent");
    }
    page_.onVisibility = [](bool hidden) {
      Application::NotifyPause(hidden);
      // A hidden tab may be closed without another frame: save now.
      if (hidden) {
        Prefs::Save();
        WebStorage::Sync();
      }
    };
    Log::Info("canvas: " + std::to_string(page_.Width()) + "x" + std::to_string(page_.Height()) + " pixels, WebGL 1");
    last_ = emscripten_get_now();
    return true;
  }

  void Close() override {
    page_.Close();
    RenderContext::SetDevice(nullptr);
    device_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    context_ = 0;
  }

  float NextFrameSeconds() override {
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - last_) / 1000.0);
    last_ = now;
    return dt < 0 ? 0 : (dt > kLongestFrame ? kLongestFrame : dt);
  }

  void PollInput() override { page_.Poll(); }

  void Present() override {
    device_->Render(composer_.Compose(page_.Width(), page_.Height()));
    // The saves reach the browser's storage after every write of the file.
    const bool dirty = Prefs::IsDirty();
    if (wasDirty_ && !dirty) WebStorage::Sync();
    wasDirty_ = dirty;
  }

  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    device_->Render(composer_.Compose(page_.Width(), page_.Height()));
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
  WebPage page_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlRenderDevice> device_;
  FrameComposer composer_;
  std::vector<uint8_t> pixels_;
  double last_ = 0;
  bool wasDirty_ = false;
};

}  // namespace

std::unique_ptr<PlatformLoop> MakeWebLoop() { return std::make_unique<WebLoop>(); }

}  // namespace tt
