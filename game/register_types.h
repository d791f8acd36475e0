#pragma once

namespace tt {

// Declares every engine and game type that data files may name.
void RegisterTypes();

// One per subsystem, each in its folder's register_*.cpp.
void RegisterLevelTypes();
void RegisterTreeTypes();  // game/tree/register_tree.cpp
void RegisterAnimalTypes();
void RegisterAudioTypes();
void RegisterServiceTypes();
void RegisterHudTypes();
void RegisterUiTypes();     // engine/ui/register_ui.cpp
void RegisterFaderTypes();  // game/ui/register_fader.cpp
void RegisterAnimationTypes();  // game/ui/register_animations.cpp
void RegisterRenderTypes();  // engine/render/register_render.cpp

}  // namespace tt
