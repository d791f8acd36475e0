#pragma once
// A widget's change notification bound in data: like a MethodBinding, but a
// binding without "arg" to a method taking the widget's value type (a bool
// for toggles, a text for input fields) is handed the new value, so
//   {"target": "Panel:DebugToggleField", "method": "OnFieldInteraction"}
// receives the toggle's state. With "arg" the stored constant is passed, and
// a payload method receives a payload holding the value.
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/method_binding.h"
#include "engine/reflect/reflect.h"

namespace tt {

template <class V>
struct ValueCallback {
  MethodBinding binding;
  bool passesValue = false;

  void Invoke(const V& value) const {
    Component* c = binding.target.get();
    if (c == nullptr || binding.method == nullptr) return;
    const Payload data{Box(value)};
    binding.method->Call(*c, data, passesValue ? Value(value) : binding.constant);
  }
};

template <class V>
void InvokeAll(const std::vector<ValueCallback<V>>& callbacks, const V& value) {
  // A callback may change the list (a panel rebinding itself); walk by index.
  for (size_t i = 0; i < callbacks.size(); ++i) callbacks[i].Invoke(value);
}

namespace detail {
template <class V>
constexpr ArgKind ValueArgKind() {
  if constexpr (std::is_same_v<V, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<V, std::string>)
    return ArgKind::Text;
  else if constexpr (std::is_floating_point_v<V>)
    return ArgKind::Float;
  else
    return ArgKind::Int;
}
}  // namespace detail

template <class V>
struct Codec<ValueCallback<V>> {
  static std::string Name() { return "a method call {\"target\", \"method\", \"arg\"}"; }

  static void Read(ValueCallback<V>& out, const Json& j, LoadContext& ctx) {
    if (j.is_object() && !j.contains("arg") && j.contains("target") && j["target"].is_string() &&
        j.contains("method") && j["method"].is_string()) {
      ReadDynamic(out, j, ctx);
      return;
    }
    out.passesValue = false;
    Codec<MethodBinding>::Read(out.binding, j, ctx);
  }
  static Json Write(const ValueCallback<V>& c) {
    Json out = Codec<MethodBinding>::Write(c.binding);
    if (c.passesValue) out.erase("arg");
    return out;
  }
  static bool HasRefs() { return true; }
  static void Remap(ValueCallback<V>& c, const RemapFn& fn) { Codec<MethodBinding>::Remap(c.binding, fn); }

 private:
  // Prefers a method taking the value, then the payload, then nothing.
  static void ReadDynamic(ValueCallback<V>& out, const Json& j, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "method") {
        auto s = ctx.Enter(it.key());
        ctx.Fail("one of target, method, arg", "the unknown field \"" + it.key() + "\"");
      }
    ReferenceText ref = SplitReference(j["target"].get<std::string>());
    std::string methodName = j["method"].get<std::string>();
    ValueCallback<V>* target = &out;
    ctx.Defer([target, ref, methodName, &ctx]() {
      Component* component = nullptr;
      {
        auto s = ctx.Enter("target");
        if (ref.type.empty())
          ctx.Fail("\"Path/To/Object:Type\" (the type of the target component)", "\"" + ref.path + "\"");
        std::string why;
        component = dynamic_cast<Component*>(ctx.ResolveObject(ref.path, ref.type, why));
        if (component == nullptr) ctx.Fail("a component to call", why);
      }
      auto s = ctx.Enter("method");
      const MethodInfo* chosen = nullptr;
      for (ArgKind kind : {detail::ValueArgKind<V>(), ArgKind::Payload, ArgKind::None}) {
        for (const MethodInfo* m : component->Type()->FindMethods(methodName))
          if (m->arg == kind) {
            chosen = m;
            break;
          }
        if (chosen != nullptr) break;
      }
      if (chosen == nullptr)
        ctx.Fail(std::string("a method of ") + ref.type + " taking " + ArgKindName(detail::ValueArgKind<V>()) +
                     ", a payload or nothing",
                 "\"" + methodName + "\"");
      target->binding.target = Handle<Component>(component);
      target->binding.method = chosen;
      target->passesValue = chosen->arg == detail::ValueArgKind<V>();
    });
  }
};

}  // namespace tt
