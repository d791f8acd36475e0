#pragma once
// The generators' shared tools: the face builder and a few small helpers.
// Only the generator files include this; it is no part of the MeshGen API.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_gen.h"

namespace tt::MeshGen::build {

inline int ClampSegments(int s) { return std::clamp(s, kMinSegments, kMaxSegments); }

inline Color Shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

inline Vec3 OnCircleY(float radius, float angle, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A repeatable value in [0, 1) for a pair of numbers: the same log looks the
// same on every run and every platform.
inline float Hash01(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Appends faces. Each face is a convex planar polygon given in any winding;
// the `outward` hint picks which side is the front, so no caller has to get
// vertex order right.
class Builder {
 public:
  explicit Builder(MeshData& mesh) : mesh_(mesh) {}

  void Face(std::initializer_list<Vec3> points, Vec3 outward, Color color) {
    Face(std::span<const Vec3>(points.begin(), points.size()), outward, color);
  }

  void Face(std::span<const Vec3> points, Vec3 outward, Color color) { Face(points, outward, color, {}); }

  // `colors`, when given, holds one colour per point (a gradient across the
  // face); otherwise the whole face is `color`.
  void Face(std::span<const Vec3> points, Vec3 outward, Color color, std::span<const Color> colors) {
    if (points.size() < 3) return;
    // Newell's method: robust for any planar polygon, even with a repeated point.
    Vec3 n{};
    for (size_t i = 0; i < points.size(); ++i) {
      const Vec3 a = points[i];
      const Vec3 b = points[(i + 1) % points.size()];
      n.x += (a.y - b.y) * (a.z + b.z);
      n.y += (a.z - b.z) * (a.x + b.x);
      n.z += (a.x - b.x) * (a.y + b.y);
    }
    if (n.SqrMagnitude() < 1e-14f) return;  // no area, nothing to see
    n = n.Normalized();
    const bool flip = Vec3::Dot(n, outward) < 0.0f;
    if (flip) n = -n;

    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
      const size_t k = flip ? count - 1 - i : i;
      const Vec3 p = points[k];
      mesh_.vertices.push_back(Vertex{p, n, colors.size() == count ? colors[k] : color, CornerUv(i, count)});
      mesh_.bounds.Encapsulate(p);
    }
    for (size_t i = 1; i + 1 < count; ++i) {
      mesh_.indices.push_back(base);
      mesh_.indices.push_back(static_cast<uint16_t>(base + i));
      mesh_.indices.push_back(static_cast<uint16_t>(base + i + 1));
    }
  }

  // A quad of a rounded surface: each corner keeps its own normal, so the
  // light runs smoothly across neighbouring quads. The winding follows the
  // normals.
  void SmoothQuad(const Vec3 (&p)[4], const Vec3 (&n)[4], const Color (&c)[4]) {
    const Vec3 facing = Vec3::Cross(p[1] - p[0], p[2] - p[0]) + Vec3::Cross(p[2] - p[0], p[3] - p[0]);
    if (facing.SqrMagnitude() < 1e-14f) return;
    const bool flip = Vec3::Dot(facing, n[0] + n[1] + n[2] + n[3]) < 0.0f;
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    for (int i = 0; i < 4; ++i) {
      const int k = flip ? 3 - i : i;
      mesh_.vertices.push_back(Vertex{p[k], n[k].Normalized(), c[k], CornerUv(static_cast<size_t>(i), 4)});
      mesh_.bounds.Encapsulate(p[k]);
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh_.indices.push_back(static_cast<uint16_t>(base + i));
  }

 private:
  static Vec2 CornerUv(size_t i, size_t count) {
    if (count != 4) return {};
    static constexpr Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return kCorners[i];
  }

  MeshData& mesh_;
};

}  // namespace tt::MeshGen::build
