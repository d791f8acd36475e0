#include "game/register_types.h"

namespace tt {

void RegisterServiceTypes() {}

}  // namespace tt
