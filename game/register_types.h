#pragma once

namespace tt {

// Declares every game type that data files may name, folder by folder; the
// engine's types come from RegisterEngineTypes. Safe to call more than once.
void RegisterGameTypes();

// One per game folder, in that folder's register_*.cpp; each declares only
// the types of its own folder. Names resolve when asked, so order is free.
void RegisterFrameworkTypes();  // game/framework
void RegisterGameAudioTypes();  // game/audio
void RegisterCameraTypes();     // game/camera
void RegisterGameUiTypes();     // game/ui
void RegisterLevelTypes();      // game/level
void RegisterAnimalTypes();     // game/animals
void RegisterTreeTypes();       // game/tree
void RegisterPowerupTypes();    // game/powerups
void RegisterServiceTypes();    // game/services
void RegisterPlayerTypes();     // game/player
void RegisterShopTypes();       // game/shop
void RegisterDevtoolTypes();    // game/devtools
void RegisterWheelTypes();      // game/wheel
void RegisterHintsTypes();      // game/hints

}  // namespace tt
