/*
 * Caches a label's parsed markup and splits its anchor into a horizontal and a vertical alignment.
 * Parsed is the way to the drawn text, and PreferredSize measures that, so tags add no width.
 */
#include "engine/ui/text.h"

#include "engine/reflect/builder.h"

namespace tt {

const RichText& Text::Parsed() const {
  // The text field is public and can be set without SetText, so the cache compares the source
  // itself, and the richText flag with it.
  if (parsedOnce_ && parsedRich_ == richText && parsedSource_ == text) return parsed_;
  parsedSource_ = text;
  parsedRich_ = richText;
  parsedOnce_ = true;
  if (richText) {
    ParseRichText(text, parsed_);
  } else {
    parsed_.text = text;
    parsed_.spans.clear();
  }
  return parsed_;
}

Vec2 Text::PreferredSize(const GlyphMetrics& metrics) const { return MeasureText(metrics, Parsed().text, fontSize); }

// Relies on TextAnchor listing rows of three: LowerCenter is 7, 7 % 3 = 1 gives Center and 7 / 3 =
// 2 gives Bottom.
TextAlign HorizontalOf(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

TextVAlign VerticalOf(TextAnchor a) {
  switch (static_cast<int>(a) / 3) {
    case 0: return TextVAlign::Top;
    case 1: return TextVAlign::Middle;
    default: return TextVAlign::Bottom;
  }
}

void Text::Reflect(TypeBuilder<Text>& b) {
  b.Name("Text");
  b.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("coinColor", &Text::coinColor)
      .Method("SetText", &Text::SetText);
}

}  // namespace tt
