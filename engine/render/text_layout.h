#pragma once
// Text layout shared by every render device, so that measuring a label and
// drawing it always agree: UTF-8 in, pen positions out, with line breaks,
// alignment, colour spans and inline coin icons.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace tt {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// A private-use code point marks where a coin icon sits in a line of text
// (rich text turns its coin sprite tag into this).
inline constexpr char32_t kInlineCoinCodepoint = 0xE000;
inline constexpr std::string_view kInlineCoin = "\xEE\x80\x80";
inline constexpr float kInlineCoinAdvance = 1.25f;  // ems: the icon and room for its outline
inline constexpr float kInlineCoinSize = 0.95f;     // ems, the icon's diameter
inline constexpr float kInlineCoinRise = 0.34f;     // ems from the baseline to its centre

// Colour from byte `begin` of a run's text up to the next span.
struct TextColorSpan {
  uint32_t begin = 0;
  Color color = Color::White();
};

// Font measures in ems: multiply by the pixel size.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t codepoint) const = 0;
  virtual float Kerning(char32_t left, char32_t right) const { return 0.0f; }

  float ascent = 0.8f;   // baseline to the top of the line
  float descent = 0.2f;  // baseline to the bottom, positive
  float lineHeight = 1.2f;
};

// Every character the same width: deterministic layout without a font.
class FixedGlyphMetrics final : public GlyphMetrics {
 public:
  explicit FixedGlyphMetrics(float advance) : advance_(advance) {}
  float Advance(char32_t codepoint) const override {
    return codepoint == kInlineCoinCodepoint ? kInlineCoinAdvance : advance_;
  }

 private:
  float advance_;
};

// Decodes the code point at `i` and moves `i` past it; malformed bytes come
// out as U+FFFD one byte at a time, so decoding always makes progress.
char32_t DecodeUtf8(std::string_view text, size_t& i);

struct TextBlock {
  std::string_view text;
  float pixelSize = 32.0f;
  Rect rect;
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Middle;
  bool wrap = false;
  Color color = Color::White();
  std::span<const TextColorSpan> spans;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  Vec2 pen;              // left end of the glyph on its baseline, pixels
  float advance = 0.0f;  // pixels
  Color color;
  bool IsCoin() const { return codepoint == kInlineCoinCodepoint; }
};

// Width of the widest line by (lines x line height). Lines break at '\n' and,
// with a positive wrap width, at the last space that keeps a line inside it
// (a word longer than the width is broken where it overflows).
Vec2 MeasureText(const GlyphMetrics& metrics, std::string_view utf8, float pixelSize, float wrapWidth = 0.0f);

// Keeps its line buffer between calls, so laying out every frame does not allocate.
class TextLayout {
 public:
  // Replaces `out` with the visible glyphs (spaces and breaks are left out);
  // returns the block's size as MeasureText would.
  Vec2 Layout(const GlyphMetrics& metrics, const TextBlock& block, std::vector<PlacedGlyph>& out);

 private:
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines_;
};

}  // namespace tt
