#pragma once
// Procedural low-poly meshes. Every face gets its own vertices and its face
// normal, so lighting shows the facets (the flat-shaded look) without any
// shader trickery. Front faces wind so that Cross(b - a, c - a) points out of
// the solid. Counts are clamped to small ranges so that every result fits in
// 16-bit indices; out-of-range sizes are taken as their absolute value.
//
// Orientation: +y up; round things stand on the y axis except the coin, which
// faces along z so it can spin about y. The chest's front (its lock) is at
// -z, facing a camera that looks along +z.

#include <optional>
#include <span>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/render/mesh_data.h"

namespace tt::MeshGen {

inline constexpr int kMinSegments = 3;
inline constexpr int kMaxSegments = 64;
inline constexpr int kMaxBands = 16;

// Centred on the origin.
struct BoxParams {
  Vec3 size{1, 1, 1};
  Color color{1, 1, 1, 1};
};
MeshData Box(const BoxParams& p);

// Grooves cut round a trunk: `count` bands spread evenly up the side, each
// `thickness` of the spacing between bands tall, `depth` deep (a negative
// depth raises them instead).
struct BarkBands {
  int count = 0;
  float depth = 0.03f;
  Color color{0.35f, 0.2f, 0.1f, 1};
  float thickness = 0.3f;
};

// Upright, centred on the origin (y from -height/2 to height/2).
struct CylinderParams {
  float radius = 0.5f;
  float height = 1.0f;
  int segments = 10;
  Color color{1, 1, 1, 1};
  BarkBands barkBands{};
  std::optional<Color> capColor = std::nullopt;  // top and bottom; the side colour when unset
  // How much narrower the top is, as a fraction of the radius (0 to 0.9).
  // Stacked pieces that each narrow by more than 1 - cos(180° / segments)
  // hide the top below them under the one above, whatever their turn.
  float taper = 0.0f;
};
MeshData Cylinder(const CylinderParams& p);

// Flat, facing up at y = 0. With a thickness it becomes a slab whose top is
// at y = 0, its side in `edgeColor` (the main colour when unset).
struct DiscParams {
  float radius = 1.0f;
  int segments = 24;
  Color color{1, 1, 1, 1};
  float thickness = 0.0f;
  std::optional<Color> edgeColor = std::nullopt;
  // Above 0 (and with no thickness): the outer part of the radius, as a
  // fraction of it, over which the disc fades to clear, a soft round shadow.
  float fade = 0.0f;
  // Above 1: the top split into this many rings, closer together near the
  // middle, so a wide ground lit and fogged per vertex still fades smoothly.
  int rings = 1;
};
MeshData Disc(const DiscParams& p);

struct RingParams {
  float inner = 0.8f;
  float outer = 1.0f;
  int segments = 24;
  Color color{1, 1, 1, 1};
  float thickness = 0.0f;
};
MeshData Ring(const RingParams& p);

// A throwing knife pointing along +y, flat in the xy plane, centred on the
// origin so that it spins about its middle. `length` is tip to pommel.
struct BladeParams {
  float length = 1.0f;
  float width = 0.2f;
  float thickness = 0.04f;
  Color bladeColor{0.85f, 0.88f, 0.92f, 1};
  Color handleColor{0.55f, 0.3f, 0.15f, 1};
};
MeshData Blade(const BladeParams& p);

// `size` is the whole closed chest; the lid takes `lidFraction` of its height.
// The base stands on y = 0. The lid's origin is its hinge, the bottom of its
// back edge: place it at (0, base height, size.z / 2) on the base and turn it
// about +x (positive opens) to lift the front.
struct ChestParams {
  Vec3 size{1.0f, 0.8f, 0.7f};
  Color color{0.6f, 0.35f, 0.15f, 1};
  Color trimColor{1.0f, 0.8f, 0.2f, 1};
  float lidFraction = 0.4f;
};
// The wood and the metal of a chest piece apart, so the metal can have a
// material of its own (gold shines, wood does not). Both stay in the
// piece's frame.
struct ChestPiece {
  MeshData wood;
  MeshData metal;
};
ChestPiece ChestBaseParts(const ChestParams& p);
ChestPiece ChestLidParts(const ChestParams& p);
// The piece's wood and metal merged into one mesh.
MeshData ChestBase(const ChestParams& p);
MeshData ChestLid(const ChestParams& p);
float ChestBaseHeight(const ChestParams& p);

// A coin facing along z, centred, with a raised rim on both faces.
struct CoinParams {
  float radius = 0.5f;
  float thickness = 0.1f;
  int segments = 16;
  Color color{1.0f, 0.78f, 0.15f, 1};
};
MeshData Coin(const CoinParams& p);

// Latitude/longitude sphere, centred; few rings and segments keep it faceted.
struct SphereParams {
  float radius = 0.5f;
  int rings = 4;
  int segments = 6;
  Color color{1, 1, 1, 1};
};
MeshData Sphere(const SphereParams& p);

// Base disc at y = 0, apex at y = height.
struct ConeParams {
  float radius = 0.5f;
  float height = 1.0f;
  int segments = 8;
  Color color{1, 1, 1, 1};
};
MeshData Cone(const ConeParams& p);

// One piece of a composite mesh: scaled, then rotated, then moved. A tint
// replaces the piece's vertex colours.
struct MeshPart {
  const MeshData* mesh = nullptr;
  Vec3 offset{};
  Quat rotation = Quat::Identity();
  Vec3 scale{1, 1, 1};
  std::optional<Color> tint = std::nullopt;
};
// Joins the parts into one mesh (one draw). A mirroring scale keeps faces
// outward. A part that would push the result past kMaxMeshVertices is left
// out, and so are null parts.
MeshData Merge(std::span<const MeshPart> parts);

// A log: a rounded trunk piece upright on the y axis, centred (y from
// -height/2 to height/2). Its ends are bevelled round, its bark runs in
// vertical ridges with grooves between them, its top shows end grain in
// rings, and it is darker where it meets the logs above and below (light
// the stack cannot reach there). The outline never passes `radius`, which
// it reaches on +x.
struct LogParams {
  float radius = 1.0f;
  float height = 1.0f;
  int segments = 18;            // around the log
  float taper = 0.0f;           // how much narrower the top is (0 to 0.9)
  float bevel = 0.08f;          // the rounded edge, as a fraction of the radius
  int ridges = 6;               // grooves between ridges round the bark
  float ridgeDepth = 0.06f;     // a groove's depth, as a fraction of the radius
  float variation = 0.12f;      // how much the bark's shade wanders from ridge to ridge
  int seed = 1;                 // which wander
  Color bark{0.8f, 0.5f, 0.25f, 1};
  Color groove{0.55f, 0.3f, 0.15f, 1};
  Color grain{1.0f, 0.85f, 0.6f, 1};      // the end's light wood
  Color grainRing{0.85f, 0.6f, 0.35f, 1}; // the end's year rings
  int grainRings = 2;
  float barkRim = 0.1f;         // the bark seen round the end, as a fraction of the radius
  float occlusion = 0.4f;       // how much darker the bark is where logs meet (0 to 0.9)
  int bands = 0;                // hoops of `bandColor` round the bark
  Color bandColor{1.0f, 0.8f, 0.25f, 1};
  float bandWidth = 0.12f;      // as a fraction of the height
};
MeshData Log(const LogParams& p);

// Darkens the colours of the vertices below `height` (mesh space), most at
// `floor`: the light that does not reach under a thing standing there.
void BakeFloorOcclusion(MeshData& mesh, float floor, float height, float darkest);

}  // namespace tt::MeshGen
