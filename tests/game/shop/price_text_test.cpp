// The shop's price tags and what a purchase takes.
#include "game/shop/price_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tt::testing {
namespace {

TEST(PriceText, PricesReadAsPlainDigitsNeverInExponentForm) {
  struct Case {
    float price;
    const char* text;
  };
  // Whole prices with trailing zeros are the ones %g writes as "1.5e+02".
  const Case cases[] = {
      {150.0f, "150"},       {300.0f, "300"},   {200.0f, "200"}, {1500.0f, "1500"},
      {100000.0f, "100000"}, {5.0f, "5"},       {0.0f, "0"},     {0.99f, "0.99"},
      {2.5f, "2.5"},         {150.5f, "150.5"}, {-20.0f, "-20"}, {std::numeric_limits<float>::infinity(), "0"},
      {std::nanf(""), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestDecimal(c.price), c.text) << c.price;
}

}  // namespace
}  // namespace tt::testing
