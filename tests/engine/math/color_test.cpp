/*
 * Pins down how colours are parsed from hex text and names, and how the constants, arithmetic,
 * blending and hue conversion behave. Parsers return an empty optional on bad input instead of a
 * fallback colour. The name table is checked through the hex parser, so a fault there shows up in
 * both tests. Equality is approximate, which lets computed channels be compared directly.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <utility>

namespace tt {
namespace {

TEST(ColorTest, FromHexParsesSixAndEightDigits) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Each pair of digits is a byte divided by 255, so 80 gives 128 / 255. Six digits imply an alpha
  // of 1, and upper and lower case mix freely.
  const Case cases[] = {
      {"#ff0000", Color::Red()},
      {"#00FF00", Color::Green()},
      {"#0000ff80", {0, 0, 1, 128.0f / 255.0f}},
      {"#FFA500ff", {1, 165.0f / 255.0f, 0, 1}},
      {"#00000000", Color::Clear()},
      {"#1a2B3c", {26.0f / 255.0f, 43.0f / 255.0f, 60.0f / 255.0f, 1}},
  };
  for (const Case& c : cases) {
    const auto parsed = Color::FromHex(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

TEST(ColorTest, FromHexRejectsOtherForms) {
  // Covers a missing or different prefix, digit counts of 0, 3, 4, 5, 7 and 9, a letter past f,
  // and a space in the middle.
  for (const char* bad : {"", "#", "ff0000", "#fff", "#ffff", "#ff000", "#ff0000f", "#ff0000fff", "#ff00zz", "#ff 000",
                          "red", "0xff0000"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(ColorTest, FromNameKnowsTheRichTextNames) {
  // The name "green" is the darker #008000; the constant Color::Green() equals #00ff00, which is
  // "lime" here.
  const std::pair<const char*, const char*> names[] = {
      {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
      {"cyan", "#00ffff"},   {"darkblue", "#00008b"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
      {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
      {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
      {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
      {"white", "#ffffff"},  {"yellow", "#ffff00"},
  };
  for (const auto& [name, hex] : names) {
    const auto parsed = Color::FromName(name);
    ASSERT_TRUE(parsed.has_value()) << name;
    EXPECT_EQ(*parsed, *Color::FromHex(hex)) << name;
  }
  EXPECT_EQ(Color::FromName("Orange"), Color::FromName("orange"));
  // Only the spelling "grey" is known, a name must match in full, and hex text is not accepted as
  // a name.
  for (const char* bad : {"", "gray", "orang", "oranges", "#ffa500"}) {
    EXPECT_FALSE(Color::FromName(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(ColorTest, ConstantsAndArithmetic) {
  // This yellow is not the pure (1, 1, 0) that the hue wheel gives at one sixth.
  EXPECT_EQ(Color::Yellow(), (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
  EXPECT_EQ(Color::Grey(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_EQ(Color{}.a, 1.0f);
  EXPECT_EQ(Color::White() * (Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
  // Scaling and adding treat alpha like the other channels and don't clamp: two opaque colours add
  // up to an alpha of 2.
  EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Color::Red() + Color::Green(), (Color{1, 1, 0, 2}));
  EXPECT_EQ(Color::Red(), (Color{1.000001f, 0, 0, 1}));  // approximate
  EXPECT_NE(Color::Red(), (Color{1, 0, 0, 0.99f}));
  EXPECT_EQ(Color::Red().WithAlpha(0.25f), (Color{1, 0, 0, 0.25f}));
}

TEST(ColorTest, LerpClampsAndUnclampedExtrapolates) {
  const Color a = Color::Black(), b = Color::White();
  EXPECT_EQ(Color::Lerp(a, b, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Color::Lerp(a, b, -1.0f), a);
  // Black to white at 2 gives 0 + 2 * (1 - 0) = 2 per colour channel; alpha is 1 at both ends and
  // stays there.
  EXPECT_EQ(Color::LerpUnclamped(a, b, 2.0f), (Color{2, 2, 2, 1}));
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), (Color{0.5f, 0, 0, 0.5f}));
}

TEST(ColorTest, HsvWheel) {
  EXPECT_EQ(Color::HSVToRGB(0, 1, 1), Color::Red());
  EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::Green());
  EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 1), Color::Blue());
  EXPECT_EQ(Color::HSVToRGB(1.0f / 6.0f, 1, 1), (Color{1, 1, 0, 1}));
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red());  // hue wraps
  // With zero saturation the hue has no effect and all three channels equal the value.
  EXPECT_EQ(Color::HSVToRGB(0.4f, 0, 0.5f), Color::Grey());
}

}  // namespace
}  // namespace tt
