/*
 * Keeps a renderer's shared material assets beside private copies made on demand, slot by slot. A
 * copy counts only while its source() is still the asset in its slot; material(), DrawnMaterial()
 * and the copy constructor each test this, so `materials` can be written directly. SetFloat and
 * SetColor go through material() and so create copies, while GetFloat goes through DrawnMaterial()
 * and creates none. The renderer is in the EnabledList from OnEnable to OnDisable.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/enabled_list.h"
#include "engine/reflect/builder.h"

namespace tt {

MeshRenderer::MeshRenderer(const MeshRenderer& other) : Component(other), mesh(other.mesh), materials(other.materials) {
  // A copy gets instances of its own, equal to the original's.
  instances_.resize(other.instances_.size());
  // Missing or outdated instances stay null here; material() makes them when asked.
  for (size_t i = 0; i < other.instances_.size(); ++i)
    if (other.instances_[i] && i < materials.size() && other.instances_[i]->source() == materials[i]) {
      instances_[i] = std::make_shared<Material>(*other.instances_[i]);
    }
}

Material* MeshRenderer::material(size_t index) {
  if (index >= materials.size() || materials[index] == nullptr) return nullptr;
  // Resizing may move the slots, so the reference below is taken after it.
  if (instances_.size() < materials.size()) instances_.resize(materials.size());
  std::shared_ptr<Material>& slot = instances_[index];
  if (!slot || slot->source() != materials[index])
    slot = std::make_shared<Material>(Material::MakeInstance(*materials[index]));
  return slot.get();
}

void MeshRenderer::SetMaterial(Material* m) {
  if (materials.empty()) {
    materials.push_back(m);
  } else {
    materials[0] = m;
  }
  // Dropped even when `m` is the asset already there, so setting the same material again undoes
  // this renderer's own changes to slot 0.
  if (!instances_.empty()) instances_[0].reset();
}

void MeshRenderer::SetSharedMaterials(const std::vector<Material*>& list) {
  materials = list;
  instances_.clear();
}

void MeshRenderer::SetFloat(std::string_view name, float value) {
  for (size_t i = 0; i < materials.size(); ++i)
    if (Material* m = material(i)) m->SetFloat(name, value);
}

void MeshRenderer::SetColor(std::string_view name, Color value) {
  for (size_t i = 0; i < materials.size(); ++i)
    if (Material* m = material(i)) m->SetColor(name, value);
}

float MeshRenderer::GetFloat(std::string_view name) const {
  const Material* m = DrawnMaterial(0);
  return m ? m->GetFloat(name) : 0.0f;
}

const Material* MeshRenderer::DrawnMaterial(size_t index) const {
  if (materials.empty()) return nullptr;
  // With two materials, index 5 draws with slot 1.
  if (index >= materials.size()) index = materials.size() - 1;
  const Material* asset = materials[index];
  if (asset == nullptr) return nullptr;
  if (index < instances_.size() && instances_[index] && instances_[index]->source() == asset)
    return instances_[index].get();
  return asset;
}

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(this); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
  b.Name("MeshRenderer");
  b.Field("mesh", &MeshRenderer::mesh).Field("materials", &MeshRenderer::materials);
}

}  // namespace tt
