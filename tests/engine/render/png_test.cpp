#include "engine/render/png.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/temp_folder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace tt {
namespace {

class PngTest : public testing::Test {
 protected:
  TempFolder dir_{"png"};
};

// Two rows of two pixels: the bottom row red and green, the top row blue and white.
const std::vector<uint8_t> kBottomFirst = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

TEST_F(PngTest, WritesRowsInTheOrderAsked) {
  for (bool flip : {true, false}) {
    const auto path = dir_ / (flip ? "flipped.png" : "plain.png");
    ASSERT_TRUE(WritePng(path, 2, 2, kBottomFirst, flip));
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // The file's first row is the top of the picture.
    const size_t topRow = flip ? 8 : 0;
    const std::vector<uint8_t> top(kBottomFirst.begin() + topRow, kBottomFirst.begin() + topRow + 8);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), top);
    stbi_image_free(pixels);
  }
}

TEST_F(PngTest, RefusesBadInputWithoutWriting) {
  EXPECT_FALSE(WritePng(dir_ / "a.png", 0, 2, kBottomFirst, false));
  EXPECT_FALSE(WritePng(dir_ / "b.png", 3, 2, kBottomFirst, false));  // buffer too short
  EXPECT_FALSE(WritePng(dir_ / "missing" / "c.png", 2, 2, kBottomFirst, false));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "b.png"));
}

}  // namespace
}  // namespace tt
