// Every label's outline fits inside the reach of the font's distance field.
// A wider outline fills the glyph's whole quad: a box behind every letter
// (the skin shop's SELECT labels and the menu's captions showed them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tt::testing {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// tools/bake_font bakes 48 px per em with 8 px of distance around each
// glyph, so an outline reaches at most 8/48 em. Half a pixel more is the
// soft edge, and on the 540 x 960 screen a canvas unit is half a pixel.
constexpr float kReachPerEm = 8.0f / 48.0f;
constexpr float kSoftEdgeUnits = 1.0f;
constexpr float kDefaultFontSize = 48.0f;  // Text's own, when a file gives none

void CheckTexts(const json& node, const std::string& file, const std::string& path, int& texts) {
  if (node.is_array()) {
    for (const json& item : node) CheckTexts(item, file, path, texts);
    return;
  }
  if (!node.is_object()) return;
  const std::string here =
      node.contains("name") && node["name"].is_string() ? path + "/" + node["name"].get<std::string>() : path;
  if (node.value("type", std::string()) == "Text") {
    ++texts;
    const float size = node.value("fontSize", kDefaultFontSize), outline = node.value("outlineWidth", 0.0f);
    if (outline > 0.0f) {
      EXPECT_LE(outline, size * kReachPerEm - kSoftEdgeUnits)
          << file << " " << here << ": a " << size << " pt label carries an outline of at most "
          << size * kReachPerEm - kSoftEdgeUnits;
    }
  }
  for (const auto& [key, value] : node.items()) CheckTexts(value, file, here, texts);
}

TEST(TextOutline, EveryLabelsOutlineFitsInsideTheFontsDistanceField) {
  int texts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(TT_TEST_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json file = json::parse(in, nullptr, false);
    ASSERT_FALSE(file.is_discarded()) << entry.path();
    CheckTexts(file, fs::relative(entry.path(), TT_TEST_ASSETS).string(), "", texts);
  }
  EXPECT_GT(texts, 0) << "no labels found under " << TT_TEST_ASSETS;
}

}  // namespace
}  // namespace tt::testing
