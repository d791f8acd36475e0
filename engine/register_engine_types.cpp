#include "engine/register_engine_types.h"

namespace tt {

// Names resolve when they are asked for, so the folders may come in any order.
void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterPhysicsTypes();
  RegisterServicesTypes();
}

}  // namespace tt
