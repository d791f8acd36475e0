/*
 * Reads and writes a callback that may hand its method the widget's new value. An object with
 * string target and method but no "arg" gets its method by argument kind here; any other form goes
 * to the plain MethodBinding codec. The passesValue flag carries that choice to Invoke and back to
 * the writer.
 */
#include "engine/ui/value_callback.h"

#include "engine/reflect/json.h"

namespace tt {

namespace {
// Prefers a method taking the value, then the payload, then nothing.
void ReadDynamic(MethodBinding& binding, bool& passesValue, ArgKind valueKind, const Json& j, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method") {
      auto s = ctx.Enter(it.key());
      ctx.Fail("one of target, method, arg", "the unknown field \"" + it.key() + "\"");
    }
  ReferenceText ref = SplitReference(j["target"].get<std::string>());
  std::string methodName = j["method"].get<std::string>();
  MethodBinding* target = &binding;
  bool* passes = &passesValue;
  // Runs later, so it holds raw pointers to binding and passesValue: both, and ctx, must stay in
  // place until then. The strings are copied, so j need not.
  ctx.Defer([target, passes, valueKind, ref, methodName, &ctx]() {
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
    // For a toggle the order is Bool, Payload, None; a method taking another kind, say Int, is
    // never chosen.
    for (ArgKind kind : {valueKind, ArgKind::Payload, ArgKind::None}) {
      for (const MethodInfo* m : component->Type()->FindMethods(methodName))
        if (m->arg == kind) {
          chosen = m;
          break;
        }
      if (chosen != nullptr) break;
    }
    if (chosen == nullptr)
      ctx.Fail(std::string("a method of ") + ref.type + " taking " + ArgKindName(valueKind) + ", a payload or nothing",
               "\"" + methodName + "\"");
    target->target = Handle<Component>(component);
    target->method = chosen;
    *passes = chosen->arg == valueKind;
  });
}
}  // namespace

void ReadValueCallback(MethodBinding& binding, bool& passesValue, ArgKind valueKind, const Json& j, LoadContext& ctx) {
  if (j.is_object() && !j.contains("arg") && j.contains("target") && j["target"].is_string() && j.contains("method") &&
      j["method"].is_string()) {
    ReadDynamic(binding, passesValue, valueKind, j, ctx);
    return;
  }
  passesValue = false;
  Codec<MethodBinding>::Read(binding, j, ctx);
}

void WriteValueCallback(const MethodBinding& binding, bool passesValue, Json& out) {
  Codec<MethodBinding>::Write(binding, out);
  // Leaving "arg" in would send the next read down the constant path and lose the value passing.
  if (passesValue) out.erase("arg");
}

}  // namespace tt
