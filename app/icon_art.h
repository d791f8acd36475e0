#pragma once
// The game's icon, painted in code like the rest of its art: a trunk of the
// tree with the chest on top and a blade in its side, in the game's own
// colours, on the sky of the loading screen. One picture for every place
// an icon goes: the window, the desktop file, the page's favicon and touch
// icons.
#include <cstdint>
#include <vector>

namespace tt {

// `size` x `size` pixels, RGBA, rows from the top; `maskable` fills the
// whole square (a phone crops it to its own shape), else the corners are
// rounded and clear.
std::vector<uint8_t> PaintIcon(int size, bool maskable = false);

}  // namespace tt
