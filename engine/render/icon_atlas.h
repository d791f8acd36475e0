#pragma once
// The UI's icon shapes baked once, at start-up, into cells of a distance
// atlas, so the UI draws an icon by one texture read instead of a shader
// that works every shape out at every pixel. There is no icon art on disk:
// each shape is a signed distance function here, and the bake is what the
// GPU samples.
//
// A texel holds four bytes: the fill's shade (the coin's darker rim and
// engraving; 255 elsewhere), a glint added on top (the coin's highlight), an
// unused byte, and the distance to the edge as the font atlas holds it (128
// on the edge, larger inside, kStepsPerPixel a pixel of the bake).
//
// Shapes are drawn on a square whose smaller side is -1..1 in shape units;
// a cell holds -kReach..kReach, so an outline or a soft edge has room.

#include <cstdint>
#include <vector>

#include "engine/render/render_device.h"

namespace tt {

class IconAtlas {
 public:
  static constexpr int kCell = 80;                       // texels a side
  static constexpr float kTexelsPerUnit = 30.0f;         // shape -1..1 is 60 texels
  static constexpr float kReach = kCell * 0.5f / kTexelsPerUnit;  // shape units from the centre to a cell's side
  static constexpr float kRange = 10.0f;                 // texels of distance either side of the edge
  static constexpr float kStepsPerPixel = 127.0f / kRange;

  struct Cell {
    int x = 0, y = 0;  // texels, in the atlas
    bool baked = false;
  };

  // Shapes drawn from the atlas; the rest (panels, circles, rings) are cheap
  // enough to work out per pixel and take any size and corner.
  static bool Holds(SpriteShape shape);

  // Bakes every shape the atlas holds into a `width` texels wide strip.
  void Bake(int width);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }  // RGBA, rows top first
  const Cell& Find(SpriteShape shape) const { return cells_[static_cast<size_t>(shape)]; }

  // The signed distance of a shape at p (shape units, negative inside), and
  // the coin's shade and glint there; exposed for the tests.
  static float Distance(SpriteShape shape, float x, float y);

 private:
  std::vector<Cell> cells_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace tt
