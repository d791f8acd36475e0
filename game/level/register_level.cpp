#include "game/register_types.h"

namespace tt {

void RegisterLevelTypes() {}

}  // namespace tt
