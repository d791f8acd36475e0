#pragma once
// A mesh as data (assets/data/*.json, type "Mesh"): a recipe for one of the
// procedural generators and its parameters, named as the generator's own
// parameter fields. A parameter left out takes that generator's default; one
// the kind does not read is refused at load (mesh_recipe.h).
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
#include <functional>
#include <memory>
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_recipe.h"
#include "engine/render/render_device.h"

namespace tt {

class Mesh : public DataAsset {
 public:
  MeshKind kind = MeshKind::Box;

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
  static void Reflect(TypeBuilder<Mesh>& b);

 private:
  void Build();
  void ReleaseGpu();
  static void Read(Mesh& m, const Json& j, LoadContext& ctx, const std::function<bool(std::string_view)>& reserved);
  static Json Write(const Mesh& m);

  // The kind's parameters as read; made with the kind's defaults when the
  // mesh was made in code.
  std::unique_ptr<MeshRecipe> recipe_;

  std::vector<MeshData> subMeshes_;
  bool built_ = false;
  bool building_ = false;  // a Merge that names itself is an authoring error
  std::vector<MeshId> gpu_;
  uint32_t gpuGeneration_ = 0;
};

}  // namespace tt
