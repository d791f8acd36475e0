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

// What every value type shares: `valueKind` is the argument a method takes to
// be handed the value itself.
void ReadValueCallback(MethodBinding& binding, bool& passesValue, ArgKind valueKind, const Json& j, LoadContext& ctx);
void WriteValueCallback(const MethodBinding& binding, bool passesValue, Json& out);

template <class V>
struct Codec<ValueCallback<V>> {
  static std::string Name() { return "a method call {\"target\", \"method\", \"arg\"}"; }
  static void Read(ValueCallback<V>& out, const Json& j, LoadContext& ctx) {
    ReadValueCallback(out.binding, out.passesValue, detail::ValueArgKind<V>(), j, ctx);
  }
  static void Write(const ValueCallback<V>& c, Json& out) { WriteValueCallback(c.binding, c.passesValue, out); }
  static bool HasRefs() { return true; }
  static void Remap(ValueCallback<V>& c, const RemapFn& fn) { Codec<MethodBinding>::Remap(c.binding, fn); }
};

}  // namespace tt
