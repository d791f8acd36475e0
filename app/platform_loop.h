#pragma once
// The two ways the game runs: headless (no window, no sound, frames of
// exactly 1/60 s) and desktop (a GLFW window with OpenGL ES 2 and OpenAL, real
// frame time). Both compose the same frame description each frame; only the
// device it goes to differs.
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_renderer.h"

namespace tt {

// Builds the frame of the running scene: the 3D scene, then the UI on top.
class FrameComposer {
 public:
  FrameComposer() { frame_.Reserve(); }
  // A frame of `width` x `height`; on a wider surface it sits at `offsetX`.
  const FrameDesc& Compose(int width, int height, int offsetX = 0, int surfaceWidth = 0);

 private:
  FrameDesc frame_;
  UiRenderer ui_;
};

class PlatformLoop {
 public:
  virtual ~PlatformLoop() = default;
  // Opens what the loop needs (window, devices). False with a reason.
  virtual bool Open(const Options& options, std::string& why) = 0;
  virtual void Close() {}
  // False while the loop still waits for something before it can show a
  // frame (a browser starting its GPU side); the game holds its frames
  // meanwhile. A reason in `why` when it never will.
  virtual bool Ready(std::string& why) {
    (void)why;
    return true;
  }
  // True while the game is out of sight (a minimised window): no frame
  // runs, so nothing advances, until it shows again. WaitHidden sleeps
  // until the window system has news.
  virtual bool Hidden() const { return false; }
  virtual void WaitHidden() {}
  virtual float NextFrameSeconds() = 0;
  virtual bool CloseRequested() const { return false; }
  virtual void PollInput() {}
  virtual void Present() = 0;
  // A PNG of the current frame.
  virtual bool Screenshot(const std::filesystem::path& file, std::string& why) = 0;
};

std::unique_ptr<PlatformLoop> MakeHeadlessLoop();
// Null when this build has no desktop backend.
std::unique_ptr<PlatformLoop> MakeDesktopLoop();
bool DesktopDisplayAvailable();

}  // namespace tt
