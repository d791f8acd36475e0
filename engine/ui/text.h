#pragma once
// A label: one run of text inside its RectTransform, with rich-text colour
// tags and the inline coin icon (see rich_text.h), line breaks at "\n",
// optional word wrap and an outline. The markup is parsed again only when
// the text changes.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace tt {

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 48.0f;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;  // break lines at spaces to fit the rect's width
  bool richText = true;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // canvas units
  Color coinColor{1.0f, 0.8f, 0.15f, 1.0f};

  Text() { raycastTarget = false; }

  void SetText(const std::string& value) { text = value; }
  // The text as drawn, markup removed.
  const RichText& Parsed() const;
  // The unwrapped size of the text in canvas units.
  Vec2 PreferredSize(const GlyphMetrics& metrics) const;

  static void Reflect(TypeBuilder<Text>& b);

 private:
  mutable RichText parsed_;
  mutable std::string parsedSource_;
  mutable bool parsedRich_ = false;
  mutable bool parsedOnce_ = false;
};

TextAlign HorizontalOf(TextAnchor a);
TextVAlign VerticalOf(TextAnchor a);

}  // namespace tt

TT_ENUM_NAMES(tt::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")
