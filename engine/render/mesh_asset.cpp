#include "engine/render/mesh_asset.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/log/log.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/render_context.h"

namespace tt {

namespace {

bool IsSet(float v) { return !std::isnan(v); }
bool IsSet(int v) { return v != kUnsetInt; }
bool IsSet(Vec3 v) { return !std::isnan(v.x); }
bool IsSet(Color c) { return !std::isnan(c.r); }

template <class T>
void Take(T& into, const T& value) {
  if (IsSet(value)) into = value;
}

const MeshData& EmptyMesh() {
  static const MeshData empty;
  return empty;
}

// Which parameters each kind reads, so a parameter that would be ignored is
// reported instead of silently doing nothing.
constexpr unsigned kSize = 1u << 0, kColor = 1u << 1, kRadius = 1u << 2, kHeight = 1u << 3,
                   kSegments = 1u << 4, kRings = 1u << 5, kThickness = 1u << 6, kInner = 1u << 7,
                   kOuter = 1u << 8, kLength = 1u << 9, kWidth = 1u << 10, kCapColor = 1u << 11,
                   kEdgeColor = 1u << 12, kBladeColor = 1u << 13, kHandleColor = 1u << 14,
                   kTrimColor = 1u << 15, kLidFraction = 1u << 16;
constexpr const char* kParamNames[] = {"size", "color", "radius", "height", "segments", "rings",
                                       "thickness", "inner", "outer", "length", "width", "capColor",
                                       "edgeColor", "bladeColor", "handleColor", "trimColor", "lidFraction"};

unsigned ParamsOf(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return kSize | kColor;
    case MeshKind::Cylinder: return kRadius | kHeight | kSegments | kColor | kCapColor;
    case MeshKind::Disc: return kRadius | kSegments | kColor | kThickness | kEdgeColor;
    case MeshKind::Ring: return kInner | kOuter | kSegments | kColor | kThickness;
    case MeshKind::Blade: return kLength | kWidth | kThickness | kBladeColor | kHandleColor;
    case MeshKind::ChestBase:
    case MeshKind::ChestLid: return kSize | kColor | kTrimColor | kLidFraction;
    case MeshKind::Coin: return kRadius | kThickness | kSegments | kColor;
    case MeshKind::Sphere: return kRadius | kRings | kSegments | kColor;
    case MeshKind::Cone: return kRadius | kHeight | kSegments | kColor;
    case MeshKind::Merge:
    case MeshKind::Custom: return 0;
  }
  return 0;
}

}  // namespace

void BarkBandsSpec::Reflect(TypeBuilder<BarkBandsSpec>& b) {
  b.Name("BarkBands");
  b.Field("count", &BarkBandsSpec::count)
      .Field("depth", &BarkBandsSpec::depth)
      .Field("color", &BarkBandsSpec::color)
      .Field("thickness", &BarkBandsSpec::thickness);
}

void MeshPartSpec::Reflect(TypeBuilder<MeshPartSpec>& b) {
  b.Name("MeshPart");
  b.Field("mesh", &MeshPartSpec::mesh)
      .Field("offset", &MeshPartSpec::offset)
      .Field("rotation", &MeshPartSpec::rotation)
      .Field("scale", &MeshPartSpec::scale)
      .Field("tint", &MeshPartSpec::tint)
      .Field("subMesh", &MeshPartSpec::subMesh);
}

size_t Mesh::SubMeshCount() {
  if (!built_) Build();
  return subMeshes_.size();
}

const MeshData& Mesh::Data(size_t subMesh) {
  if (!built_) Build();
  return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : EmptyMesh();
}

MeshBounds Mesh::Bounds() {
  if (!built_) Build();
  MeshBounds all;
  for (const MeshData& m : subMeshes_)
    if (!m.bounds.IsEmpty()) {
      all.Encapsulate(m.bounds.min);
      all.Encapsulate(m.bounds.max);
    }
  return all;
}

MeshId Mesh::GpuMesh(size_t subMesh) {
  if (!built_) Build();
  RenderDevice* device = RenderContext::Device();
  if (device == nullptr) return kNoMesh;
  if (gpuGeneration_ != RenderContext::Generation()) {
    // A new device: whatever was uploaded before went with the old one.
    gpu_.clear();
    for (const MeshData& m : subMeshes_) gpu_.push_back(m.vertices.empty() ? kNoMesh : device->CreateMesh(m));
    gpuGeneration_ = RenderContext::Generation();
  }
  return subMesh < gpu_.size() ? gpu_[subMesh] : kNoMesh;
}

void Mesh::SetData(MeshData data) {
  std::vector<MeshData> one;
  one.push_back(std::move(data));
  SetSubMeshes(std::move(one));
}

void Mesh::SetSubMeshes(std::vector<MeshData> subMeshes) {
  ReleaseGpu();
  kind = MeshKind::Custom;
  subMeshes_ = std::move(subMeshes);
  if (subMeshes_.empty()) subMeshes_.emplace_back();
  for (MeshData& m : subMeshes_)
    if (m.bounds.IsEmpty()) m.RecomputeBounds();
  built_ = true;
}

void Mesh::Invalidate() {
  if (kind == MeshKind::Custom) return;  // nothing to rebuild from
  ReleaseGpu();
  subMeshes_.clear();
  built_ = false;
}

void Mesh::ReleaseGpu() {
  RenderDevice* device = RenderContext::Device();
  if (device != nullptr && gpuGeneration_ == RenderContext::Generation())
    for (MeshId id : gpu_)
      if (id != kNoMesh) device->DestroyMesh(id);
  gpu_.clear();
  gpuGeneration_ = 0;
}

void Mesh::Build() {
  if (building_) {
    Log::Error("mesh " + Id() + " is one of its own parts");
    return;
  }
  building_ = true;
  subMeshes_.clear();

  const unsigned set = (IsSet(size) ? kSize : 0) | (IsSet(color) ? kColor : 0) | (IsSet(radius) ? kRadius : 0) |
                       (IsSet(height) ? kHeight : 0) | (IsSet(segments) ? kSegments : 0) |
                       (IsSet(rings) ? kRings : 0) | (IsSet(thickness) ? kThickness : 0) |
                       (IsSet(inner) ? kInner : 0) | (IsSet(outer) ? kOuter : 0) | (IsSet(length) ? kLength : 0) |
                       (IsSet(width) ? kWidth : 0) | (IsSet(capColor) ? kCapColor : 0) |
                       (IsSet(edgeColor) ? kEdgeColor : 0) | (IsSet(bladeColor) ? kBladeColor : 0) |
                       (IsSet(handleColor) ? kHandleColor : 0) | (IsSet(trimColor) ? kTrimColor : 0) |
                       (IsSet(lidFraction) ? kLidFraction : 0);
  const unsigned unused = set & ~ParamsOf(kind);
  for (unsigned bit = 0; bit < std::size(kParamNames); ++bit)
    if (unused & (1u << bit))
      Log::Error("mesh " + Id() + ": \"" + kParamNames[bit] + "\" does nothing for a " +
                 std::string(EnumName(kind)));

  MeshData data;
  switch (kind) {
    case MeshKind::Box: {
      MeshGen::BoxParams p;
      Take(p.size, size);
      Take(p.color, color);
      data = MeshGen::Box(p);
      break;
    }
    case MeshKind::Cylinder: {
      MeshGen::CylinderParams p;
      Take(p.radius, radius);
      Take(p.height, height);
      Take(p.segments, segments);
      Take(p.color, color);
      p.barkBands = MeshGen::BarkBands{barkBands.count, barkBands.depth, barkBands.color, barkBands.thickness};
      if (IsSet(capColor)) p.capColor = capColor;
      data = MeshGen::Cylinder(p);
      break;
    }
    case MeshKind::Disc: {
      MeshGen::DiscParams p;
      Take(p.radius, radius);
      Take(p.segments, segments);
      Take(p.color, color);
      Take(p.thickness, thickness);
      if (IsSet(edgeColor)) p.edgeColor = edgeColor;
      data = MeshGen::Disc(p);
      break;
    }
    case MeshKind::Ring: {
      MeshGen::RingParams p;
      Take(p.inner, inner);
      Take(p.outer, outer);
      Take(p.segments, segments);
      Take(p.color, color);
      Take(p.thickness, thickness);
      data = MeshGen::Ring(p);
      break;
    }
    case MeshKind::Blade: {
      MeshGen::BladeParams p;
      Take(p.length, length);
      Take(p.width, width);
      Take(p.thickness, thickness);
      Take(p.bladeColor, bladeColor);
      Take(p.handleColor, handleColor);
      data = MeshGen::Blade(p);
      break;
    }
    case MeshKind::ChestBase:
    case MeshKind::ChestLid: {
      MeshGen::ChestParams p;
      Take(p.size, size);
      Take(p.color, color);
      Take(p.trimColor, trimColor);
      Take(p.lidFraction, lidFraction);
      data = kind == MeshKind::ChestBase ? MeshGen::ChestBase(p) : MeshGen::ChestLid(p);
      break;
    }
    case MeshKind::Coin: {
      MeshGen::CoinParams p;
      Take(p.radius, radius);
      Take(p.thickness, thickness);
      Take(p.segments, segments);
      Take(p.color, color);
      data = MeshGen::Coin(p);
      break;
    }
    case MeshKind::Sphere: {
      MeshGen::SphereParams p;
      Take(p.radius, radius);
      Take(p.rings, rings);
      Take(p.segments, segments);
      Take(p.color, color);
      data = MeshGen::Sphere(p);
      break;
    }
    case MeshKind::Cone: {
      MeshGen::ConeParams p;
      Take(p.radius, radius);
      Take(p.height, height);
      Take(p.segments, segments);
      Take(p.color, color);
      data = MeshGen::Cone(p);
      break;
    }
    case MeshKind::Merge: {
      int groups = 1;
      for (const MeshPartSpec& part : parts) groups = std::max(groups, part.subMesh + 1);
      std::vector<MeshGen::MeshPart> pieces;
      for (int g = 0; g < groups; ++g) {
        pieces.clear();
        for (const MeshPartSpec& part : parts) {
          if (part.subMesh != g || part.mesh == nullptr) continue;
          // Every sub-mesh of a part joins the part's own group.
          for (size_t s = 0; s < part.mesh->SubMeshCount(); ++s) {
            MeshGen::MeshPart piece;
            piece.mesh = &part.mesh->Data(s);
            piece.offset = part.offset;
            piece.rotation = part.rotation;
            piece.scale = part.scale;
            if (IsSet(part.tint)) piece.tint = part.tint;
            pieces.push_back(piece);
          }
        }
        subMeshes_.push_back(MeshGen::Merge(pieces));
      }
      built_ = true;
      building_ = false;
      return;
    }
    case MeshKind::Custom: break;  // filled by SetData
  }
  subMeshes_.push_back(std::move(data));
  built_ = true;
  building_ = false;
}

void Mesh::Reflect(TypeBuilder<Mesh>& b) {
  b.Name("Mesh");
  b.Field("kind", &Mesh::kind)
      .Field("size", &Mesh::size)
      .Field("color", &Mesh::color)
      .Field("radius", &Mesh::radius)
      .Field("height", &Mesh::height)
      .Field("segments", &Mesh::segments)
      .Field("rings", &Mesh::rings)
      .Field("thickness", &Mesh::thickness)
      .Field("inner", &Mesh::inner)
      .Field("outer", &Mesh::outer)
      .Field("length", &Mesh::length)
      .Field("width", &Mesh::width)
      .Field("barkBands", &Mesh::barkBands)
      .Field("capColor", &Mesh::capColor)
      .Field("edgeColor", &Mesh::edgeColor)
      .Field("bladeColor", &Mesh::bladeColor)
      .Field("handleColor", &Mesh::handleColor)
      .Field("trimColor", &Mesh::trimColor)
      .Field("lidFraction", &Mesh::lidFraction)
      .Field("parts", &Mesh::parts);
}

}  // namespace tt
