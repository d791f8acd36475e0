#pragma once

namespace tt {

// Declares every engine type that data files may name, folder by folder.
// Safe to call more than once.
void RegisterEngineTypes();

// One per engine folder, in that folder's register_*.cpp; each declares only
// the types of its own folder.
void RegisterCoreTypes();      // engine/core
void RegisterAudioTypes();     // engine/audio
void RegisterRenderTypes();    // engine/render
void RegisterUiTypes();        // engine/ui
void RegisterPhysicsTypes();   // engine/physics
void RegisterServicesTypes();  // engine/services

}  // namespace tt
