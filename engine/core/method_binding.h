#pragma once
// A call configured in data: a target component, one of its declared
// methods, and the constant it takes when it takes one. Event listener
// lists, buttons and animation moments are lists of these. Authored as
//   {"target": "Path/To/Object:Type", "method": "Name", "arg": <constant>}
// The form is told by the method's declaration: with "arg" the method must
// take one constant of that kind; without, it takes the payload or nothing.
#include <string>

#include "engine/base/handle.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace tt {

class Component;

struct MethodBinding {
  Handle<Component> target;
  const MethodInfo* method = nullptr;
  Value constant;

  // Skipped when the target is gone.
  void Call(const Payload& data) const;

  static MethodBinding Make(Component* target, const MethodInfo* method, Value constant = {});
};

template <>
struct Codec<MethodBinding> {
  static std::string Name() { return "a method call {\"target\", \"method\", \"arg\"}"; }
  static void Read(MethodBinding& out, const Json& j, LoadContext& ctx);
  static void Write(const MethodBinding& b, Json& out);
  static bool HasRefs() { return true; }
  static void Remap(MethodBinding& b, const RemapFn& fn);
};

}  // namespace tt
