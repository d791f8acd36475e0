/*
 * Turns the parameters of each mesh kind, as read from data, into geometry. MeshKindOf leads from
 * a kind to its record, its factory and a cast, so that a recipe can be made empty, filled through
 * the record and then built. Build hands the parameters to a MeshGen generator and returns the
 * sub-meshes in index order: two for a chest, as many as the parts' indices ask for in a merge,
 * one for the other kinds. Build is const and returns fresh data, so a recipe can be built again
 * after its fields change.
 */
#include "engine/render/mesh_recipe.h"

#include <algorithm>

#include "engine/reflect/builder.h"
#include "engine/render/mesh_asset.h"

namespace tt {

namespace {

// Wraps one mesh as the list that Build returns. The mesh is moved in; a braced initialiser list
// would copy it, because its elements are const.
std::vector<MeshData> One(MeshData m) {
  std::vector<MeshData> out;
  out.push_back(std::move(m));
  return out;
}

template <class R>
std::unique_ptr<MeshRecipe> Make() {
  return std::make_unique<R>();
}

// Base and lid share the type ChestMesh, and `lid` is not a reflected field, so data cannot set
// it. This factory sets it before the fields are read.
std::unique_ptr<MeshRecipe> MakeLid() {
  auto r = std::make_unique<ChestMesh>();
  r->lid = true;
  return r;
}

// The cast to R has to come before the pointer turns into void*. A recipe may have a second base,
// so the address of its MeshRecipe part need not be that of the R object the record's member
// pointers apply to. static_cast does not check, so the recipe must really be an R.
template <class R>
void* Self(MeshRecipe& r) {
  return static_cast<R*>(&r);
}

template <class R>
MeshKindInfo Kind() {
  return MeshKindInfo{&Registry::Of<R>(), &Make<R>, &Self<R>};
}

}  // namespace

const MeshKindInfo& MeshKindOf(MeshKind kind) {
  // The enum value is the index, so the rows must keep the order of MeshKind: ChestLid is 6 and
  // lands on the MakeLid row. The table is static, so the returned reference stays valid.
  static const MeshKindInfo kinds[] = {
      Kind<BoxMesh>(),
      Kind<CylinderMesh>(),
      Kind<DiscMesh>(),
      Kind<RingMesh>(),
      Kind<BladeMesh>(),
      Kind<ChestMesh>(),
      MeshKindInfo{&Registry::Of<ChestMesh>(), &MakeLid, &Self<ChestMesh>},
      Kind<CoinMesh>(),
      Kind<SphereMesh>(),
      Kind<ConeMesh>(),
      Kind<MergeMesh>(),
      Kind<LogMesh>(),
      MeshKindInfo{},  // Custom
  };
  // Catches a kind that was named without getting a row. It compares counts alone, so two swapped
  // rows would still compile.
  static_assert(std::size(kinds) == EnumNames<MeshKind>::Count());
  const auto i = static_cast<size_t>(kind);
  // A value beyond the table gets the empty Custom row, whose pointers are null; callers must test
  // them before use.
  return i < std::size(kinds) ? kinds[i] : kinds[std::size(kinds) - 1];
}

void BarkBandsSpec::Reflect(TypeBuilder<BarkBandsSpec>& b) {
  b.Name("BarkBands");
  // The strings are the data format. Renaming one breaks the assets that use it, while renaming a
  // member does not.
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

// The recipe derives from the generator's parameter struct, so *this passes as that struct. A
// parameter added there needs a Field line below before data can set it.
std::vector<MeshData> BoxMesh::Build() const { return One(MeshGen::Box(*this)); }
void BoxMesh::Reflect(TypeBuilder<BoxMesh>& b) {
  b.Name("BoxMesh");
  b.Field("size", &BoxMesh::size).Field("color", &BoxMesh::color);
}

std::vector<MeshData> CylinderMesh::Build() const {
  // Copies just the generator's part of the recipe. The two parameters whose data form differs are
  // then converted by hand, which overwrites the barkBands and capColor that came with the copy.
  MeshGen::CylinderParams p = *this;
  p.barkBands = MeshGen::BarkBands{bands.count, bands.depth, bands.color, bands.thickness};
  p.capColor = SetOrNone(caps);
  return One(MeshGen::Cylinder(p));
}
void CylinderMesh::Reflect(TypeBuilder<CylinderMesh>& b) {
  b.Name("CylinderMesh");
  // barkBands and capColor go to `bands` and `caps`, the members Build converts from. Bound to the
  // generator's own members, their values would be lost in Build.
  b.Field("radius", &CylinderMesh::radius)
      .Field("height", &CylinderMesh::height)
      .Field("segments", &CylinderMesh::segments)
      .Field("color", &CylinderMesh::color)
      .Field("barkBands", &CylinderMesh::bands)
      .Field("capColor", &CylinderMesh::caps)
      .Field("taper", &CylinderMesh::taper);
}

std::vector<MeshData> DiscMesh::Build() const {
  MeshGen::DiscParams p = *this;
  // As with the cylinder's caps: a NaN red channel in `edge` becomes nullopt, so the record can
  // hold a plain Color with no separate flag.
  p.edgeColor = SetOrNone(edge);
  return One(MeshGen::Disc(p));
}
void DiscMesh::Reflect(TypeBuilder<DiscMesh>& b) {
  b.Name("DiscMesh");
  b.Field("radius", &DiscMesh::radius)
      .Field("segments", &DiscMesh::segments)
      .Field("color", &DiscMesh::color)
      .Field("thickness", &DiscMesh::thickness)
      .Field("edgeColor", &DiscMesh::edge)
      .Field("fade", &DiscMesh::fade)
      .Field("rings", &DiscMesh::rings);
}

std::vector<MeshData> RingMesh::Build() const { return One(MeshGen::Ring(*this)); }
void RingMesh::Reflect(TypeBuilder<RingMesh>& b) {
  b.Name("RingMesh");
  b.Field("inner", &RingMesh::inner)
      .Field("outer", &RingMesh::outer)
      .Field("segments", &RingMesh::segments)
      .Field("color", &RingMesh::color)
      .Field("thickness", &RingMesh::thickness);
}

std::vector<MeshData> BladeMesh::Build() const { return One(MeshGen::Blade(*this)); }
void BladeMesh::Reflect(TypeBuilder<BladeMesh>& b) {
  b.Name("BladeMesh");
  b.Field("length", &BladeMesh::length)
      .Field("width", &BladeMesh::width)
      .Field("thickness", &BladeMesh::thickness)
      .Field("bladeColor", &BladeMesh::bladeColor)
      .Field("handleColor", &BladeMesh::handleColor);
}

std::vector<MeshData> ChestMesh::Build() const {
  MeshGen::ChestPiece piece = lid ? MeshGen::ChestLidParts(*this) : MeshGen::ChestBaseParts(*this);
  std::vector<MeshData> out;
  // The push order is the sub-mesh index, 0 for wood and 1 for metal, and a renderer picks its
  // materials by that index.
  out.push_back(std::move(piece.wood));
  out.push_back(std::move(piece.metal));
  return out;
}
void ChestMesh::Reflect(TypeBuilder<ChestMesh>& b) {
  b.Name("ChestMesh");
  b.Field("size", &ChestMesh::size)
      .Field("color", &ChestMesh::color)
      .Field("trimColor", &ChestMesh::trimColor)
      .Field("lidFraction", &ChestMesh::lidFraction);
}

std::vector<MeshData> CoinMesh::Build() const { return One(MeshGen::Coin(*this)); }
void CoinMesh::Reflect(TypeBuilder<CoinMesh>& b) {
  b.Name("CoinMesh");
  b.Field("radius", &CoinMesh::radius)
      .Field("thickness", &CoinMesh::thickness)
      .Field("segments", &CoinMesh::segments)
      .Field("color", &CoinMesh::color);
}

std::vector<MeshData> SphereMesh::Build() const { return One(MeshGen::Sphere(*this)); }
void SphereMesh::Reflect(TypeBuilder<SphereMesh>& b) {
  b.Name("SphereMesh");
  b.Field("radius", &SphereMesh::radius)
      .Field("rings", &SphereMesh::rings)
      .Field("segments", &SphereMesh::segments)
      .Field("color", &SphereMesh::color);
}

std::vector<MeshData> ConeMesh::Build() const { return One(MeshGen::Cone(*this)); }
void ConeMesh::Reflect(TypeBuilder<ConeMesh>& b) {
  b.Name("ConeMesh");
  b.Field("radius", &ConeMesh::radius)
      .Field("height", &ConeMesh::height)
      .Field("segments", &ConeMesh::segments)
      .Field("color", &ConeMesh::color);
}

std::vector<MeshData> LogMesh::Build() const { return One(MeshGen::Log(*this)); }
void LogMesh::Reflect(TypeBuilder<LogMesh>& b) {
  b.Name("LogMesh");
  b.Field("radius", &LogMesh::radius)
      .Field("height", &LogMesh::height)
      .Field("segments", &LogMesh::segments)
      .Field("taper", &LogMesh::taper)
      .Field("bevel", &LogMesh::bevel)
      .Field("ridges", &LogMesh::ridges)
      .Field("ridgeDepth", &LogMesh::ridgeDepth)
      .Field("variation", &LogMesh::variation)
      .Field("seed", &LogMesh::seed)
      .Field("bark", &LogMesh::bark)
      .Field("groove", &LogMesh::groove)
      .Field("grain", &LogMesh::grain)
      .Field("grainRing", &LogMesh::grainRing)
      .Field("grainRings", &LogMesh::grainRings)
      .Field("barkRim", &LogMesh::barkRim)
      .Field("occlusion", &LogMesh::occlusion)
      .Field("bands", &LogMesh::bands)
      .Field("bandColor", &LogMesh::bandColor)
      .Field("bandWidth", &LogMesh::bandWidth);
}

// Merges the parts of each sub-mesh index into one mesh. Parts with indices 0 and 2 give three
// sub-meshes, the middle one merged from an empty list.
std::vector<MeshData> MergeMesh::Build() const {
  int groups = 1;
  // A part without a mesh still raises the count, so the numbering does not depend on which meshes
  // are set. Starting from 1 gives one sub-mesh even for an empty part list.
  for (const MeshPartSpec& part : parts) groups = std::max(groups, part.subMesh + 1);
  std::vector<MeshData> out;
  std::vector<MeshGen::MeshPart> pieces;
  for (int g = 0; g < groups; ++g) {
    // Reused to keep its capacity, and cleared so that a group does not take over the pieces of
    // the one before.
    pieces.clear();
    for (const MeshPartSpec& part : parts) {
      if (part.subMesh != g || part.mesh == nullptr) continue;
      // Every sub-mesh of a part joins the part's own group.
      for (size_t s = 0; s < part.mesh->SubMeshCount(); ++s) {
        MeshGen::MeshPart piece;
        // Points into the part's mesh asset, which must stay alive and unchanged until Merge has
        // returned.
        piece.mesh = &part.mesh->Data(s);
        piece.offset = part.offset;
        piece.rotation = part.rotation;
        piece.scale = part.scale;
        piece.tint = SetOrNone(part.tint);
        pieces.push_back(piece);
      }
    }
    // Pushed even when no piece was found, so that out[g] stays sub-mesh g.
    out.push_back(MeshGen::Merge(pieces));
  }
  return out;
}
void MergeMesh::Reflect(TypeBuilder<MergeMesh>& b) {
  b.Name("MergeMesh");
  b.Field("parts", &MergeMesh::parts);
}

}  // namespace tt
