/*
 * Turns a TrueType font into a single-channel distance field atlas with glyph metrics and kerning,
 * and saves or loads the result as a bake file. Load rasterises and packs the glyphs, SaveBaked
 * writes them out, and LoadBaked restores the same members without needing the font. Metrics are
 * kept in ems, so text of any size scales them by its font size. Glyphs below 256 sit in a direct
 * table, while the others and the kerning pairs are sorted lists, which the lookups search by
 * halves.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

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
constexpr char32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                         0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x266A, 0x2713, 0x2715, 0xFFFD};
constexpr int kAtlasWidth = 1024;
// The distance field's value on the outline itself; inside it is higher, outside lower.
constexpr uint8_t kOnEdge = 128;

struct Bitmap {
  char32_t codepoint;
  int glyphIndex;
  unsigned char* pixels;
  int w, h, xoff, yoff;
};

// The info keeps pointers into the bytes, so the two must live and stay together.
struct Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

// The bake file: a header, the glyphs, the kerning pairs, then the pixels,
// all little-endian 32-bit fields (the pixels one byte each).
constexpr char kMagic[4] = {'T', 'T', 'F', 'A'};
// Must change whenever the layout does, as LoadBaked refuses every other version.
constexpr uint32_t kBakeVersion = 1;
constexpr int kMaxAtlasSide = 4096;

// Shifting the bytes out one by one gives the same file whatever the byte order of the machine.
struct Writer {
  std::vector<uint8_t> bytes;
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
};

// A read past the end yields 0, clears ok for good and does not advance, so several fields can be
// read before one check. The position never passes the end, which keeps the subtractions from
// wrapping.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  uint32_t U32() {
    if (bytes.size() - at < 4) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at + i]) << (8 * i);
    at += 4;
    return v;
  }
  float F32() {
    const uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  size_t Left() const { return bytes.size() - at; }
};

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Both failures return before any member is written, so the atlas keeps its earlier content.
// Padding and bake size must be above zero, since both are divisors.
bool FontAtlas::Load(const std::filesystem::path& ttf, std::string& error, float bakeSize, int padding,
                     const std::vector<char32_t>& codepoints) {
  auto font = std::make_unique<Font>();  // only for the bake
  std::ifstream in(ttf, std::ios::binary);
  if (!in) {
    error = "cannot read font " + ttf.string();
    return false;
  }
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (font->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
    error = ttf.string() + " is not a TrueType font";
    return false;
  }
  const stbtt_fontinfo* info = &font->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(info, bakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  // Font units per em. With 2048 units and a bake size of 64, scale is 1/32 and this gives 2048
  // again, so an ascent of 1536 becomes 0.75 em.
  const float unitsPerEm = bakeSize / scale;
  this->ascent = ascent / unitsPerEm;
  // Fonts give the descent as a negative number; it is stored as a positive depth. The line height
  // below subtracts the signed value, so 1536, -512 and no gap make 1 em.
  this->descent = -descent / unitsPerEm;
  lineHeight = (ascent - descent + gap) / unitsPerEm;

  // Bake every glyph the font has, then pack them on shelves.
  std::vector<Bitmap> bitmaps;
  auto bake = [&](char32_t c) {
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(c));
    // Index 0 means the font lacks the character. It is left out, so Find answers with the
    // fallback.
    if (index == 0 && c != 0) return;
    Bitmap b{c, index, nullptr, 0, 0, 0, 0};
    // The value falls by 128 / padding for each pixel outside the outline and reaches 0 at the
    // edge of the padding. A blank glyph such as the space gives no pixels and is still recorded
    // for its advance.
    b.pixels = stbtt_GetGlyphSDF(info, scale, index, padding, kOnEdge, static_cast<float>(kOnEdge) / padding, &b.w,
                                 &b.h, &b.xoff, &b.yoff);
    bitmaps.push_back(b);
  };
  if (codepoints.empty()) {
    for (char32_t c = 32; c < 256; ++c) {
      // Skips the control codes from 127 to 159.
      if (c < 127 || c >= 160) bake(c);
    }
    for (char32_t c : kExtraCodepoints) bake(c);
  } else {
    std::vector<char32_t> wanted = codepoints;
    wanted.push_back('?');  // what a missing character draws as
    std::sort(wanted.begin(), wanted.end());
    // A repeated character would take atlas space twice and leave double entries in the sorted
    // lists.
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (char32_t c : wanted) bake(c);
  }

  // Glyphs fill a row from left to right, and the tallest one sets where the next row starts. The
  // one-pixel gaps keep filtering from picking up a neighbour.
  int x = 1, y = 1, shelf = 0;
  std::vector<std::pair<int, int>> at(bitmaps.size());
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    // A glyph 40 wide at x = 990 would need 1031 columns, so it opens a new shelf.
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    at[i] = {x, y};
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  // If the last shelf ends so that 241 rows are needed, the height becomes 256.
  int height = 1;
  while (height < y + shelf + 1) height *= 2;  // powers of two for GLES2 and WebGL 1

  // Zero reads as far outside any outline, so the unused area draws nothing.
  pixels_.assign(static_cast<size_t>(kAtlasWidth) * height, 0);
  latin_.assign(256, Glyph{});
  hasLatin_.assign(256, false);
  extra_.clear();
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.h; ++row) {
      std::copy_n(b.pixels + row * b.w, b.w, pixels_.begin() + (at[i].second + row) * kAtlasWidth + at[i].first);
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, b.glyphIndex, &advance, &bearing);
    Glyph g;
    g.advance = advance / unitsPerEm;
    if (b.pixels) {
      g.hasBitmap = true;
      // The box comes from the padded bitmap, so the quad is larger than the visible glyph and
      // leaves room for the field around it.
      g.x0 = b.xoff / bakeSize;
      g.x1 = (b.xoff + b.w) / bakeSize;
      g.y0 = -(b.yoff + b.h) / bakeSize;  // bitmap rows go down, the UI goes up
      g.y1 = -b.yoff / bakeSize;
      g.u0 = static_cast<float>(at[i].first) / kAtlasWidth;
      g.u1 = static_cast<float>(at[i].first + b.w) / kAtlasWidth;
      // v0 goes with the bottom edge y0 and is therefore the larger. A glyph 40 high placed at row
      // 100 of 256 has v0 = 140/256 and v1 = 100/256.
      g.v0 = static_cast<float>(at[i].second + b.h) / height;
      g.v1 = static_cast<float>(at[i].second) / height;
      // The pixels are gone from here on; the kerning loop below uses only code points and glyph
      // indices.
      stbtt_FreeSDF(b.pixels, nullptr);
    }
    SetGlyph(b.codepoint, g);
  }
  // Find's binary search needs this order.
  std::sort(extra_.begin(), extra_.end(), [](const Extra& a, const Extra& b) { return a.codepoint < b.codepoint; });
  fallback_ = hasLatin_['?'] ? latin_['?'] : Glyph{};
  width_ = kAtlasWidth;
  height_ = height;
  bakeSize_ = bakeSize;
  // How much the stored value changes per baked pixel: 16 for a padding of 8.
  distanceScale_ = static_cast<float>(kOnEdge) / padding;

  // Every pair of baked characters the font kerns, so the font itself is
  // not needed once the bake is done.
  kerning_.clear();
  // Tries every ordered pair, so the cost grows with the square of the glyph count: the default
  // set of up to 210 characters means up to 44,100 lookups. Only pairs with an adjustment are
  // kept.
  for (const Bitmap& left : bitmaps) {
    for (const Bitmap& right : bitmaps) {
      const int units = stbtt_GetGlyphKernAdvance(info, left.glyphIndex, right.glyphIndex);
      if (units != 0) kerning_.push_back({left.codepoint, right.codepoint, units * scale / bakeSize});
    }
  }
  std::sort(kerning_.begin(), kerning_.end(), [](const KernPair& a, const KernPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  return true;
}

// The Latin tables must already have 256 entries. Larger code points are only appended, so the
// caller has to sort the list once all are in.
void FontAtlas::SetGlyph(char32_t codepoint, const Glyph& g) {
  if (codepoint < 256) {
    latin_[codepoint] = g;
    hasLatin_[codepoint] = true;
  } else {
    extra_.push_back({codepoint, g});
  }
}

// The order of the fields here is the file format, and LoadBaked reads them in the same order.
bool FontAtlas::SaveBaked(const std::filesystem::path& file, std::string& error) const {
  Writer w;
  w.bytes.insert(w.bytes.end(), kMagic, kMagic + 4);
  w.U32(kBakeVersion);
  w.U32(static_cast<uint32_t>(width_));
  w.U32(static_cast<uint32_t>(height_));
  for (float f : {bakeSize_, distanceScale_, ascent, descent, lineHeight}) w.F32(f);
  std::vector<std::pair<char32_t, const Glyph*>> glyphs;
  // The tables are empty until a font or bake has been loaded, hence the check before indexing.
  for (char32_t c = 0; c < 256; ++c)
    if (!hasLatin_.empty() && hasLatin_[c]) glyphs.emplace_back(c, &latin_[c]);
  for (const Extra& e : extra_) glyphs.emplace_back(e.codepoint, &e.glyph);
  w.U32(static_cast<uint32_t>(glyphs.size()));
  for (const auto& [c, g] : glyphs) {
    w.U32(c);
    for (float f : {g->advance, g->x0, g->y0, g->x1, g->y1, g->u0, g->v0, g->u1, g->v1}) w.F32(f);
    w.U32(g->hasBitmap ? 1 : 0);
  }
  w.U32(static_cast<uint32_t>(kerning_.size()));
  for (const KernPair& k : kerning_) {
    w.U32(k.left);
    w.U32(k.right);
    w.F32(k.ems);
  }
  w.bytes.insert(w.bytes.end(), pixels_.begin(), pixels_.end());

  std::error_code ec;
  // A failure here is not reported on its own; the file then fails to open and the check after
  // writing catches it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
  // Closing flushes the last bytes, so the check has to follow it to see a failed write, such as
  // on a full disk.
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Everything is parsed into locals and checked before the first member changes, so a bad file
// leaves the atlas as it was.
bool FontAtlas::LoadBaked(const std::filesystem::path& file, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = file.string() + ": " + what;
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no font atlas there (the build bakes it)");
  const auto size = std::filesystem::file_size(file, ec);
  // The size is limited before the buffer is allocated from it.
  if (ec || size > kMaxBakedBytes)
    return fail("not a font atlas (larger than " + std::to_string(kMaxBakedBytes) + " bytes)");
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return fail("cannot be read");
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a font atlas (no TTFA mark)");
  Reader r{bytes, 4};
  if (const uint32_t version = r.U32(); version != kBakeVersion)
    return fail("font atlas version " + std::to_string(version) + ", expected " + std::to_string(kBakeVersion));
  const uint32_t w = r.U32(), h = r.U32();
  // Declarators are evaluated from left to right, so these reads follow the order in the file.
  const float bake = r.F32(), distance = r.F32(), asc = r.F32(), desc = r.F32(), line = r.F32();
  if (!r.ok || w == 0 || h == 0 || w > kMaxAtlasSide || h > kMaxAtlasSide)
    return fail("atlas size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
                std::to_string(kMaxAtlasSide));
  // Phrased as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(bake > 0 && bake < 1024 && distance > 0 && distance < 1024))
    return fail("bake size or distance scale out of range");
  // A glyph takes 11 fields: code point, nine floats and the bitmap flag. A kerning pair takes
  // three.
  constexpr size_t kGlyphBytes = 4 * 11, kKernBytes = 12;
  const uint32_t glyphCount = r.U32();
  // Dividing what is left cannot overflow as multiplying the count could, and it bounds the
  // allocation below. With 100 bytes left, 2 glyphs fit and a count of 3 is refused. The reads in
  // the loop then cannot run short.
  if (!r.ok || glyphCount > r.Left() / kGlyphBytes)
    return fail("glyph count " + std::to_string(glyphCount) + " runs past the end");
  std::vector<std::pair<char32_t, Glyph>> glyphs(glyphCount);
  for (auto& [c, g] : glyphs) {
    c = r.U32();
    for (float* f : {&g.advance, &g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1}) *f = r.F32();
    g.hasBitmap = r.U32() != 0;
    if (c > 0x10FFFF) return fail("glyph for code point " + std::to_string(c) + ", beyond Unicode");
  }
  const uint32_t kernCount = r.U32();
  if (!r.ok || kernCount > r.Left() / kKernBytes)
    return fail("kerning count " + std::to_string(kernCount) + " runs past the end");
  std::vector<KernPair> kerning(kernCount);
  for (KernPair& k : kerning) {
    k.left = r.U32();
    k.right = r.U32();
    k.ems = r.F32();
  }
  // The pixels must fill the rest exactly, so trailing bytes are refused as well as missing ones.
  if (r.Left() != size_t(w) * h)
    return fail(std::to_string(r.Left()) + " bytes of pixels, expected " + std::to_string(size_t(w) * h));

  latin_.assign(256, Glyph{});
  hasLatin_.assign(256, false);
  extra_.clear();
  for (const auto& [c, g] : glyphs) SetGlyph(c, g);
  // The lists are sorted again because nothing above checks the order in the file.
  std::sort(extra_.begin(), extra_.end(), [](const Extra& a, const Extra& b) { return a.codepoint < b.codepoint; });
  kerning_ = std::move(kerning);
  std::sort(kerning_.begin(), kerning_.end(), [](const KernPair& a, const KernPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at), bytes.end());
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  bakeSize_ = bake;
  distanceScale_ = distance;
  ascent = asc;
  descent = desc;
  lineHeight = line;
  fallback_ = hasLatin_['?'] ? latin_['?'] : Glyph{};
  return true;
}

// The result refers into the atlas and must not be held across another load. Before any load the
// tables are empty and the fallback is returned.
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
  // The inline coin has a fixed advance of its own, tested first so that the font or its fallback
  // never decides the width.
  if (codepoint == kInlineCoinCodepoint) return kInlineCoinAdvance;
  return Find(codepoint).advance;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  // The comparison has to order pairs exactly as the sort did, left character first, then right. A
  // pair not in the list needs no adjustment and gives 0.
  const auto it = std::lower_bound(kerning_.begin(), kerning_.end(), std::pair{left, right},
                                   [](const KernPair& k, const std::pair<char32_t, char32_t>& p) {
                                     return k.left != p.first ? k.left < p.first : k.right < p.second;
                                   });
  return it != kerning_.end() && it->left == left && it->right == right ? it->ems : 0.0f;
}

}  // namespace tt
