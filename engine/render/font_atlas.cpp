#include "engine/render/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace tt {
namespace {

// Beyond Latin-1: typographic punctuation, currency and a few symbols that
// labels and numbers use.
constexpr char32_t kExtraCodepoints[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
    0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x266A, 0x2713, 0x2715, 0xFFFD};
constexpr int kAtlasWidth = 1024;
constexpr uint8_t kOnEdge = 128;

struct Bitmap {
  char32_t codepoint;
  int glyphIndex;
  unsigned char* pixels;
  int w, h, xoff, yoff;
};

}  // namespace

struct FontAtlas::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::filesystem::path& ttf, std::string& error, float bakeSize,
                     int padding) {
  auto font = std::make_unique<Font>();
  std::ifstream in(ttf, std::ios::binary);
  if (!in) {
    error = "cannot read font " + ttf.string();
    return false;
  }
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (font->bytes.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
    error = ttf.string() + " is not a TrueType font";
    return false;
  }
  const stbtt_fontinfo* info = &font->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(info, bakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  const float unitsPerEm = bakeSize / scale;
  this->ascent = ascent / unitsPerEm;
  this->descent = -descent / unitsPerEm;
  lineHeight = (ascent - descent + gap) / unitsPerEm;

  // Bake every glyph the font has, then pack them on shelves.
  std::vector<Bitmap> bitmaps;
  auto bake = [&](char32_t c) {
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(c));
    if (index == 0 && c != 0) return;
    Bitmap b{c, index, nullptr, 0, 0, 0, 0};
    b.pixels = stbtt_GetGlyphSDF(info, scale, index, padding, kOnEdge,
                                 static_cast<float>(kOnEdge) / padding, &b.w, &b.h, &b.xoff,
                                 &b.yoff);
    bitmaps.push_back(b);
  };
  for (char32_t c = 32; c < 256; ++c) {
    if (c < 127 || c >= 160) bake(c);
  }
  for (char32_t c : kExtraCodepoints) bake(c);

  int x = 1, y = 1, shelf = 0;
  std::vector<std::pair<int, int>> at(bitmaps.size());
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    at[i] = {x, y};
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  int height = 1;
  while (height < y + shelf + 1) height *= 2;  // powers of two for GLES2 and WebGL 1

  pixels_.assign(static_cast<size_t>(kAtlasWidth) * height, 0);
  latin_.assign(256, Glyph{});
  hasLatin_.assign(256, false);
  extra_.clear();
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.h; ++row) {
      std::copy_n(b.pixels + row * b.w, b.w,
                  pixels_.begin() + (at[i].second + row) * kAtlasWidth + at[i].first);
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, b.glyphIndex, &advance, &bearing);
    Glyph g;
    g.advance = advance / unitsPerEm;
    if (b.pixels) {
      g.hasBitmap = true;
      g.x0 = b.xoff / bakeSize;
      g.x1 = (b.xoff + b.w) / bakeSize;
      g.y0 = -(b.yoff + b.h) / bakeSize;  // bitmap rows go down, the UI goes up
      g.y1 = -b.yoff / bakeSize;
      g.u0 = static_cast<float>(at[i].first) / kAtlasWidth;
      g.u1 = static_cast<float>(at[i].first + b.w) / kAtlasWidth;
      g.v0 = static_cast<float>(at[i].second + b.h) / height;
      g.v1 = static_cast<float>(at[i].second) / height;
      stbtt_FreeSDF(b.pixels, nullptr);
    }
    if (b.codepoint < 256) {
      latin_[b.codepoint] = g;
      hasLatin_[b.codepoint] = true;
    } else {
      extra_.push_back({b.codepoint, g});
    }
  }
  std::sort(extra_.begin(), extra_.end(),
            [](const Extra& a, const Extra& b) { return a.codepoint < b.codepoint; });
  fallback_ = hasLatin_['?'] ? latin_['?'] : Glyph{};
  width_ = kAtlasWidth;
  height_ = height;
  bakeSize_ = bakeSize;
  distanceScale_ = static_cast<float>(kOnEdge) / padding;
  fontScale_ = scale;
  font_ = std::move(font);
  return true;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
  if (codepoint < 256) return hasLatin_.empty() || !hasLatin_[codepoint] ? fallback_ : latin_[codepoint];
  const auto it = std::lower_bound(extra_.begin(), extra_.end(), codepoint,
                                   [](const Extra& e, char32_t c) { return e.codepoint < c; });
  return it != extra_.end() && it->codepoint == codepoint ? it->glyph : fallback_;
}

size_t FontAtlas::GlyphCount() const {
  return static_cast<size_t>(std::count(hasLatin_.begin(), hasLatin_.end(), true)) + extra_.size();
}

float FontAtlas::Advance(char32_t codepoint) const {
  if (codepoint == kInlineCoinCodepoint) return kInlineCoinAdvance;
  return Find(codepoint).advance;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  if (!font_ || left == kInlineCoinCodepoint || right == kInlineCoinCodepoint) return 0.0f;
  const int units = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                                  static_cast<int>(right));
  return units * fontScale_ / bakeSize_;
}

}  // namespace tt
