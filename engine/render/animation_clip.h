#pragma once
// An animation clip (assets/data/*.json, type "AnimationClip"): curves over
// the clip's seconds, each bound to a property of an object given by its
// path relative to the animated object ("" for the object itself), and
// events that call a declared method at a chosen moment.
//   {"id": "chestOpen", "type": "AnimationClip", "length": 0.6,
//    "curves": [{"path": "Lid", "property": "localEulerAngles.x",
//                "curve": {"keys": [[0, 0], [0.4, -110]]}},
//               {"path": "", "property": "material._AmbientPower", "curve": ...}],
//    "events": [{"time": 0.4, "component": "AnimationHelper", "method": "OnChestOpened"}]}
//
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z,
// material.<float name> (on that object's MeshRenderer, its own instance),
// active (shown above 0.5), and <ComponentType>.<field> for any number or
// flag field a registered component declares.
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/value.h"

namespace tt {

enum class AnimatedTarget { LocalPosition, LocalEulerAngles, LocalScale, MaterialFloat, ComponentField, Active };

struct AnimatedProperty {
  std::string text;  // as authored
  AnimatedTarget target = AnimatedTarget::LocalPosition;
  int axis = 0;                      // transform targets
  std::string name;                  // MaterialFloat: the property's name
  const TypeInfo* type = nullptr;    // ComponentField
  const FieldInfo* field = nullptr;  // ComponentField

  // False with the reason in `why` for a text that names nothing animatable.
  static bool Parse(const std::string& text, AnimatedProperty& out, std::string& why);
};

struct ClipCurve {
  std::string path;
  AnimatedProperty property;
  AnimationCurve curve;
  static void Reflect(TypeBuilder<ClipCurve>& b);
};

// A method of the first component of `type` on the animated object (or, if
// it has none, on its nearest parent that has one), with its constant when
// it takes one. Checked against the type's declared methods at load.
struct AnimationEvent {
  float time = 0.0f;
  const TypeInfo* type = nullptr;
  const MethodInfo* method = nullptr;
  Value constant;
};

class AnimationClip : public DataAsset {
 public:
  float length = 1.0f;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // listed by time; one step fires them in list order

  static void Reflect(TypeBuilder<AnimationClip>& b);
};

template <>
struct Codec<AnimatedProperty> {
  static std::string Name() { return "an animated property (\"localPosition.x\", \"material._Fade\", \"Type.field\")"; }
  static void Read(AnimatedProperty& out, const Json& j, LoadContext& ctx);
  static void Write(const AnimatedProperty& p, Json& out) { WriteText(out, p.text); }
  static bool HasRefs() { return false; }
  static void Remap(AnimatedProperty&, const RemapFn&) {}
};

template <>
struct Codec<AnimationEvent> {
  static std::string Name() { return "an animation event {\"time\", \"component\", \"method\", \"arg\"}"; }
  static void Read(AnimationEvent& out, const Json& j, LoadContext& ctx);
  static void Write(const AnimationEvent& e, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(AnimationEvent&, const RemapFn&) {}
};

}  // namespace tt

TT_ENUM_NAMES(tt::AnimatedTarget, "LocalPosition", "LocalEulerAngles", "LocalScale", "MaterialFloat", "ComponentField",
              "Active")
