#pragma once
// Where an installed game finds its data: in ../share/timbertoss beside the
// program (/usr/bin/timbertoss reads /usr/share/timbertoss), as
// `cmake --install` and the .deb put it. A program run from its build folder
// has none there and reads the source tree's assets and the build's atlas.
#include <filesystem>

namespace tt {

// The folder holding assets/ and ui_font.atlas, or empty.
std::filesystem::path InstalledDataDir();

}  // namespace tt
