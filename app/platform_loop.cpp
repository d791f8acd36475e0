/*
 * Builds each frame's description from the active scene and the UI, and supplies the loop that
 * runs without a window. That loop composes at the Screen size set in its Open and hands the frame
 * to a null device, so composing still runs in full.
 */
#include "app/platform_loop.h"

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/math/time.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/scene_renderer.h"

namespace tt {

const FrameDesc& FrameComposer::Compose(int width, int height, int offsetX, int surfaceWidth) {
  // Must come first: the margin colour below is derived from the sky in this frame. The reference
  // returned is to the member, so the next Compose overwrites it.
  BuildFrame(SceneManager::Active(), frame_, width, height);
  frame_.viewportX = offsetX;
  frame_.surfaceWidth = surfaceWidth;
  // The margins are the sky's own colour in the shade.
  frame_.marginColor = Color::Lerp(frame_.sky.top, Color::Black(), 0.45f).WithAlpha(1.0f);
  ui_.Append(frame_);
  return frame_;
}

namespace {

class HeadlessLoop final : public PlatformLoop {
 public:
  bool Open(const Options& options, std::string&) override {
    Screen::Set(options.width, options.height);
    RenderContext::SetDevice(&device_);
    return true;
  }
  // The context holds a pointer to this loop's own device, so it is cleared before the loop goes.
  void Close() override { RenderContext::SetDevice(nullptr); }
  float NextFrameSeconds() override { return Time::kHeadlessFrame; }
  void Present() override { device_.Render(composer_.Compose(Screen::width(), Screen::height())); }
  bool Screenshot(const std::filesystem::path&, std::string& why) override {
    why = "no picture to take without a window (run without --headless, e.g. under xvfb-run)";
    return false;
  }

 private:
  NullRenderDevice device_;
  FrameComposer composer_;
};

}  // namespace

std::unique_ptr<PlatformLoop> MakeHeadlessLoop() { return std::make_unique<HeadlessLoop>(); }

#ifndef TT_HAS_DESKTOP
std::unique_ptr<PlatformLoop> MakeDesktopLoop() { return nullptr; }
bool DesktopDisplayAvailable() { return false; }
#endif

}  // namespace tt
