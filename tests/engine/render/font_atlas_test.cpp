/*
 * Checks that a font atlas written to disk and read back behaves like the one it was baked from,
 * and that damaged files are refused with a usable message. Setup bakes a handful of characters
 * and saves them to a scratch directory that teardown removes. One test compares the reloaded
 * atlas with the baked one; the other overwrites the same file with broken bytes and tries to load
 * each variant.
 */
#include "engine/render/font_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tt {
namespace {

namespace fs = std::filesystem;

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("tt_font_atlas_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::string error;
    // Seven characters are asked for, 0xE9 being the accented e looked up later. A failed
    // assertion here skips the test body.
    ASSERT_TRUE(baked_.Load(TT_TEST_UI_FONT, error, 32.0f, 6, {'A', 'V', 'W', 'a', '1', ' ', 0xE9})) << error;
    file_ = dir_ / "ui.atlas";
    ASSERT_TRUE(baked_.SaveBaked(file_, error)) << error;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<char> Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::vector<char>& bytes) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir_, file_;
  FontAtlas baked_;
};

TEST_F(FontAtlasTest, TheBakedFileDrawsAndMeasuresLikeTheBake) {
  FontAtlas loaded;
  std::string error;
  ASSERT_TRUE(loaded.LoadBaked(file_, error)) << error;
  EXPECT_EQ(loaded.Width(), baked_.Width());
  EXPECT_EQ(loaded.Height(), baked_.Height());
  EXPECT_EQ(loaded.Pixels(), baked_.Pixels());
  EXPECT_EQ(loaded.GlyphCount(), baked_.GlyphCount());
  EXPECT_EQ(loaded.GlyphCount(), 8u) << "the seven asked for and '?' for what is missing";
  EXPECT_FLOAT_EQ(loaded.DistanceScale(), baked_.DistanceScale());
  EXPECT_FLOAT_EQ(loaded.lineHeight, baked_.lineHeight);
  for (char32_t c : {U'A', U'a', U'1', U' ', U'\u00e9', U'?'}) {
    EXPECT_FLOAT_EQ(loaded.Advance(c), baked_.Advance(c)) << static_cast<int>(c);
    EXPECT_FLOAT_EQ(loaded.Find(c).u1, baked_.Find(c).u1) << static_cast<int>(c);
  }
  // A pair the font kerns survives the file; a character that was not baked
  // draws as '?'.
  EXPECT_LT(baked_.Kerning('A', 'V'), 0.0f);
  EXPECT_FLOAT_EQ(loaded.Kerning('A', 'V'), baked_.Kerning('A', 'V'));
  EXPECT_EQ(loaded.Kerning('a', '1'), 0.0f);
  EXPECT_FLOAT_EQ(loaded.Find('Z').advance, loaded.Find('?').advance);
}

TEST_F(FontAtlasTest, ABrokenAtlasIsOneLineNamingTheFileAndLoadsNothing) {
  const std::vector<char> good = Bytes();
  // Patches a copy of the good file in place, keeping its length; the patch must fit between the
  // offset and the end.
  auto with = [&](size_t at, std::vector<char> bytes) {
    std::vector<char> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<char> bytes;
    const char* says;
  };
  // Numbers in the header are little-endian. {9, 0, 0, 0} at offset 4 reads as version 9, {0, 0,
  // 1, 0} at offset 8 as a width of 65536, and {ff, ff, 0, 0} at offset 36 as 65535 glyphs. The
  // last case loses 10 bytes from the pixels at the end.
  const Case cases[] = {
      {"empty", {}, "no TTFA mark"},
      {"another file", std::vector<char>(good.size(), 'x'), "no TTFA mark"},
      {"newer version", with(4, {9, 0, 0, 0}), "version 9"},
      {"huge width", with(8, {0, 0, 1, 0}), "outside 1..4096"},
      {"glyph count past the end", with(36, {char(0xff), char(0xff), 0, 0}), "runs past the end"},
      {"cut short", std::vector<char>(good.begin(), good.end() - 10), "bytes of pixels"},
  };
  for (const Case& c : cases) {
    Write(c.bytes);
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.LoadBaked(file_, error)) << c.name;
    EXPECT_NE(error.find(file_.string()), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    // A refused file must leave no glyphs from a partial read.
    EXPECT_EQ(atlas.GlyphCount(), 0u) << c.name;
  }
  FontAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.LoadBaked(dir_ / "missing.atlas", error));
  EXPECT_NE(error.find("missing.atlas"), std::string::npos) << error;
}

}  // namespace
}  // namespace tt
