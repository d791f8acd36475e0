#pragma once
// CPU-side mesh: what the generators produce and a render device uploads.
// Indices are 16-bit because GLES2 (and WebGL 1) only draw 32-bit indices
// through an extension; a mesh therefore holds at most kMaxMeshVertices.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace tt {

inline constexpr uint32_t kMaxMeshVertices = 65535;

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Color color;  // multiplied by the material's base colour
  Vec2 uv;
};

// Axis-aligned box in mesh space; empty (min > max) until a point is added.
struct MeshBounds {
  Vec3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  Vec3 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return IsEmpty() ? Vec3::Zero() : max - min; }
  // Corners 0..7: bit 0 picks max x, bit 1 max y, bit 2 max z.
  Vec3 Corner(int i) const {
    return {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
  }
  void Encapsulate(Vec3 p) {
    min = Vec3::Min(min, p);
    max = Vec3::Max(max, p);
  }
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;  // triangle list
  MeshBounds bounds;

  size_t TriangleCount() const { return indices.size() / 3; }
  void RecomputeBounds() {
    bounds = MeshBounds{};
    for (const Vertex& v : vertices) bounds.Encapsulate(v.position);
  }
};

}  // namespace tt
