#pragma once
// Rich-text markup of labels: <color=orange>..</color> (a colour name or
// #rrggbb / #rrggbbaa, quotes allowed), nesting; <sprite=0>, the inline coin
// icon; <b> and <i> are accepted and dropped (the UI font has one weight).
// Anything else that looks like a tag, and a </color> with nothing open, is
// shown as written. A colour left open runs to the end of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace tt {

// From byte `begin` of the plain text on: `color`, or the label's own colour
// when `base` is set (so the label's colour can change without a re-parse).
struct RichSpan {
  uint32_t begin = 0;
  Color color = Color::White();
  bool base = false;
};

struct RichText {
  std::string text;  // markup removed; coin icons as kInlineCoin
  std::vector<RichSpan> spans;
};

// Fills `out`, reusing its buffers.
void ParseRichText(std::string_view source, RichText& out);

}  // namespace tt
