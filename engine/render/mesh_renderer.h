#pragma once
// Draws a Mesh asset with the object's world transform.
//   {"type": "MeshRenderer", "mesh": "trunk", "materials": ["bark"]}
//
// `materials` are the shared assets, one per sub-mesh (the last one serves
// any further sub-mesh). As on the common game platforms, material() hands
// out this renderer's own instance of a slot, copied from the asset at first
// use: changing it changes only this renderer. sharedMaterial() is the asset
// itself, shared with every renderer that names it. Replacing a slot's asset
// (SetMaterial, SetSharedMaterials, or writing `materials` directly) drops
// that slot's instance.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"

namespace tt {

class MeshRenderer : public Component {
 public:
  Mesh* mesh = nullptr;
  std::vector<Material*> materials;

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  // This renderer's instance of slot `index` (made on first call); null
  // when the slot has no material.
  Material* material(size_t index = 0);
  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  // Slot 0's asset := `m`; the other slots stay.
  void SetMaterial(Material* m);
  void SetSharedMaterials(const std::vector<Material*>& list);

  // On every slot's instance.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  void SetColor(Color value) { SetColor(Material::kColor, value); }
  // Slot 0 as drawn: its instance when there is one, else the asset.
  float GetFloat(std::string_view name) const;

  // What slot `index` draws with: its live instance, else its asset (null
  // when the renderer has no material).
  const Material* DrawnMaterial(size_t index) const;

  static void Reflect(TypeBuilder<MeshRenderer>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Owned copies; a slot's copy counts only while its asset is still the
  // one it was taken from.
  std::vector<std::shared_ptr<Material>> instances_;
};

}  // namespace tt
