#include "app/icon_art.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

struct Rgb {
  float r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
  return {float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
}

// The picture on a unit square, y down. The colours are the game's: the
// loading screen's sky, the bark, the chest's wood and gold trim, the
// classic blade's steel and red handle, the UI's navy outline.
constexpr Rgb kSkyTop = Hex(0x6cc3e8), kSkyBottom = Hex(0x2b6f8f);
constexpr Rgb kBark = Hex(0x8b5a2b), kBarkBand = Hex(0x6e4420), kCut = Hex(0xe2b77a), kRing = Hex(0xc48a4a);
constexpr Rgb kChest = Hex(0xb5652b), kLid = Hex(0xc9763a), kTrim = Hex(0xffd23f);
constexpr Rgb kSteel = Hex(0xeef3fa), kHandle = Hex(0xc23a2c), kOutline = Hex(0x1d4f7a), kShadow = Hex(0x1d4f66);

bool InRoundedSquare(float x, float y, float radius) {
  const float dx = std::max({radius - x, x - (1 - radius), 0.0f});
  const float dy = std::max({radius - y, y - (1 - radius), 0.0f});
  return dx * dx + dy * dy <= radius * radius;
}
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1;
}
bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// The blade, in its own frame: along u from the handle's end to the tip.
bool InBlade(float u, float v, float grow) {
  if (u < -grow || u > 0.36f + grow) return false;
  if (u < 0.11f) return std::abs(v) <= 0.035f + grow;                    // handle
  const float half = 0.055f * (1 - (u - 0.11f) / 0.25f) + 0.004f + grow;  // steel, narrowing to the tip
  return std::abs(v) <= half;
}

// The colour at one point, or nothing (clear) outside the icon.
bool Sample(float x, float y, bool maskable, Rgb& out) {
  if (!maskable && !InRoundedSquare(x, y, 0.2f)) return false;
  // The art sits a little smaller on a maskable icon: phones crop to a circle.
  if (maskable) {
    x = 0.5f + (x - 0.5f) / 0.8f;
    y = 0.5f + (y - 0.5f) / 0.8f;
  }
  const float t = std::clamp(y, 0.0f, 1.0f);
  out = {kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
         kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t};
  // The ground's shadow under the trunk.
  if (InEllipse(x, y, 0.5f, 0.88f, 0.26f, 0.05f)) out = kShadow;
  // The trunk: bark with two darker bands, a round foot.
  if (InBox(x, y, 0.31f, 0.43f, 0.69f, 0.86f) || InEllipse(x, y, 0.5f, 0.86f, 0.19f, 0.055f)) {
    out = kBark;
    for (float band : {0.58f, 0.73f})
      if (std::abs(y - band - 0.03f * std::cos((x - 0.5f) * 3.0f)) < 0.018f) out = kBarkBand;
  }
  // The cut at its top, with a ring.
  if (InEllipse(x, y, 0.5f, 0.43f, 0.19f, 0.06f)) {
    out = InEllipse(x, y, 0.5f, 0.43f, 0.12f, 0.036f) && !InEllipse(x, y, 0.5f, 0.43f, 0.095f, 0.027f) ? kRing : kCut;
  }
  // The chest on the cut: its lid, the gold band and the lock.
  if (InBox(x, y, 0.36f, 0.2f, 0.64f, 0.42f)) {
    out = y < 0.29f ? kLid : kChest;
    if (std::abs(y - 0.29f) < 0.012f || std::abs(x - 0.5f) < 0.02f) out = kTrim;
    if (InBox(x, y, 0.47f, 0.27f, 0.53f, 0.34f)) out = kTrim;
  }
  // The blade, in the trunk's side from the left.
  const float angle = -0.35f;
  const float ox = x - 0.08f, oy = y - 0.74f;
  const float u = ox * std::cos(angle) - oy * std::sin(angle), v = ox * std::sin(angle) + oy * std::cos(angle);
  if (InBlade(u, v, 0.018f)) out = kOutline;
  if (InBlade(u, v, 0.0f)) out = u < 0.11f ? kHandle : kSteel;
  return true;
}

}  // namespace

std::vector<uint8_t> PaintIcon(int size, bool maskable) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  constexpr int kSub = 4;  // samples a side, for smooth edges
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          Rgb c{};
          if (!Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size, maskable, c)) continue;
          r += c.r;
          g += c.g;
          b += c.b;
          a += 1;
        }
      }
      uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      if (a > 0) {
        p[0] = static_cast<uint8_t>(std::lround(255 * r / a));
        p[1] = static_cast<uint8_t>(std::lround(255 * g / a));
        p[2] = static_cast<uint8_t>(std::lround(255 * b / a));
      }
      p[3] = static_cast<uint8_t>(std::lround(255 * a / (kSub * kSub)));
    }
  }
  return rgba;
}

}  // namespace tt
