/*
 * Turns a mesh recipe into geometry on the CPU and then into meshes on the render device, each at
 * first need. Read fills a recipe from JSON, Build runs it into the sub-meshes, and GpuMesh
 * uploads these and remembers the device generation they belong to. SetSubMeshes bypasses the
 * recipe with finished geometry. The accessors build first while built_ is false, so callers need
 * not prepare a mesh before asking for its data.
 */
#include "engine/render/mesh_asset.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/render_context.h"

namespace tt {

namespace {

const MeshData& EmptyMesh() {
  static const MeshData empty;
  return empty;
}

}  // namespace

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
  // An empty box is skipped, because its corners at plus and minus infinity would stretch the
  // total without limit.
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
    // An empty sub-mesh still takes a slot, so that gpu_ and subMeshes_ share their indices.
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
  // Bounds the caller filled in are kept as they are, so they must already fit the vertices.
  for (MeshData& m : subMeshes_)
    if (m.bounds.IsEmpty()) m.RecomputeBounds();
  built_ = true;
}

void Mesh::ReleaseGpu() {
  RenderDevice* device = RenderContext::Device();
  // Ids from an earlier generation went with their device, so they are only forgotten and not
  // destroyed on the new one.
  if (device != nullptr && gpuGeneration_ == RenderContext::Generation())
    for (MeshId id : gpu_)
      if (id != kNoMesh) device->DestroyMesh(id);
  gpu_.clear();
  gpuGeneration_ = 0;
}

void Mesh::Build() {
  // Running the recipe can ask a part for its data and so come back here. The inner call returns
  // with nothing built, and whoever asked sees an empty mesh.
  if (building_) {
    Log::Error("mesh " + Id() + " is one of its own parts");
    return;
  }
  building_ = true;
  if (recipe_ == nullptr && MeshKindOf(kind).make != nullptr) recipe_ = MeshKindOf(kind).make();
  std::vector<MeshData> made;
  if (recipe_ != nullptr) made = recipe_->Build();
  // No recipe, or one that yields nothing, still leaves one empty sub-mesh.
  if (made.empty()) made.emplace_back();
  subMeshes_ = std::move(made);
  built_ = true;
  building_ = false;
}

// The kind comes first, whatever the order of the keys: it says which
// record the other keys belong to.
void Mesh::Read(Mesh& m, const Json& j, LoadContext& ctx, const std::function<bool(std::string_view)>& reserved) {
  MeshKind kind = MeshKind::Box;
  if (j.contains("kind")) {
    auto s = ctx.Enter("kind");
    Codec<MeshKind>::Read(kind, j["kind"], ctx);
  }
  const MeshKindInfo& info = MeshKindOf(kind);
  auto own = [&reserved](std::string_view key) { return key == "kind" || reserved(key); };
  if (info.make == nullptr) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!own(it.key())) {
        auto s = ctx.Enter(it.key());
        ctx.Fail("no parameters for a Custom mesh (its geometry comes from code)", "the field \"" + it.key() + "\"");
      }
    m.kind = kind;
    m.recipe_.reset();
    return;
  }
  std::unique_ptr<MeshRecipe> recipe = info.make();
  ReadFieldsExcept(*info.record, info.self(*recipe), j, ctx, own);
  m.kind = kind;
  m.recipe_ = std::move(recipe);
}

Json Mesh::Write(const Mesh& m) {
  const MeshKindInfo& info = MeshKindOf(m.kind);
  Json out = m.recipe_ != nullptr ? WriteFields(*info.record, info.self(*m.recipe_)) : Json::object();
  out["kind"] = std::string(EnumName(m.kind));
  return out;
}

void Mesh::Reflect(TypeBuilder<Mesh>& b) {
  b.Name("Mesh");
  b.ReadsItself(&Mesh::Read, &Mesh::Write);
}

}  // namespace tt
