// Logs and chests: the wooden things of the tree. Unlike the plain solids
// they are shaded round (a normal per corner) where the wood is round, and
// carry baked occlusion in their colours, since the game has no shadows of
// its own beyond the soft disc under the stack.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_builder.h"

namespace tt::MeshGen {
namespace {

using namespace build;

constexpr int kMaxLogSegments = 48;
constexpr int kMaxLogBands = 3;
constexpr int kMaxGrainRings = 4;

Color Lit(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

// A ring of vertices round the log's axis and the quads between two rings.
struct LogRing {
  float y;
  float inset;  // taken off the radius by the bevel
  float tilt;   // the normal's lift from the horizontal, radians
};

class LogMaker {
 public:
  LogMaker(const LogParams& p, MeshData& mesh) : p_(p), mesh_(mesh) {
    segments_ = std::clamp(p.segments, 6, kMaxLogSegments);
    radius_ = std::fabs(p.radius);
    half_ = std::fabs(p.height) * 0.5f;
    taper_ = std::clamp(p.taper, 0.0f, 0.9f);
    inset_ = std::clamp(p.bevel, 0.0f, 0.4f) * radius_;
    rise_ = std::min(inset_, half_ * 0.6f);
    dark_ = std::clamp(p.occlusion, 0.0f, 0.9f);
    // The side leans in as the log narrows; its normals lean up as much.
    lean_ = half_ > 0.0f ? std::atan(taper_ * radius_ / (2.0f * half_)) : 0.0f;
    Outline();
  }

  void Side() {
    std::vector<LogRing> rings;
    std::vector<float> bandEdges;
    // The bevels: a quarter round in three rings at each end.
    for (int i = 0; i < 3; ++i) {
      const float a = Mathf::PI * 0.25f * static_cast<float>(i);
      rings.push_back({-half_ + rise_ * (1.0f - std::cos(a)), inset_ * (1.0f - std::sin(a)),
                       -(Mathf::PI * 0.5f - a) * 0.75f});
    }
    const int bands = std::clamp(p_.bands, 0, kMaxLogBands);
    const float bandHalf = std::clamp(p_.bandWidth, 0.01f, 0.3f) * half_;
    const float span = half_ - rise_;
    std::vector<float> inner;
    for (int k = 0; k < bands; ++k) {
      const float centre = -span + 2.0f * span * static_cast<float>(k + 1) / static_cast<float>(bands + 1);
      inner.push_back(centre - bandHalf);
      inner.push_back(centre + bandHalf);
      bandEdges.push_back(centre - bandHalf);
      bandEdges.push_back(centre + bandHalf);
    }
    // The middle ring lets the occlusion fade out over the whole side.
    if (!InBand(0.0f, bandEdges)) inner.push_back(0.0f);
    std::sort(inner.begin(), inner.end());
    for (float y : inner) rings.push_back({y, 0.0f, 0.0f});
    for (int i = 2; i >= 0; --i) {
      const LogRing& low = rings[static_cast<size_t>(i)];
      rings.push_back({-low.y, low.inset, -low.tilt});
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      const bool band = InBand((rings[i].y + rings[i + 1].y) * 0.5f, bandEdges);
      Strip(rings[i], rings[i + 1], band);
    }
  }

  // The top in end grain: a rim of bark, then light wood with darker year
  // rings, a little uneven, round a dark pith.
  void Top() {
    const float y = half_;
    const float rim = std::clamp(p_.barkRim, 0.0f, 0.5f);
    const int count = std::clamp(p_.grainRings, 0, kMaxGrainRings);
    constexpr float kLight = 1.0f, kRing = 0.45f, kPith = 0.4f;
    const float unit = (1.0f - rim) / (static_cast<float>(count) * (kLight + kRing) + kLight + kPith);
    // Boundaries from the outline inwards, each with the colour inside it.
    std::vector<float> edges{1.0f, 1.0f - rim};
    std::vector<Color> fills{Lit(p_.bark, 0.8f)};
    float at = 1.0f - rim;
    for (int k = 0; k < count; ++k) {
      at -= unit * kLight;
      edges.push_back(at);
      fills.push_back(p_.grain);
      at -= unit * kRing;
      edges.push_back(at);
      fills.push_back(p_.grainRing);
    }
    at -= unit * kLight;
    edges.push_back(at);
    fills.push_back(p_.grain);
    const float scale = ScaleAt(y);
    auto point = [&](size_t edge, int j) {
      float f = edges[edge];
      // Year rings wander a little; the outline and the rim stay true.
      if (edge >= 2) f *= 1.0f + 0.08f * (Hash01(static_cast<uint32_t>(p_.seed) * 31u + edge, j) - 0.5f);
      return OnCircleY((radius_ - inset_) * k_[j] * scale * f, Angle(j), y);
    };
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
      const auto base = static_cast<uint16_t>(mesh_.vertices.size());
      for (int j = 0; j <= segments_; ++j) {
        Push(point(e, j % segments_), Vec3::Up(), fills[e]);
        Push(point(e + 1, j % segments_), Vec3::Up(), fills[e]);
      }
      for (int j = 0; j < segments_; ++j) {
        const auto o0 = static_cast<uint16_t>(base + 2 * j), i0 = static_cast<uint16_t>(o0 + 1);
        const auto o1 = static_cast<uint16_t>(o0 + 2), i1 = static_cast<uint16_t>(o0 + 3);
        Triangle(o0, i0, o1);
        Triangle(o1, i0, i1);
      }
    }
    const Vec3 centre{0, y, 0};
    const size_t last = edges.size() - 1;
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    Push(centre, Vec3::Up(), p_.grainRing);
    for (int j = 0; j < segments_; ++j) Push(point(last, j), Vec3::Up(), p_.grainRing);
    for (int j = 0; j < segments_; ++j)
      Triangle(base, static_cast<uint16_t>(base + 1 + (j + 1) % segments_), static_cast<uint16_t>(base + 1 + j));
  }

  // The bottom always stands on another log or in the ground: one plain face.
  void Bottom() {
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    const float y = -half_;
    Push({0, y, 0}, Vec3::Down(), p_.grain);
    for (int j = 0; j < segments_; ++j)
      Push(OnCircleY((radius_ - inset_) * k_[j] * ScaleAt(y), Angle(j), y), Vec3::Down(), p_.grain);
    for (int j = 0; j < segments_; ++j)
      Triangle(base, static_cast<uint16_t>(base + 1 + j), static_cast<uint16_t>(base + 1 + (j + 1) % segments_));
  }

 private:
  // Ridges and grooves: each column's share of the radius and its bark.
  void Outline() {
    const int ridges = std::clamp(p_.ridges, 0, segments_ / 2);
    const float depth = std::clamp(p_.ridgeDepth, 0.0f, 0.5f);
    bool groove[kMaxLogSegments] = {};
    for (int r = 0; r < ridges; ++r)
      groove[std::lround((static_cast<float>(r) + 0.5f) * segments_ / ridges) % segments_] = true;
    const auto seed = static_cast<uint32_t>(p_.seed);
    for (int j = 0; j < segments_; ++j) {
      const float wander = Hash01(seed, j);
      // Column 0 keeps the full radius, so the log is as wide as it says.
      k_[j] = groove[j] ? 1.0f - depth : (j == 0 ? 1.0f : 1.0f - depth * 0.3f * wander);
      bark_[j] = groove[j] ? p_.groove : Lit(p_.bark, 1.0f + p_.variation * (2.0f * Hash01(seed + 101u, j) - 1.0f));
    }
    for (int j = 0; j < segments_; ++j) {
      const Vec3 prev = OnCircleY(k_[(j + segments_ - 1) % segments_], Angle(j - 1), 0.0f);
      const Vec3 next = OnCircleY(k_[(j + 1) % segments_], Angle(j + 1), 0.0f);
      const Vec3 along = next - prev;
      Vec3 out{along.z, 0.0f, -along.x};
      if (Vec3::Dot(out, OnCircleY(1.0f, Angle(j), 0.0f)) < 0.0f) out = -out;
      out_[j] = out.Normalized();
    }
  }

  float Angle(int j) const { return 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments_); }
  float ScaleAt(float y) const { return half_ > 0.0f ? 1.0f - taper_ * (y + half_) / (2.0f * half_) : 1.0f; }

  // Light the stack lets through, by the distance to the nearer end.
  float Light(float y) const {
    const float t = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, half_ > 0.0f ? (half_ - std::fabs(y)) / half_ : 1.0f);
    return 1.0f - dark_ * t * t * t;
  }

  static bool InBand(float y, const std::vector<float>& edges) {
    for (size_t i = 0; i + 1 < edges.size(); i += 2)
      if (y > edges[i] && y < edges[i + 1]) return true;
    return false;
  }

  Vec3 At(const LogRing& r, int j) const {
    return OnCircleY((radius_ - r.inset) * k_[j] * ScaleAt(r.y), Angle(j), r.y);
  }
  Vec3 NormalAt(const LogRing& r, int j) const {
    const float tilt = r.tilt + lean_;
    return Vec3{out_[j].x * std::cos(tilt), std::sin(tilt), out_[j].z * std::cos(tilt)}.Normalized();
  }

  void Strip(const LogRing& low, const LogRing& high, bool band) {
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    for (int c = 0; c <= segments_; ++c) {
      const int j = c % segments_;
      const Color wood = band ? p_.bandColor : bark_[j];
      Push(At(low, j), NormalAt(low, j), Lit(wood, Light(low.y)));
      Push(At(high, j), NormalAt(high, j), Lit(wood, Light(high.y)));
    }
    for (int j = 0; j < segments_; ++j) {
      const auto a0 = static_cast<uint16_t>(base + 2 * j), b0 = static_cast<uint16_t>(a0 + 1);
      const auto a1 = static_cast<uint16_t>(a0 + 2), b1 = static_cast<uint16_t>(a0 + 3);
      Triangle(a0, b0, a1);
      Triangle(a1, b0, b1);
    }
  }

  void Push(Vec3 p, Vec3 n, Color c) {
    mesh_.vertices.push_back(Vertex{p, n, c, {}});
    mesh_.bounds.Encapsulate(p);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
  }

  const LogParams& p_;
  MeshData& mesh_;
  int segments_;
  float radius_, half_, taper_, inset_, rise_, dark_, lean_;
  float k_[kMaxLogSegments];
  Color bark_[kMaxLogSegments];
  Vec3 out_[kMaxLogSegments];
};

// A prism: the convex profile (z, y) swept along x from x0 to x1, closed.
// Profile corners marked `round` share the normal of their two edges, so a
// curved run of edges shades as one surface; the others stay sharp.
void ExtrudeX(Builder& b, std::span<const Vec2> profile, std::span<const bool> round, float x0, float x1,
              Color color) {
  const size_t n = profile.size();
  Vec2 centre{};
  for (Vec2 p : profile) centre += p;
  centre /= static_cast<float>(n);
  auto edgeNormal = [&](size_t i) {
    const Vec2 p = profile[i], q = profile[(i + 1) % n];
    Vec2 out{q.y - p.y, -(q.x - p.x)};
    if (Vec2::Dot(out, (p + q) * 0.5f - centre) < 0.0f) out = -out;
    return out.Normalized();
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vec2 face = edgeNormal(i);
    const Vec2 atP = round[i] ? (edgeNormal((i + n - 1) % n) + face).Normalized() : face;
    const Vec2 atQ = round[j] ? (face + edgeNormal(j)).Normalized() : face;
    const Vec2 p = profile[i], q = profile[j];
    const Vec3 np{0, atP.y, atP.x}, nq{0, atQ.y, atQ.x};
    b.SmoothQuad({Vec3{x0, p.y, p.x}, Vec3{x1, p.y, p.x}, Vec3{x1, q.y, q.x}, Vec3{x0, q.y, q.x}}, {np, np, nq, nq},
                 {color, color, color, color});
  }
  std::array<Vec3, 32> cap{};
  const size_t count = std::min<size_t>(n, cap.size());
  for (size_t i = 0; i < count; ++i) cap[i] = {x0, profile[i].y, profile[i].x};
  b.Face(std::span<const Vec3>(cap.data(), count), Vec3{-1, 0, 0}, color);
  for (size_t i = 0; i < count; ++i) cap[i].x = x1;
  b.Face(std::span<const Vec3>(cap.data(), count), Vec3{1, 0, 0}, color);
}

// The same for a convex profile (x, y) swept along z, all edges sharp.
void ExtrudeZ(Builder& b, std::span<const Vec2> profile, float z0, float z1, Color color) {
  const size_t n = profile.size();
  Vec2 centre{};
  for (Vec2 p : profile) centre += p;
  centre /= static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = profile[i], q = profile[(i + 1) % n];
    const Vec2 out = (p + q) * 0.5f - centre;
    b.Face({{p.x, p.y, z0}, {p.x, p.y, z1}, {q.x, q.y, z1}, {q.x, q.y, z0}}, Vec3{out.x, out.y, 0}, color);
  }
  std::array<Vec3, 16> cap{};
  const size_t count = std::min<size_t>(n, cap.size());
  for (size_t i = 0; i < count; ++i) cap[i] = {profile[i].x, profile[i].y, z0};
  b.Face(std::span<const Vec3>(cap.data(), count), Vec3{0, 0, z0 < z1 ? -1.0f : 1.0f}, color);
  for (size_t i = 0; i < count; ++i) cap[i].z = z1;
  b.Face(std::span<const Vec3>(cap.data(), count), Vec3{0, 0, z0 < z1 ? 1.0f : -1.0f}, color);
}

float Trim(const ChestParams& p) { return 0.04f * std::min(std::fabs(p.size.x), std::fabs(p.size.z)); }

// The lid in section (z, y): a short back wall at the hinge, a round top, a
// short front wall; `grow` makes the same shape that much larger all round,
// for metal laid over the wood.
constexpr int kLidArc = 8;
struct LidProfile {
  std::array<Vec2, kLidArc + 3> points{};
  std::array<bool, kLidArc + 3> round{};
};
LidProfile LidSection(float depth, float height, float grow) {
  LidProfile s;
  const float halfD = depth * 0.5f + grow, wall = height * 0.35f, dome = height * 0.65f + grow;
  s.points[0] = {-depth * 0.5f + halfD, 0.0f};
  for (int i = 0; i <= kLidArc; ++i) {
    const float a = Mathf::PI * static_cast<float>(i) / kLidArc;
    s.points[1 + i] = {-depth * 0.5f + std::cos(a) * halfD, wall + std::sin(a) * dome};
    s.round[1 + i] = true;
  }
  s.points[kLidArc + 2] = {-depth * 0.5f - halfD, 0.0f};
  return s;
}

}  // namespace

MeshData Log(const LogParams& p) {
  MeshData mesh;
  LogMaker make(p, mesh);
  make.Side();
  make.Top();
  make.Bottom();
  return mesh;
}

void BakeFloorOcclusion(MeshData& mesh, float floor, float height, float darkest) {
  const float span = height - floor;
  if (span <= 0.0f) return;
  const float least = std::clamp(darkest, 0.0f, 1.0f);
  for (Vertex& v : mesh.vertices) {
    const float t = Mathf::Clamp01((v.position.y - floor) / span);
    const float light = Mathf::Lerp(least, 1.0f, 1.0f - (1.0f - t) * (1.0f - t));
    v.color = Color{v.color.r * light, v.color.g * light, v.color.b * light, v.color.a};
  }
}

float ChestBaseHeight(const ChestParams& p) {
  return std::fabs(p.size.y) * (1.0f - std::clamp(p.lidFraction, 0.05f, 0.95f));
}

ChestPiece ChestBaseParts(const ChestParams& p) {
  const float w = std::fabs(p.size.x), d = std::fabs(p.size.z);
  const float h = ChestBaseHeight(p);
  const float t = Trim(p);
  const Color metal = p.trimColor;

  ChestPiece piece;
  // Three planks with dark seams between them.
  {
    const float seam = h * 0.035f;
    const float plank = (h - 2.0f * seam) / 3.0f;
    static constexpr float kShades[3] = {0.92f, 1.04f, 0.97f};
    MeshData planks[3];
    for (int i = 0; i < 3; ++i) planks[i] = Box({{w, plank, d}, Lit(p.color, kShades[i])});
    const MeshData gap = Box({{w - 2.0f * t, seam * 1.2f, d - 2.0f * t}, Lit(p.color, 0.5f)});
    const float keyW = w * 0.035f, keyH = h * 0.14f;
    const MeshData keyhole = Box({{keyW, keyH, t * 0.3f}, Color{0.12f, 0.07f, 0.04f, 1}});
    const MeshPart parts[] = {
        {&planks[0], {0, plank * 0.5f, 0}},
        {&gap, {0, plank + seam * 0.5f, 0}},
        {&planks[1], {0, plank * 1.5f + seam, 0}},
        {&gap, {0, plank * 2.0f + seam * 1.5f, 0}},
        {&planks[2], {0, plank * 2.5f + seam * 2.0f, 0}},
        {&keyhole, {0, h * 0.62f, -d * 0.5f - 1.85f * t}},
    };
    piece.wood = Merge(parts);
  }
  {
    const MeshData band = Box({{w + 2.0f * t, h * 0.12f, d + 2.0f * t}, metal});
    const MeshData post = Box({{2.2f * t, h, 2.2f * t}, metal});
    const MeshData strap = Box({{w * 0.09f, h, d + 2.0f * t}, metal});
    // The lock plate: a shield, its point down, on the front between the straps.
    MeshData plate;
    {
      Builder b(plate);
      const float pw = w * 0.085f;
      const Vec2 shield[] = {{-pw, h * 0.86f}, {pw, h * 0.86f}, {pw, h * 0.5f}, {0, h * 0.34f}, {-pw, h * 0.5f}};
      ExtrudeZ(b, shield, -d * 0.5f, -d * 0.5f - 1.8f * t, Lit(metal, 0.92f));
    }
    const float px = w * 0.5f - 0.1f * t, pz = d * 0.5f - 0.1f * t;
    const MeshPart parts[] = {
        {&band, {0, h * 0.06f, 0}},        {&band, {0, h * 0.94f, 0}},
        {&post, {-px, h * 0.5f, -pz}},     {&post, {px, h * 0.5f, -pz}},
        {&post, {-px, h * 0.5f, pz}},      {&post, {px, h * 0.5f, pz}},
        {&strap, {-w * 0.3f, h * 0.5f, 0}}, {&strap, {w * 0.3f, h * 0.5f, 0}},
        {&plate},
    };
    piece.metal = Merge(parts);
  }
  // Darker where the chest stands on the log.
  BakeFloorOcclusion(piece.wood, 0.0f, h * 0.5f, 0.5f);
  BakeFloorOcclusion(piece.metal, 0.0f, h * 0.5f, 0.65f);
  return piece;
}

ChestPiece ChestLidParts(const ChestParams& p) {
  const float w = std::fabs(p.size.x), d = std::fabs(p.size.z);
  const float h = std::fabs(p.size.y) - ChestBaseHeight(p);
  const float t = Trim(p);
  const Color metal = p.trimColor;

  ChestPiece piece;
  {
    Builder b(piece.wood);
    const LidProfile shell = LidSection(d, h, 0.0f);
    ExtrudeX(b, shell.points, shell.round, -w * 0.5f, w * 0.5f, p.color);
  }
  {
    MeshData metalParts;
    Builder b(metalParts);
    // Bands round both ends draw the lid's arch from the side; the straps
    // lie nearly flush so the top keeps one smooth outline from the front.
    const LidProfile ends = LidSection(d, h, t * 0.6f);
    const float end = w * 0.07f;
    ExtrudeX(b, ends.points, ends.round, -w * 0.5f - t * 0.3f, -w * 0.5f + end, metal);
    ExtrudeX(b, ends.points, ends.round, w * 0.5f - end, w * 0.5f + t * 0.3f, metal);
    const LidProfile straps = LidSection(d, h, t * 0.35f);
    ExtrudeX(b, straps.points, straps.round, -w * 0.345f, -w * 0.255f, metal);
    ExtrudeX(b, straps.points, straps.round, w * 0.255f, w * 0.345f, metal);
    const MeshData lip = Box({{w + 2.0f * t, h * 0.16f, t * 2.0f}, metal});
    const MeshData hasp = Box({{w * 0.12f, h * 0.45f, t * 2.0f}, Lit(metal, 0.85f)});
    const MeshPart parts[] = {{&metalParts}, {&lip, {0, h * 0.08f, -d}}, {&hasp, {0, h * 0.02f, -d - t}}};
    piece.metal = Merge(parts);
  }
  BakeFloorOcclusion(piece.wood, 0.0f, h * 0.3f, 0.8f);
  return piece;
}

MeshData ChestBase(const ChestParams& p) {
  const ChestPiece piece = ChestBaseParts(p);
  const MeshPart parts[] = {{&piece.wood}, {&piece.metal}};
  return Merge(parts);
}

MeshData ChestLid(const ChestParams& p) {
  const ChestPiece piece = ChestLidParts(p);
  const MeshPart parts[] = {{&piece.wood}, {&piece.metal}};
  return Merge(parts);
}

}  // namespace tt::MeshGen
