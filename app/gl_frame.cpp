#include "app/gl_frame.h"

#include "app/install_paths.h"

#if defined(TT_HAS_DESKTOP) || defined(TT_HAS_WEB)
#include <chrono>

#include "engine/audio/audio.h"
#include "engine/log/log.h"
#include "engine/platform/desktop/openal_audio_device.h"
#include "engine/render/png.h"
#include "engine/render/render_context.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace tt {
namespace {

#ifdef __EMSCRIPTEN__
// The page's clock starts when the page opens.
double MsSinceLaunch() { return emscripten_get_now(); }
#else
// Set while the program starts, before main.
const std::chrono::steady_clock::time_point launch = std::chrono::steady_clock::now();
double MsSinceLaunch() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
}
#endif

}  // namespace

bool GlFrame::Open(std::string& why) {
  device_ = std::make_unique<GlRenderDevice>();
  // An installed game's atlas sits with its assets.
  const std::filesystem::path installed = InstalledDataDir();
  const std::filesystem::path atlas =
      installed.empty() ? GlRenderDevice::DefaultFontAtlas() : installed / "ui_font.atlas";
  if (!device_->Init(why, atlas)) return false;
  RenderContext::SetDevice(device_.get());
  last_ = MsSinceLaunch();
  return true;
}

void GlFrame::Close() {
  RenderContext::SetDevice(nullptr);
  device_.reset();
}

float GlFrame::Step() {
  // Opening the sound (a browser's AudioContext, OpenAL's device probe)
  // takes tens of milliseconds that the first picture need not wait for: the
  // first frame makes no sound, and the clips loaded so far move over.
  if (shown_ && !soundOpened_) OpenSound();
  const double now = MsSinceLaunch();
  const double dt = (now - last_) / 1000.0;
  last_ = now;
  return dt < 0 ? 0.0f : (dt > kLongestFrame ? kLongestFrame : static_cast<float>(dt));
}

void GlFrame::Draw(int width, int height, int offsetX, int surfaceWidth) {
  if (device_) device_->Render(composer_.Compose(width, height, offsetX, surfaceWidth));
}

void GlFrame::Shown() {
  if (shown_) return;
  shown_ = true;
  Log::Info("first frame " + std::to_string(static_cast<long>(MsSinceLaunch())) + " ms after launch");
}

void GlFrame::OpenSound() {
  soundOpened_ = true;
  std::string whyNoSound;
  if (std::unique_ptr<AudioDevice> sound = OpenAlAudioDevice::Open(whyNoSound)) {
    Audio::SetDevice(std::move(sound));
  } else {
    Log::Info("sound: " + whyNoSound + "; playing silent");
  }
}

bool GlFrame::WritePicture(const std::filesystem::path& file, std::string& why) {
  int w = 0, h = 0;
  if (!device_ || !device_->ReadPixels(w, h, pixels_)) {
    why = "the frame could not be read back";
    return false;
  }
  if (!WritePng(file, w, h, pixels_, true, &why)) return false;
  return true;
}

}  // namespace tt
#endif
