/*
 * Encodes an RGBA buffer as PNG through stb_image_write, whose output goes by callback into a
 * stream opened here. Sizes are checked before the file is opened, so bad arguments leave an
 * existing file untouched.
 */
#include "engine/render/png.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tt {
namespace {

void AppendToStream(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool flipRows) {
  if (w <= 0 || h <= 0) return false;
  const size_t stride = static_cast<size_t>(w) * 4;
  // A larger buffer is accepted and its surplus ignored.
  if (rgba.size() < stride * static_cast<size_t>(h)) return false;

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;

  // A negative stride walks the rows backwards, so flipping needs no copy.
  const uint8_t* first = rgba.data();
  int strideBytes = static_cast<int>(stride);
  if (flipRows) {
    first += stride * static_cast<size_t>(h - 1);
    strideBytes = -strideBytes;
  }
  const int ok = stbi_write_png_to_func(AppendToStream, &out, w, h, 4, first, strideBytes);
  // Flushing first lets a failed write of buffered bytes show up in good().
  out.flush();
  return ok != 0 && out.good();
}

}  // namespace tt
