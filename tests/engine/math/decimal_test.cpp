/*
 * Checks strict parsing of decimal text, and the shortest decimal form of a float, both as a
 * double and as text. The two directions are tied together at the end: what one writes, the other
 * must read back as the same float. Comparisons are exact, since a difference in the last bit is
 * what these functions must prevent.
 */
#include "engine/math/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tt {
namespace {

TEST(DecimalTest, ParsesWhatFromCharsWouldAndNothingMore) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0.0},       {"1.5", true, 1.5}, {"-2.25", true, -2.25}, {".5", true, 0.5},  {"1e3", true, 1000.0},
      {"2.5E-1", true, 0.25}, {"", false, 0},     {"-", false, 0},        {"+1", false, 0},   {" 1", false, 0},
      {"1 ", false, 0},       {"0x10", false, 0}, {"-0x1p3", false, 0},   {"1.5s", false, 0}, {"abc", false, 0},
      {"1e999", false, 0},    {".", false, 0},
  };
  for (const Case& c : cases) {
    // A value no row expects: after a refusal it must still be there, which shows that a failed
    // parse leaves the output untouched.
    double out = -7.0;
    EXPECT_EQ(ParseDecimal(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : -7.0) << '"' << c.text << '"';
  }
  double inf = 0;
  ASSERT_TRUE(ParseDecimal("inf", inf));  // callers decide about non-finite values
  EXPECT_TRUE(std::isinf(inf));
  float f = 0;
  // The limit follows the output type: 1e39 would fit a double but exceeds the largest float,
  // about 3.4e38.
  EXPECT_FALSE(ParseDecimal("1e39", f)) << "beyond float's range";
  EXPECT_TRUE(ParseDecimal("0.1", f));
  EXPECT_EQ(f, 0.1f);
}

TEST(DecimalTest, ShortestDecimalReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    double expected;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, 0.1, "0.1"},    {1.0f, 1.0, "1"},       {-2.5f, -2.5, "-2.5"},  {0.0f, 0.0, "0"},
      {0.99f, 0.99, "0.99"}, {1e-5f, 1e-5, "1e-05"}, {3.0e7f, 3e7, "3e+07"}, {0.3333333f, 0.3333333, "0.3333333"}};
  for (const Case& c : cases) {
    // Widening 0.1f directly gives about 0.10000000149; the shortest form gives the double 0.1
    // instead.
    EXPECT_EQ(ShortestDouble(c.value), c.expected) << c.value;
    EXPECT_EQ(ShortestDecimalText(c.value), c.text) << c.value;
  }

  // Values that need all nine digits still come back exactly.
  for (float v : {std::nextafter(1.0f, 2.0f), 16777217.0f, std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(static_cast<float>(ShortestDouble(v)), v) << v;
    float back = 0;
    // Includes the largest float and the smallest subnormal, so parsing must refuse neither end of
    // the range.
    EXPECT_TRUE(ParseDecimal(ShortestDecimalText(v), back));
    EXPECT_EQ(back, v);
  }
  EXPECT_EQ(ShortestDecimalText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ShortestDecimalText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(ShortestDecimalText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace tt
