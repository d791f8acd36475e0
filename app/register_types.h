#pragma once

namespace tt {

// The composition root's registration: the engine's types, then the game's.
void RegisterTypes();

}  // namespace tt
