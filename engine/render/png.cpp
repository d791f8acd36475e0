/*
 * Encodes an RGBA picture as PNG in memory, then writes the bytes through a raw file descriptor.
 * The size checks and the encoding come before the output is opened, so a refused picture leaves
 * the path untouched. Each failure passes through one helper that fills in the caller's reason and
 * yields false.
 */
#include "engine/render/png.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log/journal_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tt {
namespace {

// The encoder may deliver its output in pieces, so each one goes at the end of the vector passed
// as `context`.
void AppendToBuffer(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool flipRows,
              std::string* why) {
  if (w <= 0 || h <= 0) return Fail(why, "the picture has no pixels");
  // Widened before multiplying, as the product of two ints could overflow. The cap also keeps a
  // row's bytes within the int stride.
  if (int64_t(w) * h > kMaxPicturePixels)
    return Fail(why, "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", over 7680x4320 pixels");
  const size_t stride = static_cast<size_t>(w) * 4;
  if (rgba.size() < stride * static_cast<size_t>(h)) return Fail(why, "the frame read back short");

  // Encoded first, so a file is opened only with the whole picture in hand.
  std::vector<uint8_t> png;
  const uint8_t* first = rgba.data();
  int strideBytes = static_cast<int>(stride);
  // For 2 rows of 3 pixels the stride is 12: reading starts at byte 12, then steps back to byte 0.
  if (flipRows) {
    // A negative stride walks the rows backwards, so flipping needs no copy.
    first += stride * static_cast<size_t>(h - 1);
    strideBytes = -strideBytes;
  }
  if (stbi_write_png_to_func(AppendToBuffer, &png, w, h, 4, first, strideBytes) == 0)
    return Fail(why, "the picture could not be encoded");

  std::string reason;
  const int fd = JournalFile::OpenOutput(path, reason);
  if (fd < 0) return Fail(why, "cannot write " + path.string() + ": " + reason);
  size_t done = 0;
  while (done < png.size()) {
    const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close can change it; a write of 0 bytes sets none, so a full disk is
      // reported.
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return Fail(why, "cannot write " + path.string() + ": " + std::strerror(error));
    }
    done += size_t(n);
  }
  if (::close(fd) != 0) return Fail(why, "cannot write " + path.string() + ": " + std::strerror(errno));
  return true;
}

}  // namespace tt
