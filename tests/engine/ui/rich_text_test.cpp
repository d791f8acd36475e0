/*
 * Feeds marked-up strings to ParseRichText and checks the plain text and the colour spans it
 * returns. A span holds only where it begins, as an index into the plain text with tags removed,
 * and runs until the next one. Its base flag means a return to the label's own colour. Markup that
 * is not understood stays in the text as written.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace tt::testing {

namespace {
// FromName is dereferenced during static initialization, so the name must be one it knows.
const Color kOrange = *Color::FromName("orange");
const Color kRed = *Color::FromName("red");
}  // namespace

TEST(RichText, ColourTagsByNameAndHexBecomeSpans) {
  struct Case {
    const char* source;
    const char* plain;
    Color color;
  };
  for (const Case c : {Case{"<color=orange>New Best</color>", "New Best", kOrange},
                       Case{"<color=#FF0000>New Best</color>", "New Best", kRed},
                       Case{"<color=\"red\">New Best</color>", "New Best", kRed},
                       Case{"<color=#ff000080>New Best</color>", "New Best", kRed.WithAlpha(128 / 255.0f)}}) {
    RichText out;
    ParseRichText(c.source, out);
    EXPECT_EQ(out.text, c.plain) << c.source;
    ASSERT_EQ(out.spans.size(), 1u) << c.source;  // the closing span colours nothing
    EXPECT_EQ(out.spans[0].begin, 0u);
    EXPECT_FALSE(out.spans[0].base);
    // The last two hex digits are alpha: 80 is 128, or 128 / 255.
    EXPECT_EQ(out.spans[0].color, c.color) << c.source;
  }
}

TEST(RichText, NestedColoursReturnToTheEnclosingOneThenToTheLabelsOwn) {
  RichText out;
  ParseRichText("a<color=red>b<color=orange>c</color>d</color>e", out);
  EXPECT_EQ(out.text, "abcde");
  // Each tag starts a span at the next plain letter: red at b, orange at c, red again at d, and
  // the label's own colour at e.
  ASSERT_EQ(out.spans.size(), 4u);
  EXPECT_EQ(out.spans[0].begin, 1u);
  EXPECT_EQ(out.spans[0].color, kRed);
  EXPECT_EQ(out.spans[1].begin, 2u);
  EXPECT_EQ(out.spans[1].color, kOrange);
  EXPECT_EQ(out.spans[2].begin, 3u);
  EXPECT_EQ(out.spans[2].color, kRed);
  EXPECT_EQ(out.spans[3].begin, 4u);
  EXPECT_TRUE(out.spans[3].base);
}

TEST(RichText, TheSpriteTagIsTheInlineCoinAndLineBreaksStay) {
  RichText out;
  ParseRichText("250 <sprite=0>\n<b>Buy</b>", out);
  EXPECT_EQ(out.text, "250 " + std::string(kInlineCoin) + "\nBuy");
  // The bold tags vanish from the text without leaving a span, since spans carry colour only.
  EXPECT_TRUE(out.spans.empty());
}

TEST(RichText, BrokenTagsAreShownAsWritten) {
  // One broken case each: unknown colour, close without open, unknown sprite, missing '>',
  // unsupported tag, bare '<', empty tag and misspelt name.
  for (const char* source : {"<color=notacolour>x", "</color>x", "<sprite=3>x", "<color=red x", "<size=40>x", "a < b",
                             "<>x", "<colour=red>x"}) {
    RichText out;
    ParseRichText(source, out);
    EXPECT_EQ(out.text, source) << source;
    EXPECT_TRUE(out.spans.empty()) << source;
  }
  // A stray '<' does not swallow the good tag after it.
  RichText out;
  ParseRichText("1 < 2 <color=red>yes</color>", out);
  EXPECT_EQ(out.text, "1 < 2 yes");
  ASSERT_EQ(out.spans.size(), 1u);
  // The text before the tag, "1 < 2 ", is six characters long, with the stray '<' counted.
  EXPECT_EQ(out.spans[0].begin, 6u);
}

TEST(RichText, AColourLeftOpenRunsToTheEnd) {
  RichText out;
  ParseRichText("x<color=red>yz", out);
  EXPECT_EQ(out.text, "xyz");
  // No closing tag means no return span, so red holds for both y and z.
  ASSERT_EQ(out.spans.size(), 1u);
  EXPECT_EQ(out.spans[0].color, kRed);
}

}  // namespace tt::testing
