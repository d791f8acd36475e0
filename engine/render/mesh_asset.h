#pragma once
// A mesh as data (assets/data/*.json, type "Mesh"): a recipe for one of the
// procedural generators and its parameters, named as the generator's own
// parameter fields. A parameter left out takes that generator's default.
//   {"id": "trunk", "type": "Mesh", "kind": "Cylinder", "radius": 0.6,
//    "segments": 9, "color": "#c98b4f", "barkBands": {"count": 2}}
//   {"id": "fox", "type": "Mesh", "kind": "Merge", "parts": [
//      {"mesh": "foxBody", "tint": "#ff8a2b"},
//      {"mesh": "foxEar", "offset": [0.2, 0.8, 0], "rotation": [0, 0, 15]}]}
//
// The geometry is built on first use and uploaded once to the current render
// device; both stay with the asset, so scene reloads never rebuild them.
// Merge parts may go to separate sub-meshes ("subMesh": 1), each drawn with
// its own material of the renderer.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/builder.h"
#include "engine/reflect/data_asset.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_device.h"

namespace tt {

enum class MeshKind { Box, Cylinder, Disc, Ring, Blade, ChestBase, ChestLid, Coin, Sphere, Cone, Merge, Custom };

// Unset parameters: the generator's default applies.
inline constexpr float kUnsetFloat = std::numeric_limits<float>::quiet_NaN();
inline constexpr int kUnsetInt = std::numeric_limits<int>::min();
inline constexpr Vec3 kUnsetVec3{kUnsetFloat, kUnsetFloat, kUnsetFloat};
inline constexpr Color kUnsetColor{kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat};

struct BarkBandsSpec {
  int count = 0;
  float depth = 0.03f;
  Color color{0.35f, 0.2f, 0.1f, 1};
  float thickness = 0.3f;
  static void Reflect(TypeBuilder<BarkBandsSpec>& b);
};

class Mesh;

// One piece of a Merge: scaled, then rotated, then moved; a tint replaces
// its vertex colours.
struct MeshPartSpec {
  Mesh* mesh = nullptr;
  Vec3 offset{};
  Quat rotation = Quat::Identity();
  Vec3 scale{1, 1, 1};
  Color tint = kUnsetColor;
  int subMesh = 0;
  static void Reflect(TypeBuilder<MeshPartSpec>& b);
};

class Mesh : public DataAsset {
 public:
  MeshKind kind = MeshKind::Box;
  Vec3 size = kUnsetVec3;  // Box, ChestBase, ChestLid
  Color color = kUnsetColor;
  float radius = kUnsetFloat;
  float height = kUnsetFloat;
  int segments = kUnsetInt;
  int rings = kUnsetInt;
  float thickness = kUnsetFloat;
  float inner = kUnsetFloat, outer = kUnsetFloat;   // Ring
  float length = kUnsetFloat, width = kUnsetFloat;  // Blade
  BarkBandsSpec barkBands;                          // Cylinder
  Color capColor = kUnsetColor;                     // Cylinder
  Color edgeColor = kUnsetColor;                    // Disc
  Color bladeColor = kUnsetColor, handleColor = kUnsetColor;
  Color trimColor = kUnsetColor;                    // ChestBase, ChestLid
  float lidFraction = kUnsetFloat;
  std::vector<MeshPartSpec> parts;                  // Merge

  // Build on first call; at least one sub-mesh (maybe empty) once built.
  size_t SubMeshCount();
  const MeshData& Data(size_t subMesh = 0);
  MeshBounds Bounds();
  // The sub-mesh on the current render device, uploaded on first call (and
  // again after the device changed); kNoMesh without a device or geometry.
  MeshId GpuMesh(size_t subMesh = 0);

  // Geometry made in code (kind Custom); replaces any built or uploaded one.
  void SetData(MeshData data);
  void SetSubMeshes(std::vector<MeshData> subMeshes);
  // After parameters were changed in code: rebuilt on next use.
  void Invalidate();

  static void Reflect(TypeBuilder<Mesh>& b);

 private:
  void Build();
  void ReleaseGpu();

  std::vector<MeshData> subMeshes_;
  bool built_ = false;
  bool building_ = false;  // a Merge that names itself is an authoring error
  std::vector<MeshId> gpu_;
  uint32_t gpuGeneration_ = 0;
};

}  // namespace tt

TT_ENUM_NAMES(tt::MeshKind, "Box", "Cylinder", "Disc", "Ring", "Blade", "ChestBase", "ChestLid", "Coin", "Sphere",
              "Cone", "Merge", "Custom")
