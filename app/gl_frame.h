#pragma once
// What the desktop window and the browser page do alike once they have a GL
// context current: the GLES2 device and the sound, the frame clock, drawing
// the composed frame, and reading it back for a screenshot. Each loop keeps
// only what differs: its window or canvas, its input and its presenting.
#if defined(TT_HAS_DESKTOP) || defined(TT_HAS_WEB)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform_loop.h"
#include "engine/platform/desktop/gl_render_device.h"

namespace tt {

class GlFrame {
 public:
  // A stall (a debugger, a dragged window, a tab in the background) must not
  // become one huge step.
  static constexpr float kLongestFrame = 0.1f;

  // The device on the current context. False with a reason when it fails.
  bool Open(std::string& why);
  // Before the context goes.
  void Close();

  // Seconds since the last call (or since Open), at most kLongestFrame.
  float Step();

  // The frame, `width` x `height`, at `offsetX` on a surface `surfaceWidth`
  // wide (0: as wide as the frame).
  void Draw(int width, int height, int offsetX = 0, int surfaceWidth = 0);
  // After the first frame reached the screen: logs how long after launch.
  // The next Step opens the sound (silent, with a log line, where there is
  // none).
  void Shown();
  // A PNG of what the last Draw left in the back buffer.
  bool WritePicture(const std::filesystem::path& file, std::string& why);

 private:
  void OpenSound();

  std::unique_ptr<GlRenderDevice> device_;
  FrameComposer composer_;
  std::vector<uint8_t> pixels_;
  double last_ = 0;  // milliseconds since launch
  bool shown_ = false;
  bool soundOpened_ = false;
};

}  // namespace tt
#endif
