/*
 * Generates the procedural meshes from their parameter records. Each generator first forces its
 * parameters into a usable range, then hands flat polygons to a Builder, each with a hint of which
 * way is outward. The round shapes share the helpers for walls, annuli and caps, which turn about
 * the y axis; Coin has its own loop because it turns about z. Merge copies finished meshes into
 * one, and Blade uses it to join its steel to a Box and Cylinder hilt. Nothing is kept between
 * calls.
 */
#include "engine/render/mesh_gen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/mesh_gen_builder.h"

namespace tt::MeshGen {
namespace {

using namespace build;

// A ring of side quads between two heights, from radius r0 at y0 to r1 at y1.
void SideStrip(Builder& b, int segments, float r0, float r1, float y0, float y1, Color color) {
  const float step = 2.0f * Mathf::PI / segments;
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * i, a1 = step * (i + 1);
    // The hint is level and taken midway between the two angles, even where the radii differ and
    // the wall slopes.
    b.Face({OnCircleY(r0, a0, y0), OnCircleY(r0, a1, y0), OnCircleY(r1, a1, y1), OnCircleY(r1, a0, y1)},
           OnCircleY(1.0f, (a0 + a1) * 0.5f, 0.0f), color);
  }
}
void SideStrip(Builder& b, int segments, float radius, float y0, float y1, Color color) {
  SideStrip(b, segments, radius, radius, y0, y1, color);
}

// A flat annulus at height y facing `up` (+1) or down (-1).
void Annulus(Builder& b, int segments, float inner, float outer, float y, float up, Color color) {
  const float step = 2.0f * Mathf::PI / segments;
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * i, a1 = step * (i + 1);
    b.Face({OnCircleY(inner, a0, y), OnCircleY(inner, a1, y), OnCircleY(outer, a1, y), OnCircleY(outer, a0, y)},
           Vec3{0, up, 0}, color);
  }
}

// An upward annulus whose colour goes from `in` at the inner edge to `out`
// at the outer one.
void GradientAnnulus(Builder& b, int segments, float inner, float outer, float y, Color in, Color out) {
  const float step = 2.0f * Mathf::PI / segments;
  // One colour per corner, in the order of the points below: two on the inner edge, then two on
  // the outer.
  const Color colors[4] = {in, in, out, out};
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * i, a1 = step * (i + 1);
    const Vec3 points[4] = {OnCircleY(inner, a0, y), OnCircleY(inner, a1, y), OnCircleY(outer, a1, y),
                            OnCircleY(outer, a0, y)};
    b.Face(points, Vec3{0, 1, 0}, in, colors);
  }
}

void Cap(Builder& b, int segments, float radius, float y, float up, Color color) {
  // The array has a fixed size, so segments must not exceed kMaxSegments; the generators here pass
  // the result of ClampSegments.
  Vec3 ring[kMaxSegments];
  const float step = 2.0f * Mathf::PI / segments;
  for (int i = 0; i < segments; ++i) ring[i] = OnCircleY(radius, step * i, y);
  b.Face(std::span<const Vec3>(ring, segments), Vec3{0, up, 0}, color);
}

}  // namespace

MeshData Box(const BoxParams& p) {
  MeshData mesh;
  Builder b(mesh);
  // Half extents with the sign dropped, so a negative size gives the same box as a positive one.
  const Vec3 h{std::fabs(p.size.x) * 0.5f, std::fabs(p.size.y) * 0.5f, std::fabs(p.size.z) * 0.5f};
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes, in cyclic order, span the face. For size (2, 4, 6) and axis 1, u is z
    // and v is x, so the first corner of the upper face is x -1, y 2, z -3.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      Vec3 corners[4];
      static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int c = 0; c < 4; ++c) {
        corners[c][axis] = side * h[axis];
        corners[c][u] = kSigns[c][0] * h[u];
        corners[c][v] = kSigns[c][1] * h[v];
      }
      Vec3 out{};
      out[axis] = side;
      // Both sides list their corners in the same order, so only the hint tells the two opposite
      // faces apart.
      b.Face(std::span<const Vec3>(corners, 4), out, p.color);
    }
  }
  return mesh;
}

MeshData Cylinder(const CylinderParams& p) {
  MeshData mesh;
  Builder b(mesh);
  const int segments = ClampSegments(p.segments);
  const float radius = std::fabs(p.radius);
  const float half = std::fabs(p.height) * 0.5f;
  const Color cap = p.capColor.value_or(p.color);

  // Capped at 0.9, so the top keeps at least a tenth of the radius. With height 2 and taper 0.5
  // the scale is 1 at the bottom, 0.75 halfway and 0.5 at the top.
  const float taper = std::clamp(p.taper, 0.0f, 0.9f);
  // The outline's radius at a height: narrowing evenly towards the top.
  const auto scaleAt = [&](float y) { return half > 0.0f ? 1.0f - taper * (y + half) / (2.0f * half) : 1.0f; };

  // Strips from the bottom up: bark, then band, bark, band ... bark.
  struct Strip {
    float y0, y1, radius;
    Color color;
  };
  // Each band adds two strips, the bark below it and itself, and one last strip of bark reaches
  // the top.
  Strip strips[2 * kMaxBands + 1];
  int stripCount = 0;
  const int bands = std::clamp(p.barkBands.count, 0, kMaxBands);
  // A deep groove stops at a fifth of the radius. A negative depth gives a raised band instead,
  // which the ledges below allow for.
  const float grooveRadius = std::max(radius - p.barkBands.depth, radius * 0.2f);
  float y = -half;
  if (bands > 0 && half > 0.0f) {
    // Each band sits in the middle of its own equal share of the height. Height 2 with two bands
    // of thickness 0.5 gives pitch 1 and bandHalf 0.25, so the bands run from -0.75 to -0.25 and
    // from 0.25 to 0.75. Thickness stays below 1 so that bark remains between them.
    const float pitch = 2.0f * half / bands;
    const float bandHalf = std::clamp(p.barkBands.thickness, 0.02f, 0.95f) * pitch * 0.5f;
    for (int k = 0; k < bands; ++k) {
      const float centre = -half + (k + 0.5f) * pitch;
      strips[stripCount++] = {y, centre - bandHalf, radius, p.color};
      strips[stripCount++] = {centre - bandHalf, centre + bandHalf, grooveRadius, p.barkBands.color};
      y = centre + bandHalf;
    }
  }
  strips[stripCount++] = {y, half, radius, p.color};

  for (int i = 0; i < stripCount; ++i) {
    const Strip& s = strips[i];
    SideStrip(b, segments, s.radius * scaleAt(s.y0), s.radius * scaleAt(s.y1), s.y0, s.y1, s.color);
    if (i + 1 == stripCount) break;
    // The ledge where the radius changes belongs to the wider strip.
    const Strip& next = strips[i + 1];
    if (next.radius == s.radius) continue;
    // If the next strip is narrower, the lower one is left with a ledge facing up; if it is wider,
    // the upper one overhangs and its ledge faces down. Equal radii, as with a groove depth of 0,
    // leave no ledge.
    const bool stepIn = next.radius < s.radius;
    const float k = scaleAt(s.y1);
    Annulus(b, segments, std::min(s.radius, next.radius) * k, std::max(s.radius, next.radius) * k, s.y1,
            stepIn ? 1.0f : -1.0f, stepIn ? s.color : next.color);
  }
  // The scale is 1 at the bottom, so only the top cap has to be narrowed.
  Cap(b, segments, radius * scaleAt(half), half, 1.0f, cap);
  Cap(b, segments, radius, -half, -1.0f, cap);
  return mesh;
}

constexpr int kMaxDiscRings = 48;

MeshData Disc(const DiscParams& p) {
  MeshData mesh;
  Builder b(mesh);
  const int segments = ClampSegments(p.segments);
  const float radius = std::fabs(p.radius);
  const float fade = std::clamp(p.fade, 0.0f, 1.0f);
  // This branch returns early, so a faded disc ignores rings, thickness and edgeColor.
  if (fade > 0.0f) {
    // A soft round shadow: solid in the middle, then rings whose opacity
    // falls off smoothly to nothing at the rim.
    constexpr int kFadeRings = 6;
    const float solid = radius * (1.0f - fade);
    // A fade of 1 leaves no solid middle; the first ring then starts at the centre.
    if (solid > 0.0f) Cap(b, segments, solid, 0.0f, 1.0f, p.color);
    auto at = [&](int ring) {
      const float t = static_cast<float>(ring) / kFadeRings;
      // A smoothstep turned upside down: 1 at ring 0, which matches the solid middle, 0.5 at ring
      // 3 and 0 at ring 6.
      const float keep = 1.0f - t * t * (3.0f - 2.0f * t);
      return Color{p.color.r, p.color.g, p.color.b, p.color.a * keep};
    };
    for (int ring = 0; ring < kFadeRings; ++ring) {
      const float r0 = solid + (radius - solid) * ring / kFadeRings;
      const float r1 = solid + (radius - solid) * (ring + 1) / kFadeRings;
      GradientAnnulus(b, segments, r0, r1, 0.0f, at(ring), at(ring + 1));
    }
    return mesh;
  }
  const int rings = std::clamp(p.rings, 1, kMaxDiscRings);
  // Radii grow with the square of the ring's number: dense where the fog
  // begins, sparse far out where it has covered everything.
  auto ringRadius = [&](int k) {
    // With 4 rings and radius 8 the radii are 0.5, 2, 4.5 and 8. The innermost is drawn as a cap,
    // so a single ring is one plain polygon.
    const float f = static_cast<float>(k) / static_cast<float>(rings);
    return radius * f * f;
  };
  Cap(b, segments, ringRadius(1), 0.0f, 1.0f, p.color);
  for (int k = 1; k < rings; ++k) Annulus(b, segments, ringRadius(k), ringRadius(k + 1), 0.0f, 1.0f, p.color);
  // The top stays at y 0 and the thickness goes downwards.
  const float t = std::fabs(p.thickness);
  if (t > 0.0f) {
    SideStrip(b, segments, radius, -t, 0.0f, p.edgeColor.value_or(p.color));
    Cap(b, segments, radius, -t, -1.0f, p.edgeColor.value_or(p.color));
  }
  return mesh;
}

MeshData Ring(const RingParams& p) {
  MeshData mesh;
  Builder b(mesh);
  const int segments = ClampSegments(p.segments);
  // The two radii may come in either order; the smaller one becomes the hole.
  const float inner = std::min(std::fabs(p.inner), std::fabs(p.outer));
  const float outer = std::max(std::fabs(p.inner), std::fabs(p.outer));
  Annulus(b, segments, inner, outer, 0.0f, 1.0f, p.color);
  const float t = std::fabs(p.thickness);
  // Without thickness only the upward face exists, with no underside or walls.
  if (t > 0.0f) {
    Annulus(b, segments, inner, outer, -t, -1.0f, p.color);
    SideStrip(b, segments, outer, -t, 0.0f, p.color);
    // The inner wall faces the hole, so its outward hint points at the axis.
    const float step = 2.0f * Mathf::PI / segments;
    for (int i = 0; i < segments; ++i) {
      const float a0 = step * i, a1 = step * (i + 1);
      b.Face(
          {OnCircleY(inner, a0, -t), OnCircleY(inner, a1, -t), OnCircleY(inner, a1, 0.0f), OnCircleY(inner, a0, 0.0f)},
          -OnCircleY(1.0f, (a0 + a1) * 0.5f, 0.0f), p.color);
    }
  }
  return mesh;
}

MeshData Blade(const BladeParams& p) {
  const float length = std::fabs(p.length);
  const float width = std::fabs(p.width);
  const float thick = std::fabs(p.thickness);
  const float bottom = -length * 0.5f;
  const Color fitting = Shade(p.handleColor, 0.6f);

  // The blade: a flattened diamond in section, parallel edges, then the point.
  MeshData steel;
  {
    Builder b(steel);
    // The steel starts where the guard ends, 39 hundredths of the length above the bottom. For
    // length 100 the edges stay parallel from 39 to about 76.8, then narrow to a point at 100.
    const float yBase = bottom + length * 0.39f;
    const float ys[3] = {yBase, yBase + (length * 0.5f - yBase) * 0.62f, length * 0.5f};
    const float hw[3] = {width * 0.5f, width * 0.5f, 0.0f};
    const float ht[3] = {thick * 0.5f, thick * 0.5f, 0.0f};
    for (int k = 0; k < 2; ++k) {
      for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
          const Vec3 e0{sx * hw[k], ys[k], 0}, e1{sx * hw[k + 1], ys[k + 1], 0};
          const Vec3 c0{0, ys[k], sz * ht[k]}, c1{0, ys[k + 1], sz * ht[k + 1]};
          const Vec3 out{sx, 0, sz};
          // At the tip both half widths are 0, so a fourth corner would repeat the third and the
          // face is a triangle.
          if (k == 1)
            b.Face({e0, e1, c0}, out, p.bladeColor);  // e1 == c1: the tip
          else
            b.Face({e0, e1, c1, c0}, out, p.bladeColor);
        }
      }
    }
    b.Face({{hw[0], ys[0], 0}, {0, ys[0], ht[0]}, {-hw[0], ys[0], 0}, {0, ys[0], -ht[0]}}, Vec3{0, -1, 0},
           p.bladeColor);
  }

  const MeshData pommel = Box({{width * 0.55f, length * 0.06f, thick * 2.2f}, fitting});
  const MeshData handle = Cylinder({width * 0.22f, length * 0.28f, 6, p.handleColor});
  const MeshData guard = Box({{width * 1.5f, length * 0.05f, thick * 2.5f}, fitting});
  // Each offset is the centre of its piece, so the pieces stack without gaps. For length 100,
  // measured from the bottom, the pommel covers 0 to 6, the handle 6 to 34 and the guard 34 to 39.
  // Changing one height means moving its neighbours too.
  const MeshPart parts[] = {
      {&steel},
      {&pommel, {0, bottom + length * 0.03f, 0}},
      {&handle, {0, bottom + length * 0.20f, 0}},
      {&guard, {0, bottom + length * 0.365f, 0}},
  };
  return Merge(parts);
}

MeshData Coin(const CoinParams& p) {
  MeshData mesh;
  Builder b(mesh);
  const int segments = ClampSegments(p.segments);
  const float r = std::fabs(p.radius), half = std::fabs(p.thickness) * 0.5f;
  // The face lies inside a raised rim and is sunk by half of the half thickness: for thickness 0.2
  // the rim is at z 0.1 and the face at 0.05.
  const float inner = r * 0.78f, inset = half * 0.5f;
  const Color face = Shade(p.color, 0.88f);
  const float step = 2.0f * Mathf::PI / segments;
  auto at = [](float radius, float a, float z) { return Vec3{std::cos(a) * radius, std::sin(a) * radius, z}; };
  Vec3 disc[kMaxSegments];
  for (float side : {-1.0f, 1.0f}) {
    const float zRim = side * half, zFace = side * (half - inset);
    const Vec3 out{0, 0, side};
    for (int i = 0; i < segments; ++i) {
      const float a0 = step * i, a1 = step * (i + 1);
      const Vec3 radial = at(1.0f, (a0 + a1) * 0.5f, 0.0f);
      b.Face({at(inner, a0, zRim), at(inner, a1, zRim), at(r, a1, zRim), at(r, a0, zRim)}, out, p.color);
      b.Face({at(inner, a0, zRim), at(inner, a1, zRim), at(inner, a1, zFace), at(inner, a0, zFace)}, -radial, p.color);
      // The outer wall spans the whole thickness, so it is made in one of the two passes only;
      // otherwise it would be there twice.
      if (side < 0.0f) {
        b.Face({at(r, a0, -half), at(r, a1, -half), at(r, a1, half), at(r, a0, half)}, radial, p.color);
      }
      disc[i] = at(inner, a0, zFace);
    }
    b.Face(std::span<const Vec3>(disc, segments), out, face);
  }
  return mesh;
}

MeshData Sphere(const SphereParams& p) {
  MeshData mesh;
  Builder b(mesh);
  // At least two rings, so that the top and bottom rows are never the same row and each can be
  // closed by its own kind of triangle.
  const int rings = std::clamp(p.rings, 2, 32);
  const int segments = ClampSegments(p.segments);
  const float r = std::fabs(p.radius);
  auto at = [&](int ring, int seg) {
    const float polar = Mathf::PI * ring / rings;
    const float azimuth = 2.0f * Mathf::PI * seg / segments;
    return Vec3{std::sin(polar) * std::cos(azimuth) * r, std::cos(polar) * r, std::sin(polar) * std::sin(azimuth) * r};
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      const Vec3 a = at(ring, seg), b1 = at(ring, seg + 1);
      const Vec3 c = at(ring + 1, seg + 1), d = at(ring + 1, seg);
      // The sphere is centred on the origin, so the mean of the corners already points outward.
      const Vec3 out = (a + b1 + c + d) * 0.25f;
      // In the top row a and b1 both fall on the pole, and in the bottom row c and d do, so one of
      // the pair is dropped.
      if (ring == 0)
        b.Face({a, c, d}, out, p.color);
      else if (ring == rings - 1)
        b.Face({a, b1, d}, out, p.color);
      else
        b.Face({a, b1, c, d}, out, p.color);
    }
  }
  return mesh;
}

MeshData Cone(const ConeParams& p) {
  MeshData mesh;
  Builder b(mesh);
  const int segments = ClampSegments(p.segments);
  const float r = std::fabs(p.radius), h = std::fabs(p.height);
  // The base stands at y 0, unlike the cylinder, which is centred. The hint runs from a point
  // inside the cone to the middle of each side: for height 12 these lie at y 3 and y 4, so it
  // leans slightly upward.
  const Vec3 apex{0, h, 0}, inside{0, h * 0.25f, 0};
  const float step = 2.0f * Mathf::PI / segments;
  for (int i = 0; i < segments; ++i) {
    const Vec3 a = OnCircleY(r, step * i, 0.0f), c = OnCircleY(r, step * (i + 1), 0.0f);
    b.Face({a, c, apex}, (a + c + apex) / 3.0f - inside, p.color);
  }
  Cap(b, segments, r, 0.0f, -1.0f, p.color);
  return mesh;
}

MeshData Merge(std::span<const MeshPart> parts) {
  MeshData out;
  size_t vertexTotal = 0, indexTotal = 0;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    vertexTotal += part.mesh->vertices.size();
    indexTotal += part.mesh->indices.size();
  }
  out.vertices.reserve(std::min<size_t>(vertexTotal, kMaxMeshVertices));
  out.indices.reserve(indexTotal);

  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const MeshData& src = *part.mesh;
    // A part that would pass the limit of 16-bit indices is left out whole, though a smaller one
    // after it may still fit. After 60000 vertices, a part of 6000 is skipped and one of 5000 is
    // taken.
    if (out.vertices.size() + src.vertices.size() > kMaxMeshVertices) continue;
    const auto base = static_cast<uint16_t>(out.vertices.size());
    const Vec3 s = part.scale;
    // Normals go through the inverse transpose, which for rotate-after-scale
    // is the rotation applied to n / s.
    for (const Vertex& v : src.vertices) {
      Vertex t = v;
      t.position = part.offset + part.rotation * Vec3::Scale(v.position, s);
      // With scale (2, 1, 1) a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
      // An axis scaled to 0 gives 0 instead of a division by zero.
      const Vec3 n{s.x != 0 ? v.normal.x / s.x : 0, s.y != 0 ? v.normal.y / s.y : 0, s.z != 0 ? v.normal.z / s.z : 0};
      t.normal = (part.rotation * n).Normalized();
      // A tint replaces the part's own vertex colours; it does not multiply them.
      if (part.tint) t.color = *part.tint;
      out.vertices.push_back(t);
      out.bounds.Encapsulate(t.position);
    }
    // An odd number of negative scales turns the triangles inside out, so two corners are swapped
    // to restore their winding. Scale (-1, 1, 1) needs this, while (-1, -1, 1) is only a half
    // turn.
    const bool mirrored = s.x * s.y * s.z < 0.0f;
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      const uint16_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
      out.indices.push_back(static_cast<uint16_t>(base + a));
      out.indices.push_back(static_cast<uint16_t>(base + (mirrored ? c : b)));
      out.indices.push_back(static_cast<uint16_t>(base + (mirrored ? b : c)));
    }
  }
  return out;
}

}  // namespace tt::MeshGen
