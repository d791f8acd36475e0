/*
 * Turns the property texts and events of animation clips into resolved types, fields and methods,
 * and writes them back as names. AnimatedProperty::Parse sorts a text into transform axis, active
 * flag, material float or component field; the event reader looks up a component type and picks
 * one of its methods. Unknown types, fields and methods therefore fail at load rather than during
 * play. Both ask Registry, so the component types a clip names must be declared before it is read.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

#include "engine/reflect/builder.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"

namespace tt {

namespace {

// A text shorter than the prefix compares unequal, as compare stops at the text's end.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// For "localPosition.y" `at` is 13 and the length 15: the dot sits at 13 and 'y' - 'x' gives axis
// 1. The length test comes first and keeps both character reads inside the text.
bool ParseAxis(const std::string& text, size_t at, int& axis) {
  if (text.size() != at + 2 || text[at] != '.') return false;
  const char c = text[at + 1];
  if (c < 'x' || c > 'z') return false;
  axis = c - 'x';
  return true;
}

}  // namespace

bool AnimatedProperty::Parse(const std::string& text, AnimatedProperty& out, std::string& why) {
  out = AnimatedProperty{};
  out.text = text;
  struct Vector {
    std::string_view prefix;
    AnimatedTarget target;
  };
  static constexpr Vector kVectors[] = {{"localPosition", AnimatedTarget::LocalPosition},
                                        {"localEulerAngles", AnimatedTarget::LocalEulerAngles},
                                        {"localScale", AnimatedTarget::LocalScale}};
  // The prefix must end the text or be followed by a dot, so "localScaler.x" is not taken for
  // localScale and goes on to the component lookup. A bare "localScale" matches here and fails for
  // its missing axis.
  for (const Vector& v : kVectors)
    if (StartsWith(text, v.prefix) && (text.size() == v.prefix.size() || text[v.prefix.size()] == '.')) {
      out.target = v.target;
      if (ParseAxis(text, v.prefix.size(), out.axis)) return true;
      why = "\"" + text + "\" (the axis must be .x, .y or .z)";
      return false;
    }
  if (text == "active") {
    out.target = AnimatedTarget::Active;
    return true;
  }
  // Splits at the first dot and wants something on both sides; a material name may itself hold
  // further dots.
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    why = "\"" + text + "\"";
    return false;
  }
  const std::string head = text.substr(0, dot), tail = text.substr(dot + 1);
  if (head == "material") {
    out.target = AnimatedTarget::MaterialFloat;
    out.name = tail;
    return true;
  }
  const TypeInfo* type = Registry::Find(head);
  if (type == nullptr || type->kind != TypeKind::Component) {
    why = "\"" + text + "\" (" + head + " is no component type)";
    return false;
  }
  const FieldInfo* field = type->FindField(tail);
  // IsNumber makes sure there is a setter, which Animator::ApplyCurves later calls without a test
  // of its own.
  if (field == nullptr || !field->IsNumber()) {
    why = "\"" + text + "\" (" + head + " has no number or flag field " + tail + ")";
    return false;
  }
  out.target = AnimatedTarget::ComponentField;
  out.type = type;
  out.field = field;
  return true;
}

void Codec<AnimatedProperty>::Read(AnimatedProperty& out, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail(Name(), j);
  std::string why;
  if (!AnimatedProperty::Parse(j.get<std::string>(), out, why)) ctx.Fail(Name(), why);
}

void Codec<AnimationEvent>::Read(AnimationEvent& out, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(Name(), j);
  // A misspelt key would otherwise be dropped unnoticed.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "time" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
      auto s = ctx.Enter(it.key());
      ctx.Fail("one of time, component, method, arg", "the unknown field \"" + it.key() + "\"");
    }
  out = AnimationEvent{};
  if (j.contains("time")) {
    auto s = ctx.Enter("time");
    Codec<float>::Read(out.time, j["time"], ctx);
  }
  {
    auto s = ctx.Enter("component");
    if (!j.contains("component") || !j["component"].is_string())
      ctx.Fail("the name of a component type", j.contains("component") ? j["component"] : Json());
    out.type = Registry::Find(j["component"].get<std::string>());
    // The code below counts on Fail not returning, since it dereferences the type.
    if (out.type == nullptr || out.type->kind != TypeKind::Component)
      ctx.Fail("the name of a component type", j["component"]);
  }
  auto s = ctx.Enter("method");
  if (!j.contains("method") || !j["method"].is_string())
    ctx.Fail("a method name", j.contains("method") ? j["method"] : Json());
  const std::string name = j["method"].get<std::string>();
  const std::vector<const MethodInfo*> candidates = out.type->FindMethods(name);
  if (candidates.empty()) ctx.Fail("a method declared on " + out.type->name, "\"" + name + "\"");
  // The first candidate that can read a constant wins, and FindMethods lists the most derived
  // first. The kind of the JSON value plays no part in the choice.
  if (j.contains("arg")) {
    const Json& arg = j["arg"];
    // Constants only: a clip lives outside any scene, so it has no objects to name.
    for (const MethodInfo* m : candidates)
      if (m->readConstant && m->arg != ArgKind::Reference) {
        out.method = m;
        break;
      }
    if (out.method == nullptr) ctx.Fail(name + " taking a bool, number, text or asset", "none such");
    auto sa = ctx.Enter("arg");
    out.method->readConstant(out.constant, arg, ctx);
  } else {
    // Without an argument a method taking none is preferred. One taking a payload is the fallback;
    // Animator::FireEvents calls it with Payload::Empty().
    for (const MethodInfo* m : candidates)
      if (m->arg == ArgKind::None) out.method = m;
    if (out.method == nullptr)
      for (const MethodInfo* m : candidates)
        if (m->arg == ArgKind::Payload) out.method = m;
    if (out.method == nullptr)
      ctx.Fail(name + " with an \"arg\" (it takes " + ArgKindName(candidates.front()->arg) + ")", "none");
  }
}

void Codec<AnimationEvent>::Write(const AnimationEvent& e, Json& out) {
  // A missing type or method is written as null, which Read refuses. "arg" appears only for a
  // method that can write its constant.
  out = Json::object();
  out["time"] = e.time;
  out["component"] = e.type ? Json(e.type->name) : Json(nullptr);
  out["method"] = e.method ? Json(e.method->name) : Json(nullptr);
  if (e.method && e.method->writeConstant) e.method->writeConstant(e.constant, out["arg"]);
}

void ClipCurve::Reflect(TypeBuilder<ClipCurve>& b) {
  b.Name("ClipCurve");
  b.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& b) {
  b.Name("AnimationClip");
  // Nothing here bounds the length; Animator::Step treats zero or less as a clip that ends at
  // once.
  b.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
}

}  // namespace tt
