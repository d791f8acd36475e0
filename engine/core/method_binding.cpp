/*
 * Makes calls that were configured as data, and reads, writes and remaps them. Read checks the
 * shape of the JSON at once but defers finding the component and choosing the overload, since both
 * need resolved objects. Code after each ctx.Fail uses the value just checked, so Fail must not
 * return.
 */
#include "engine/core/method_binding.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/json.h"

namespace tt {

void MethodBinding::Call(const Payload& data) const {
  Component* c = target.get();
  if (c == nullptr || method == nullptr) return;
  method->Call(*c, data, constant);
}

MethodBinding MethodBinding::Make(Component* target, const MethodInfo* method, Value constant) {
  MethodBinding b;
  b.target = Handle<Component>(target);
  b.method = method;
  b.constant = std::move(constant);
  return b;
}

namespace {
// Float takes 3 as well as 3.5, while Int refuses 3.5. Kinds without a constant, such as None and
// Payload, fall to the default, so an "arg" never matches them.
bool Accepts(ArgKind kind, const Json& arg) {
  switch (kind) {
    case ArgKind::Bool: return arg.is_boolean();
    case ArgKind::Int: return arg.is_number_integer() || arg.is_string();  // enum members by name
    case ArgKind::Float: return arg.is_number();
    case ArgKind::Text: return arg.is_string();
    case ArgKind::Reference:
    case ArgKind::Asset: return arg.is_string() || arg.is_null();
    default: return false;
  }
}
}  // namespace

void Codec<MethodBinding>::Read(MethodBinding& out, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(Name(), j);
  // Unknown fields are errors, so a misspelt "args" is reported instead of quietly selecting the
  // form without a constant.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
      auto s = ctx.Enter(it.key());
      ctx.Fail("one of target, method, arg", "the unknown field \"" + it.key() + "\"");
    }
  if (!j.contains("target") || !j["target"].is_string()) {
    auto s = ctx.Enter("target");
    ctx.Fail("\"Path/To/Object:Type\"", j.contains("target") ? j["target"] : Json());
  }
  if (!j.contains("method") || !j["method"].is_string()) {
    auto s = ctx.Enter("method");
    ctx.Fail("a method name", j.contains("method") ? j["method"] : Json());
  }
  ReferenceText ref = SplitReference(j["target"].get<std::string>());
  std::string methodName = j["method"].get<std::string>();
  bool hasArg = j.contains("arg");
  Json arg = hasArg ? j["arg"] : Json();
  MethodBinding* target = &out;
  // The JSON parts are copied into the lambda, but the binding is held by address and ctx by
  // reference. Both must stay in place until the deferred step runs, so a list of bindings must
  // not reallocate in between.
  ctx.Defer([target, ref, methodName, hasArg, arg, &ctx]() {
    std::string why;
    Tracked* found = nullptr;
    {
      auto s = ctx.Enter("target");
      if (ref.type.empty())
        ctx.Fail("\"Path/To/Object:Type\" (the type of the target component)", "\"" + ref.path + "\"");
      found = ctx.ResolveObject(ref.path, ref.type, why);
      if (found == nullptr) ctx.Fail("a component to call", why);
    }
    auto* component = dynamic_cast<Component*>(found);
    std::vector<const MethodInfo*> candidates = component->Type()->FindMethods(methodName);
    auto sm = ctx.Enter("method");
    if (candidates.empty()) ctx.Fail("a method declared on " + ref.type, "\"" + methodName + "\"");
    const MethodInfo* chosen = nullptr;
    if (hasArg) {
      // The first overload whose kind fits wins: for the argument 3, with both an Int and a Float
      // form, the order from FindMethods decides.
      for (const MethodInfo* m : candidates)
        if (m->readConstant && Accepts(m->arg, arg)) {
          chosen = m;
          break;
        }
      if (chosen == nullptr) {
        std::string forms;
        for (const MethodInfo* m : candidates) forms += std::string(forms.empty() ? "" : " or ") + ArgKindName(m->arg);
        ctx.Fail(methodName + " taking " + forms, "the argument " + DescribeJson(arg));
      }
    } else {
      // Without an "arg" a payload form is preferred, and a form with no argument is tried only
      // when there is none.
      for (const MethodInfo* m : candidates)
        if (m->arg == ArgKind::Payload) chosen = m;
      if (chosen == nullptr)
        for (const MethodInfo* m : candidates)
          if (m->arg == ArgKind::None) chosen = m;
      if (chosen == nullptr)
        ctx.Fail(methodName + " with an \"arg\" (it takes " + ArgKindName(candidates.front()->arg) + ")", "none");
    }
    // The binding is filled in only after target and method are both settled; the constant is then
    // read by the chosen method's own reader.
    target->target = Handle<Component>(component);
    target->method = chosen;
    if (hasArg) {
      auto sa = ctx.Enter("arg");
      chosen->readConstant(target->constant, arg, ctx);
    }
  });
}

void Codec<MethodBinding>::Write(const MethodBinding& b, Json& out) {
  out = Json::object();
  Component* c = b.target.get();
  out["target"] = c ? Json(c->gameObject().Path() + ":" + (c->Type() ? c->Type()->name : "?")) : Json(nullptr);
  out["method"] = b.method ? Json(b.method->name) : Json(nullptr);
  // "arg" is written only for methods that take a constant, because its presence decides which
  // overload Read picks.
  if (b.method && b.method->writeConstant) b.method->writeConstant(b.constant, out["arg"]);
}

void Codec<MethodBinding>::Remap(MethodBinding& b, const RemapFn& fn) {
  Component* c = b.target.get();
  if (c != nullptr) {
    Tracked* mapped = fn(c);
    // The mapping returns a plain Tracked, so the result is cast back to Component; an unchanged
    // target keeps its handle.
    if (mapped != c) b.target = Handle<Component>(dynamic_cast<Component*>(mapped));
  }
  // A constant that refers to an object is mapped too, otherwise the remapped call would go to the
  // new target but still pass the old object.
  if (std::holds_alternative<Handle<Tracked>>(b.constant)) {
    Tracked* t = std::get<Handle<Tracked>>(b.constant).get();
    if (t != nullptr) b.constant = Handle<Tracked>(fn(t));
  }
}

}  // namespace tt
