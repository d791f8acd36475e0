/*
 * Breaks UTF-8 text into lines and places glyphs on them. Measuring and layout share one
 * line-breaking pass, so equal text, size and wrap width break at the same places. Measuring just
 * keeps the widest line and the count, while layout stores the lines as byte ranges, then decodes
 * each range again to set pens and colours.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace tt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A previous of 0 means there is nothing to kern against. The sum is in ems until size turns it
// into pixels.
float AdvanceOf(const GlyphMetrics& m, char32_t previous, char32_t c, float size) {
  const float kern = previous != 0 ? m.Kerning(previous, c) : 0.0f;
  return (m.Advance(c) + kern) * size;
}

// Greedy line breaking; calls emit(begin, end, width) for each line, where
// [begin, end) are bytes of the text and width leaves out trailing spaces.
template <class Emit>
void BreakLines(const GlyphMetrics& m, std::string_view text, float size, float wrapWidth, Emit&& emit) {
  const bool wrap = wrapWidth > 0.0f;
  size_t lineBegin = 0;
  float x = 0.0f, inked = 0.0f;  // pen, and pen after the last non-space
  // The latest space where the line may be cut: breakAt is its own byte, resumeAt the byte after
  // it, and the two widths are the ink before it and the pen after it.
  size_t breakAt = std::string_view::npos, resumeAt = 0;
  float widthAtBreak = 0.0f, xAfterBreak = 0.0f;
  char32_t previous = 0;

  size_t i = 0;
  while (i < text.size()) {
    const size_t at = i;
    const char32_t c = DecodeUtf8(text, i);
    if (c == '\n') {
      emit(lineBegin, at, inked);
      lineBegin = i;
      x = inked = 0.0f;
      breakAt = std::string_view::npos;
      previous = 0;
      continue;
    }
    const float advance = AdvanceOf(m, previous, c, size);
    // The inked test keeps at least one glyph on a line, so a width narrower than a glyph still
    // moves forward.
    if (wrap && c != ' ' && x + advance > wrapWidth && inked > 0.0f) {
      if (breakAt != std::string_view::npos) {
        // Move the word that overflowed down to the next line.
        emit(lineBegin, breakAt, widthAtBreak);
        lineBegin = resumeAt;
        // Keeps what the moved word has used so far. With 10-pixel glyphs and a wrap width of 45,
        // "ab cde" overflows at d: x is 40 and xAfterBreak 30, so "ab" goes out 20 wide and x
        // becomes 10, the width of c.
        x -= xAfterBreak;
        inked -= xAfterBreak;
      } else {
        emit(lineBegin, at, inked);
        lineBegin = at;
        x = inked = 0.0f;
      }
      breakAt = std::string_view::npos;
    }
    if (c == ' ') {
      if (x > 0.0f) {
        breakAt = at;
        resumeAt = i;
        widthAtBreak = inked;
        xAfterBreak = x + advance;
      }
      x += advance;
    } else {
      x += advance;
      inked = x;
    }
    previous = c;
  }
  // Runs for empty text too, so there is at least one line; a final '\n' adds an empty one.
  emit(lineBegin, text.size(), inked);
}

}  // namespace

// The caller must keep i below text.size(), as the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra;
  char32_t c;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + extra >= text.size()) {
    ++i;
    return kReplacement;
  }  // cut short
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each further byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused.
  if (c < kMinForLength[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return c;
}

Vec2 MeasureText(const GlyphMetrics& metrics, std::string_view utf8, float pixelSize, float wrapWidth) {
  float widest = 0.0f;
  int lines = 0;
  BreakLines(metrics, utf8, pixelSize, wrapWidth, [&](size_t, size_t, float width) {
    widest = std::max(widest, width);
    ++lines;
  });
  return {widest, lines * metrics.lineHeight * pixelSize};
}

Vec2 TextLayout::Layout(const GlyphMetrics& metrics, const TextBlock& block, std::vector<PlacedGlyph>& out) {
  out.clear();
  lines_.clear();
  const float size = block.pixelSize;
  BreakLines(metrics, block.text, size, block.wrap ? block.rect.width : 0.0f,
             [&](size_t begin, size_t end, float width) {
               lines_.push_back({begin, end, width});
             });

  const float lineHeight = metrics.lineHeight * size;
  const float height = lines_.size() * lineHeight;
  float top = block.rect.yMax();
  // y grows upward and lines go down from top. A block 40 high in the middle of a rect from 0 to
  // 100 starts at 50 + 20 = 70.
  if (block.verticalAlign == TextVAlign::Middle) top = block.rect.center().y + height * 0.5f;
  if (block.verticalAlign == TextVAlign::Bottom) top = block.rect.y + height;
  // Centre the font's ink box (ascent + descent) inside each line's height.
  const float leading = (lineHeight - (metrics.ascent + metrics.descent) * size) * 0.5f;

  float widest = 0.0f;
  // Carries on across lines and does not go back, so spans must be sorted by begin.
  size_t span = 0;
  Color color = block.color;
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& line = lines_[n];
    widest = std::max(widest, line.width);
    float x = block.rect.x;
    if (block.align == TextAlign::Center) x += (block.rect.width - line.width) * 0.5f;
    if (block.align == TextAlign::Right) x += block.rect.width - line.width;
    // With the default measures at size 10, a line is 12 high and leading is 1, so the first
    // baseline lies 9 below top.
    const float baseline = top - n * lineHeight - leading - metrics.ascent * size;

    char32_t previous = 0;
    size_t i = line.begin;
    while (i < line.end) {
      const size_t at = i;
      const char32_t c = DecodeUtf8(block.text, i);
      while (span < block.spans.size() && block.spans[span].begin <= at) {
        color = block.spans[span++].color;
      }
      if (previous != 0) x += metrics.Kerning(previous, c) * size;
      const float advance = metrics.Advance(c) * size;
      if (c != ' ') out.push_back(PlacedGlyph{c, {x, baseline}, advance, color});
      x += advance;
      previous = c;
    }
  }
  return {widest, height};
}

}  // namespace tt
