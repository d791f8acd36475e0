#pragma once
// Turns the live UI into draw commands: every active root canvas in sorting
// order, each graphic back to front, appended to a frame's UI list in the
// frame's pixels. Labels are parsed only when their text changes, and the
// buffers here keep their capacity, so a steady UI draws without allocating.
#include <vector>

#include "engine/render/render_device.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_tree.h"

namespace tt {

class Image;
class ModelIcon;
class Text;

class UiRenderer {
 public:
  void Append(FrameDesc& frame);

 private:
  void AddImage(FrameDesc& frame, const Image& image, const UiNode& node, float pixels);
  void AddText(FrameDesc& frame, const Text& text, const UiNode& node, float pixels);
  void AddModel(FrameDesc& frame, const ModelIcon& icon, const UiNode& node, float pixels);

  std::vector<TextColorSpan> spans_;
};

}  // namespace tt
