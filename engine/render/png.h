#pragma once
// PNG writing for screenshots; no decoder is needed by the game.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tt {

// A picture bigger than this (an 8K screen) is refused rather than read back
// and encoded: both cost gigabytes near the window's size limit.
inline constexpr int64_t kMaxPicturePixels = int64_t(7680) * 4320;

// Writes 8-bit RGBA pixels. `flipRows` takes rows bottom-first (as
// glReadPixels returns them) and stores them top-first. The file must be a
// regular file or new (never a FIFO, a device or a symbolic link). Returns
// false on bad dimensions, a short buffer or an I/O error, with the reason in
// `why` when given; the file is then not trusted.
bool WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool flipRows,
              std::string* why = nullptr);

}  // namespace tt
