#pragma once
// PNG writing for screenshots; no decoder is needed by the game.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tt {

// Writes 8-bit RGBA pixels. `flipRows` takes rows bottom-first (as
// glReadPixels returns them) and stores them top-first. Returns false on bad
// dimensions, a short buffer or an I/O error; the file is then not trusted.
bool WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool flipRows);

}  // namespace tt
