/*
 * Makes colors from hex text, from names and from hue, saturation and value. Both text forms go
 * through packed integers that Channel splits into floats from 0 to 1, and they return no value
 * for text they do not know, so the caller chooses the fallback. The HSV conversion is plain
 * arithmetic and always gives an opaque color.
 */
#include "engine/math/color.h"

#include <cmath>
#include <cstdint>

namespace tt {

namespace {

// Packed as 0xRRGGBB without alpha; FromName adds full opacity.
struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// The names rich-text labels accept, with their web values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},     {"black", 0x000000},   {"blue", 0x0000ff},   {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x00008b}, {"fuchsia", 0xff00ff}, {"green", 0x008000},  {"grey", 0x808080},   {"lightblue", 0xadd8e6},
    {"lime", 0x00ff00},     {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},   {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Returns -1 for anything that is not a hex digit, which FromHex takes as a reason to refuse the
// whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Dividing by 255 rather than 256 makes 0xff exactly 1.
float Channel(uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  // Takes #RRGGBB or #RRGGBBAA. The length is tested first, so an empty text is refused before its
  // first character is read.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  // Six digits get an opaque alpha, so both forms share one layout: "#ff8000" becomes 0xff8000ff,
  // which is red 1, green about 0.502, blue 0 and alpha 1.
  if (text.size() == 7) value = (value << 8) | 0xff;
  return Color{Channel(value, 24), Channel(value, 16), Channel(value, 8), Channel(value, 0)};
}

std::optional<Color> Color::FromName(std::string_view name) {
  for (const NamedColor& c : kNamedColors) {
    if (EqualsIgnoreCase(c.name, name)) {
      return Color{Channel(c.rgb, 16), Channel(c.rgb, 8), Channel(c.rgb, 0), 1.0f};
    }
  }
  return std::nullopt;
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue is counted in turns and wraps, so 1.25 and -0.75 both become 0.25. Saturation and value
  // are used as given, without clamping.
  h -= std::floor(h);
  const float h6 = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 after the wrap, giving 6 here; the remainder
  // brings it back to sector 0.
  const int sector = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // p is the lowest channel, q falls and t rises across a sector. For hue 0.25 with s and v at 1,
  // h6 is 1.5, so sector 1 with f 0.5 gives (0.5, 1, 0).
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace tt
