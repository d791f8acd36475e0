#pragma once
// The parameters of one mesh kind, read from the mesh asset's own fields. Each
// kind declares its record in the registry like any type, so a parameter the
// kind does not use is an unknown field at load, with the usual message:
//   {"id": "log", "type": "Mesh", "kind": "Cylinder", "radius": 0.6}   loads
//   {"id": "box", "type": "Mesh", "kind": "Box", "radius": 0.6}        does not
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_gen.h"

namespace tt {

enum class MeshKind { Box, Cylinder, Disc, Ring, Blade, ChestBase, ChestLid, Coin, Sphere, Cone, Merge, Log, Custom };

class Mesh;

class MeshRecipe {
 public:
  virtual ~MeshRecipe() = default;
  // At least one sub-mesh.
  virtual std::vector<MeshData> Build() const = 0;
};

// The record a kind reads and how to make an empty one; null for Custom,
// whose geometry comes from code.
struct MeshKindInfo {
  const TypeInfo* record = nullptr;
  std::unique_ptr<MeshRecipe> (*make)() = nullptr;
  // The recipe as its record, for the field readers and writers.
  void* (*self)(MeshRecipe&) = nullptr;
};
const MeshKindInfo& MeshKindOf(MeshKind kind);

// An unset colour in a record: the generator's own choice applies.
inline constexpr Color kUnsetColor{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
inline std::optional<Color> SetOrNone(Color c) { return std::isnan(c.r) ? std::nullopt : std::optional<Color>(c); }

struct BarkBandsSpec {
  int count = 0;
  float depth = 0.03f;
  Color color{0.35f, 0.2f, 0.1f, 1};
  float thickness = 0.3f;
  static void Reflect(TypeBuilder<BarkBandsSpec>& b);
};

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

struct BoxMesh : MeshRecipe, MeshGen::BoxParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<BoxMesh>& b);
};

struct CylinderMesh : MeshRecipe, MeshGen::CylinderParams {
  BarkBandsSpec bands;
  Color caps = kUnsetColor;
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<CylinderMesh>& b);
};

struct DiscMesh : MeshRecipe, MeshGen::DiscParams {
  Color edge = kUnsetColor;
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<DiscMesh>& b);
};

struct RingMesh : MeshRecipe, MeshGen::RingParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<RingMesh>& b);
};

struct BladeMesh : MeshRecipe, MeshGen::BladeParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<BladeMesh>& b);
};

// The base and the lid read one record, so a lid made to fit its base
// names the same numbers. Each is two sub-meshes, the wood and then the
// metal, for a material each.
struct ChestMesh : MeshRecipe, MeshGen::ChestParams {
  bool lid = false;
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<ChestMesh>& b);
};

struct CoinMesh : MeshRecipe, MeshGen::CoinParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<CoinMesh>& b);
};

struct SphereMesh : MeshRecipe, MeshGen::SphereParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<SphereMesh>& b);
};

struct ConeMesh : MeshRecipe, MeshGen::ConeParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<ConeMesh>& b);
};

struct LogMesh : MeshRecipe, MeshGen::LogParams {
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<LogMesh>& b);
};

// Parts may go to separate sub-meshes ("subMesh": 1), each drawn with its own
// material of the renderer.
struct MergeMesh : MeshRecipe {
  std::vector<MeshPartSpec> parts;
  std::vector<MeshData> Build() const override;
  static void Reflect(TypeBuilder<MergeMesh>& b);
};

}  // namespace tt

TT_ENUM_NAMES(tt::MeshKind, "Box", "Cylinder", "Disc", "Ring", "Blade", "ChestBase", "ChestLid", "Coin", "Sphere",
              "Cone", "Merge", "Log", "Custom")
