// Bakes the UI font into the atlas file the game loads, at build time:
//   bake_font FONT.ttf OUT.atlas [TEXT_FILE ...]
// The atlas holds printable ASCII and every other character that appears in
// the text files (the game's data and sources), so the page ships only the
// glyphs the game can show.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"

namespace {

// Code points of well-formed multi-byte UTF-8 sequences; anything else is
// skipped, since a source file's stray byte is nothing a label shows.
void CollectNonAscii(const std::string& text, std::set<char32_t>& out) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> (extra + 1));
    bool ok = true;
    for (int k = 1; k <= extra && ok; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      ++i;
      continue;
    }
    // Private-use code points are markers (the inline coin), not glyphs.
    const bool privateUse = c >= 0xE000 && c <= 0xF8FF;
    if (c >= 0xA0 && c <= 0x10FFFF && !privateUse) out.insert(c);
    i += extra + 1;
  }
}

}  // namespace

constexpr float kBakeSize = 32.0f;
constexpr int kPadding = 6;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bake_font FONT.ttf OUT.atlas [TEXT_FILE ...]\n");
    return 2;
  }
  std::set<char32_t> wanted;
  for (char32_t c = 32; c < 127; ++c) wanted.insert(c);
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "bake_font: cannot read %s\n", argv[i]);
      return 1;
    }
    CollectNonAscii(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), wanted);
  }
  tt::FontAtlas atlas;
  std::string error;
  // 32 px an em with 6 px of distance around each glyph: the smallest bake
  // whose text still reads sharp at 1080x2340 and at the largest titles,
  // with room for the outlines and glows the UI draws.
  if (!atlas.Load(argv[1], error, kBakeSize, kPadding, std::vector<char32_t>(wanted.begin(), wanted.end())) ||
      !atlas.SaveBaked(argv[2], error)) {
    std::fprintf(stderr, "bake_font: %s\n", error.c_str());
    return 1;
  }
  std::printf("bake_font: %zu glyphs in a %dx%d atlas -> %s\n", atlas.GlyphCount(), atlas.Width(), atlas.Height(),
              argv[2]);
  return 0;
}
