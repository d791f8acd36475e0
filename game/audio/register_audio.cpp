#include "game/register_types.h"

namespace tt {

void RegisterAudioTypes() {}

}  // namespace tt
