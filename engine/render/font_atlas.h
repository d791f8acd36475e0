#pragma once
// A font baked once into a signed-distance atlas: one 8-bit channel where
// 128 is the glyph's edge and larger values are inside. Distances rather than
// coverage let one small bake draw crisp text and outlines at any size.
// Holds the font's metrics and kerning too, so layout measures with the real
// advances.
//
// The bake runs at build time (tools/bake_font.cpp writes the atlas file the
// game loads with LoadBaked), so start-up neither reads the font nor waits
// for the distance fields, and the font file stays out of the web payload.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"

namespace tt {

class FontAtlas final : public GlyphMetrics {
 public:
  struct Glyph {
    float advance = 0;     // ems
    float x0 = 0, y0 = 0;  // quad corners from the pen, ems, y up
    float x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0;  // atlas corners matching (x0, y0) and (x1, y1)
    float u1 = 0, v1 = 0;
    bool hasBitmap = false;  // spaces have none
  };

  FontAtlas();
  ~FontAtlas() override;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // A bake file above this is not one of ours.
  static constexpr size_t kMaxBakedBytes = 16u << 20;

  // Bakes the given code points (Latin-1 and a handful of symbols when
  // empty). False, with a reason, when the file cannot be read or is not a
  // font.
  bool Load(const std::filesystem::path& ttf, std::string& error, float bakeSize = 48.0f, int padding = 8,
            const std::vector<char32_t>& codepoints = {});
  // The bake as a file, and back. LoadBaked checks every count and size
  // against the file and fails with one line naming the file and the fault.
  bool SaveBaked(const std::filesystem::path& file, std::string& error) const;
  bool LoadBaked(const std::filesystem::path& file, std::string& error);

  // Characters the font lacks come back as '?'.
  const Glyph& Find(char32_t codepoint) const;
  float Advance(char32_t codepoint) const override;
  float Kerning(char32_t left, char32_t right) const override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Atlas value steps per pixel of the bake, and the bake's pixels per em:
  // together they turn a sampled value into a distance at any drawn size.
  float DistanceScale() const { return distanceScale_; }
  float BakeSize() const { return bakeSize_; }
  size_t GlyphCount() const;  // baked, spaces included

 private:
  struct Extra {
    char32_t codepoint;
    Glyph glyph;
  };
  struct KernPair {
    char32_t left, right;
    float ems;
  };
  void SetGlyph(char32_t codepoint, const Glyph& glyph);
  std::vector<KernPair> kerning_;  // non-zero pairs, sorted by (left, right)
  std::vector<Glyph> latin_;       // U+0000..U+00FF by code point
  std::vector<bool> hasLatin_;
  std::vector<Extra> extra_;  // sorted by code point
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float bakeSize_ = 0, distanceScale_ = 0;
  Glyph fallback_;
};

}  // namespace tt
