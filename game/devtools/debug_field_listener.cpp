/*
 * Carries values from the developer panel into live components by matching tags.
 * OnDebugDataUpdated walks each target's registered fields, parses their tags into keys and looks
 * those up in the received map. Assign then checks the type and writes the field. One key can set
 * several fields, on one target or on many.
 */
#include "game/devtools/debug_field_listener.h"

#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "engine/reflect/codec.h"
#include "game/devtools/debug_key.h"
#include "game/framework/event_payloads.h"

namespace tt {

bool DebugFieldListener::Assign(Component& target, const FieldInfo& field, const MapEntry& value) {
  // No conversion: a toggle's bool never lands in a number, nor the reverse.
  const bool isFloat = std::holds_alternative<float>(value);
  const std::string& wanted = isFloat ? Codec<float>::Name() : Codec<bool>::Name();
  // Type names must match exactly: a float sent to a bool field is logged and refused.
  if (!field.IsNumber() || field.TypeName() != wanted) {
    Log::Error(Log::FormatText("debug panel: {}.{} is {}, but its key sends {}", target.Type()->name, field.name,
                               field.TypeName(), wanted));
    return false;
  }
  // SetNumber takes a number even for a bool field, so true is passed as 1 and false as 0.
  field.SetNumber(static_cast<void*>(&target),
                  isFloat ? std::get<float>(value) : (std::get<bool>(value) ? 1.0f : 0.0f));
  return true;
}

void DebugFieldListener::OnDebugDataUpdated(const Payload& data) {
  const ValueMap* map = data[events::DataChanged::fields];
  if (map == nullptr || map->empty()) return;
  for (const Handle<Component>& h : targets) {
    Component* target = h.get();
    // An empty handle is skipped and the remaining targets are still served.
    if (target == nullptr) continue;
    target->Type()->ForEachField([&](const FieldInfo& field) {
      for (const std::string& tag : field.tags) {
        const std::optional<DebugKey> key = DebugToolFieldAttribute::Parse(tag);
        if (!key) continue;
        auto it = map->find(EnumName(*key));
        // The result is not needed here: Assign has logged a mismatch already, and the walk goes
        // on to the next tag.
        if (it != map->end()) Assign(*target, field, it->second);
      }
    });
  }
}

void DebugFieldListener::Reflect(TypeBuilder<DebugFieldListener>& b) {
  b.Name("DebugFieldListener")
      .Field("targets", &DebugFieldListener::targets)
      .Method("OnDebugDataUpdated", &DebugFieldListener::OnDebugDataUpdated);
}

}  // namespace tt
