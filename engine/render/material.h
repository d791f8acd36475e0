#pragma once
// A material: shader, colours and float properties by name, as data assets
// (assets/data/*.json, type "Material"):
//   {"id": "bark", "type": "Material", "shader": "Lit", "color": "#c98b4f",
//    "_AmbientPower": 0, "_Fade": 1, "floats": [{"name": "_Wobble", "value": 2}]}
//
// Sharing works as on the common game platforms: an asset is shared by every
// renderer that names it, so changing the asset (a shared hit flash) changes
// all of them. MeshRenderer::material() gives a renderer its own instance, a
// copy taken at first use, and from then on that renderer alone follows the
// copy. Assets live for the process: a value the game changes on an asset
// outlives a scene reload unless the game sets it back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/render/render_device.h"
#include "engine/render/render_enums.h"

namespace tt {

// A float property the shaders do not know by name; kept so that game code
// and animations may set and read it like any other.
struct NamedFloat {
  std::string name;
  float value = 0.0f;
  static void Reflect(TypeBuilder<NamedFloat>& b);
};

class Material : public DataAsset {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";
  // A float property the lit shader reads: how much the light shines off it.
  static constexpr std::string_view kSpecular = "_Specular";

  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  Color emission = Color::Black();
  float ambientPower = 0.0f;  // "_AmbientPower"
  float fade = 1.0f;          // "_Fade"
  bool doubleSided = false;
  std::vector<NamedFloat> floats;

  // An unknown name is added (once; later sets reuse its slot).
  void SetFloat(std::string_view name, float value);
  // 0 for a property the material does not have.
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  // "_Color" and "_EmissionColor"; false for any other name.
  bool SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;

  // What the device draws with.
  MaterialParams Params() const;

  // What a renderer's instance was copied from; null for an asset.
  const Material* source() const { return source_; }
  bool isInstance() const { return source_ != nullptr; }
  // A renderer's own copy of `original`.
  static Material MakeInstance(const Material& original);

  static void Reflect(TypeBuilder<Material>& b);

 private:
  const Material* source_ = nullptr;
};

}  // namespace tt
