/*
 * Keeps a material's named properties and gathers them into the parameter block the device draws
 * with. _AmbientPower and _Fade live in fields of their own and other floats in a list searched by
 * name, so SetFloat, GetFloat and HasFloat must agree on which names are special. Params copies
 * the current values at each call, so a block taken earlier does not follow later changes.
 */
#include "engine/render/material.h"

#include "engine/reflect/builder.h"

namespace tt {

void NamedFloat::Reflect(TypeBuilder<NamedFloat>& b) {
  b.Name("NamedFloat");
  b.Field("name", &NamedFloat::name).Field("value", &NamedFloat::value);
}

void Material::SetFloat(std::string_view name, float value) {
  if (name == MaterialParams::kAmbientPower) {
    ambientPower = value;
    return;
  }
  if (name == MaterialParams::kFade) {
    fade = value;
    return;
  }
  for (NamedFloat& f : floats)
    if (f.name == name) {
      f.value = value;
      return;
    }
  floats.push_back(NamedFloat{std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
  if (name == MaterialParams::kAmbientPower) return ambientPower;
  if (name == MaterialParams::kFade) return fade;
  for (const NamedFloat& f : floats)
    if (f.name == name) return f.value;
  return 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
  // These two are fields, so they count as present even when nothing has set them.
  if (name == MaterialParams::kAmbientPower || name == MaterialParams::kFade) return true;
  for (const NamedFloat& f : floats)
    if (f.name == name) return true;
  return false;
}

bool Material::SetColor(std::string_view name, Color value) {
  if (name == kColor) {
    color = value;
  } else if (name == kEmissionColor) {
    emission = value;
  } else {
    return false;
  }
  return true;
}

Color Material::GetColor(std::string_view name) const {
  if (name == kColor) return color;
  if (name == kEmissionColor) return emission;
  return Color::Black();
}

MaterialParams Material::Params() const {
  MaterialParams p;
  p.shader = shader;
  p.baseColor = color;
  p.emission = emission;
  p.ambientPower = ambientPower;
  p.fade = fade;
  // _Specular has no field of its own; a material that never set it draws with 0.
  p.specular = GetFloat(kSpecular);
  p.doubleSided = doubleSided;
  return p;
}

Material Material::MakeInstance(const Material& original) {
  Material copy = original;
  // Only a pointer is kept, so the original must outlive the instance. An instance made from
  // another instance points at that one, not at the asset behind it.
  copy.source_ = &original;
  return copy;
}

void Material::Reflect(TypeBuilder<Material>& b) {
  b.Name("Material");
  b.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("emission", &Material::emission)
      .Field("_AmbientPower", &Material::ambientPower)
      .Field("_Fade", &Material::fade)
      .Field("doubleSided", &Material::doubleSided)
      .Field("floats", &Material::floats);
}

}  // namespace tt
