/*
 * Checks text measuring, layout and UTF-8 decoding with a fixed advance per character, so that
 * expected positions can be worked out by hand. MeasureText gives only a size, while
 * TextLayout::Layout takes a TextBlock, fills a list of placed glyphs and returns the size as
 * well. DecodeUtf8 reads one character and moves the index past it. Y grows upwards, so later
 * lines have smaller pen.y values.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace tt {
namespace {

// 10 px text with the headless metrics: 5.5 px a character, 12 px a line.
const FixedGlyphMetrics kFixed{0.55f};

TEST(TextLayoutTest, MeasuresLinesCoinsAndWrapping) {
  // A wrap of 0 turns wrapping off, and empty text is still one line high. In the long word four
  // characters fill the 22 px exactly, so ten of them break as 4 + 4 + 2: three lines, 36 px.
  struct Case {
    std::string text;
    float wrap;
    Vec2 size;
  } cases[] = {
      {"", 0, {0, 12}},
      {"abc", 0, {16.5f, 12}},
      {"ab\nabcd", 0, {22, 24}},
      {"abc   ", 0, {16.5f, 12}},  // trailing spaces take no width
      {std::string(kInlineCoin) + " 5", 0, {(kInlineCoinAdvance + 2 * 0.55f) * 10, 12}},
      {"aaa bbb ccc", 40, {38.5f, 24}},     // "aaa bbb" / "ccc"
      {"aaa bbb ccc", 38.5f, {38.5f, 24}},  // exactly full still fits
      {"aaaaaaaaaa", 22, {22, 36}},         // a long word breaks where it overflows
      {"aa\n\nbb", 0, {11, 36}},
  };
  for (const Case& c : cases) {
    const Vec2 size = MeasureText(kFixed, c.text, 10, c.wrap);
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << '"' << c.text << "\" wrap " << c.wrap;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << '"' << c.text << "\" wrap " << c.wrap;
  }
}

TEST(TextLayoutTest, AlignsEachLineInsideTheRect) {
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
  TextBlock block;
  block.text = "ab\nabcd";
  block.pixelSize = 10;
  block.rect = {100, 200, 60, 50};
  struct Case {
    TextAlign align;
    TextVAlign vertical;
    // For the centred case "ab" is 11 px wide in a 60 px rect, so it starts at 100 + 24.5. The 24
    // px block has its top at 225 + 12 = 237, and the first baseline lies 9 px lower, at 228.
    float firstX, secondX, firstBaseline;
  } cases[] = {
      // Lines are 12 px; the 10 px ink box (ascent 8) sits 1 px below each line's top.
      {TextAlign::Left, TextVAlign::Top, 100, 100, 250 - 1 - 8},
      {TextAlign::Center, TextVAlign::Middle, 100 + (60 - 11) / 2.0f, 100 + (60 - 22) / 2.0f, 225 + 12 - 9},
      {TextAlign::Right, TextVAlign::Bottom, 160 - 11, 160 - 22, 200 + 24 - 9},
  };
  for (const Case& c : cases) {
    block.align = c.align;
    block.verticalAlign = c.vertical;
    const Vec2 size = layout.Layout(kFixed, block, glyphs);
    // The line break yields no glyph, so 2 + 4 remain and index 2 is the first glyph of the second
    // line.
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(size, (Vec2{22, 24}));
    EXPECT_NEAR(glyphs[0].pen.x, c.firstX, 1e-4f);
    EXPECT_NEAR(glyphs[2].pen.x, c.secondX, 1e-4f);
    EXPECT_NEAR(glyphs[0].pen.y, c.firstBaseline, 1e-4f);
    EXPECT_NEAR(glyphs[2].pen.y, c.firstBaseline - 12, 1e-4f);
    EXPECT_NEAR(glyphs[3].pen.x - glyphs[2].pen.x, 5.5f, 1e-4f);
  }
}

TEST(TextLayoutTest, WrappedLinesLeaveOutTheBreakingSpaceAndKeepColourSpans) {
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
  const std::string text = "New " + std::string(kInlineCoin) + "Best";
  // Spans start at byte offsets. "New " takes 4 bytes and the coin 3, so the coin begins at 4 and
  // "Best" at 7; text before the first span keeps the block's own colour.
  const TextColorSpan spans[] = {{4, Color::Yellow()}, {7, Color::Red()}};
  TextBlock block;
  block.text = text;
  block.pixelSize = 10;
  block.rect = {0, 0, 30, 100};
  block.wrap = true;
  block.align = TextAlign::Left;
  block.color = Color::White();
  block.spans = spans;
  // The coin and "Bes" take 12.5 + 16.5 = 29 px, so the "t" goes to a third line. The breaking
  // space gets no glyph, which leaves 3 + 1 + 4 = 8.
  layout.Layout(kFixed, block, glyphs);
  // "New" then coin+"Best" (12.5 + 22 = 34.5 > 30) must break again inside the word.
  ASSERT_EQ(glyphs.size(), 8u);
  EXPECT_EQ(glyphs[0].color, Color::White());
  EXPECT_TRUE(glyphs[3].IsCoin());
  EXPECT_EQ(glyphs[3].color, Color::Yellow());
  EXPECT_EQ(glyphs[4].color, Color::Red());
  EXPECT_FLOAT_EQ(glyphs[3].pen.x, 0.0f);  // the coin starts the second line
  EXPECT_LT(glyphs[3].pen.y, glyphs[0].pen.y);
  EXPECT_FLOAT_EQ(glyphs[3].advance, kInlineCoinAdvance * 10);
  for (const PlacedGlyph& g : glyphs) EXPECT_LE(g.pen.x + g.advance, 30.0f + 1e-4f);
}

TEST(TextLayoutTest, DecodesUtf8AndAlwaysMakesProgress) {
  struct Case {
    std::string bytes;
    char32_t codepoint;
    size_t consumed;
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {std::string(kInlineCoin), kInlineCoinCodepoint, 3},
      {"\xC3", 0xFFFD, 1},  // cut short
      {"\xE2\x82", 0xFFFD, 1},
      {"\xC3(", 0xFFFD, 1},         // bad continuation
      {"\xC0\xAF", 0xFFFD, 1},      // overlong '/'
      {"\xED\xA0\x80", 0xFFFD, 1},  // a surrogate
      {"\xFF", 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, i), c.codepoint) << testing::PrintToString(c.bytes);
    // Malformed input gives U+FFFD and moves on by a single byte, even where the sequence is
    // longer, so a loop over the text comes to an end and the following bytes are looked at again.
    EXPECT_EQ(i, c.consumed) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace tt
