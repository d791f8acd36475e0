#include "app/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "app/gl_frame.h"
#include "engine/core/application.h"
#include "engine/log/log.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_storage.h"
#include "engine/prefs/prefs.h"
#include "engine/render/resolution_scale.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/haptics.h"

namespace tt {
namespace {

// The log and the analytics journal reach the browser's storage this often
// while they grow; the saves go at once, and everything when the page hides.
constexpr double kJournalSyncMs = 5000;

// The lowest pixel ratio the render scale may draw at.
constexpr double kSharpRatio = 1.5;

// A pulse on the phone's motor, where the browser has one (not Safari).
// Short: a hit several times a second must not blur into one buzz.
void Vibrate(std::string_view pulse) {
  const int kind = pulse == "light" ? 0 : pulse == "medium" ? 1 : pulse == "peek" ? 2 : pulse == "pop" ? 3 : 4;
  EM_ASM(
      {
        if (navigator.vibrate) navigator.vibrate([ [10], [20], [6], [30], [ 20, 60, 30 ] ][$0]);
      },
      kind);
}

// Analytics lines in the console, beside the log (which reaches it as
// standard error); page.js notes that the journal grew.
void EchoAnalytics(std::string_view line) {
  EM_ASM(
      {
        if (Module["ttJournal"]) Module["ttJournal"]("analytics " + UTF8ToString($0, $1));
      },
      line.data(), static_cast<int>(line.size()));
}

// True once since the log or the journal last grew (page.js keeps the flag).
bool TakeJournalWritten() {
  return EM_ASM_INT({
           var wrote = !!Module["ttJournalWritten"];
           Module["ttJournalWritten"] = false;
           return wrote ? 1 : 0;
         }) != 0;
}

class WebLoop final : public PlatformLoop {
 public:
  // The page and its input now; the WebGL context once page.js says the
  // browser's GPU side is up (Ready), so that the data loads meanwhile.
  bool Open(const Options& options, std::string& why) override {
    if (!page_.Open(why)) return false;
    // As on the desktop: a run the built-in player drives plays on unfocused.
    followFocus_ = options.script.empty() && !options.autoplay;
    page_.onVisibility = [](bool hidden) {
      Application::NotifyPause(hidden);
      // A hidden tab may be closed without another frame: save now.
      if (hidden) {
        Prefs::Save();
        WebStorage::Sync();
      }
    };
    page_.onFocus = [this](bool focused) {
      if (followFocus_) Application::NotifyFocus(focused);
    };
    Haptics::SetMotor(Vibrate);
    AnalyticsSdk::SetEcho(EchoAnalytics);
    lastSync_ = emscripten_get_now();
    // Text stays sharp at one and a half device pixels a CSS pixel.
    scale_.SetFloor(std::min(1.0, kSharpRatio / WebPage::DeviceRatio()));
    return true;
  }

  bool Ready(std::string& why) override {
    if (context_ > 0) return true;
    // 0 while it starts, 1 with WebGL, 2 without.
    const int gpu = EM_ASM_INT({ return Module["ttGpuState"] | 0; });
    if (gpu == 0) return false;
    if (gpu == 2) {
      why = "this browser has no WebGL";
      return false;
    }
    return OpenContext(why);
  }

  void Close() override {
    Haptics::SetMotor(nullptr);
    AnalyticsSdk::SetEcho(nullptr);
    page_.Close();
    gl_.Close();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    context_ = 0;
  }

  float NextFrameSeconds() override { return gl_.Step(); }

  void PollInput() override { page_.Poll(); }

  void Present() override {
    gl_.Draw(page_.Width(), page_.Height());
    gl_.Shown();  // the browser shows what the frame drew when it returns
    // Frames that run long draw the next ones on fewer pixels.
    const double shown = emscripten_get_now();
    if (lastShown_ > 0 && scale_.Frame(shown - lastShown_)) {
      page_.SetRenderScale(scale_.Scale());
      Log::Info("render scale " + std::to_string(scale_.Scale()).substr(0, 4) + " of the pixel ratio");
    }
    lastShown_ = shown;
    // The saves reach the browser's storage after every write of the file.
    const bool dirty = Prefs::IsDirty();
    const double now = emscripten_get_now();
    if ((wasDirty_ && !dirty) || (now - lastSync_ >= kJournalSyncMs && TakeJournalWritten())) {
      WebStorage::Sync();
      lastSync_ = now;
    }
    wasDirty_ = dirty;
  }

  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    gl_.Draw(page_.Width(), page_.Height());
    return gl_.WritePicture(file, why);
  }

 private:
  bool OpenContext(std::string& why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.alpha = false;
    // A software renderer (SwiftShader, llvmpipe) pays for every sample of
    // multisampling and halves the frame rate; a phone's GPU does not.
    attributes.antialias = EM_ASM_INT({ return Module["ttSoftwareGL"] ? 0 : 1; }) != 0;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    // The renderer is plain GLES 2; switching every extension on costs tens
    // of milliseconds of start-up for nothing.
    attributes.enableExtensionsByDefault = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(WebPage::kCanvas, &attributes);
    if (context <= 0) {
      why = "this browser has no WebGL";
      return false;
    }
    emscripten_webgl_make_context_current(context);
    if (!gl_.Open(why)) {
      emscripten_webgl_destroy_context(context);
      return false;
    }
    context_ = context;
    Log::Info("canvas: " + std::to_string(page_.Width()) + "x" + std::to_string(page_.Height()) + " pixels, WebGL 1" +
              (attributes.antialias ? "" : " (software: no multisampling)"));
    return true;
  }

  WebPage page_;
  bool followFocus_ = true;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  GlFrame gl_;
  ResolutionScale scale_;
  double lastShown_ = 0;
  double lastSync_ = 0;
  bool wasDirty_ = false;
};

}  // namespace

std::unique_ptr<PlatformLoop> MakeWebLoop() { return std::make_unique<WebLoop>(); }

}  // namespace tt
