// Writes the game's icon (app/icon_art.h) for the page and the desktop
// package:
//   make_icons OUT_DIR  ->  icon-16.png ... icon-512.png,
//                           icon-maskable-512.png, favicon.ico
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/icon_art.h"

namespace {

// Encodes in memory, so the same bytes can become a file of their own or a part of the .ico.
// Pixels are four bytes each in rows without padding, so a 16-pixel icon has a stride of 64.
std::vector<uint8_t> Png(int size, bool maskable) {
  const std::vector<uint8_t> pixels = tt::PaintIcon(size, maskable);
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int length) {
        // Appending keeps the output whole however many pieces the encoder hands over.
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + length);
      },
      &out, size, size, 4, pixels.data(), size * 4);
  return out;
}

// A failed open leaves the stream failed and the write does nothing, so the one check below covers
// opening too.
bool Write(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
}

// Low byte first, as .ico fields need: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, unsigned v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

// An .ico of PNG images, as every browser since 2007 reads it.
std::vector<uint8_t> Ico(const std::vector<int>& sizes) {
  // Every image is encoded up front because the directory, which comes before the data, needs
  // their byte lengths.
  std::vector<std::vector<uint8_t>> images;
  for (int size : sizes) images.push_back(Png(size, false));
  std::vector<uint8_t> ico;
  Put16(ico, 0);
  Put16(ico, 1);  // an icon
  Put16(ico, static_cast<unsigned>(images.size()));
  // Data starts after the 6-byte header and a 16-byte entry per image: 54 for three images.
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // Width and height get one byte each; 256 would wrap to 0, which the format reads as 256.
    ico.push_back(static_cast<uint8_t>(sizes[i]));
    ico.push_back(static_cast<uint8_t>(sizes[i]));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    Put16(ico, 1);   // planes
    Put16(ico, 32);  // bits a pixel
    Put32(ico, static_cast<unsigned>(images[i].size()));
    Put32(ico, offset);
    offset += static_cast<unsigned>(images[i].size());
  }
  // Same order as the entries and no gaps, or the offsets would be wrong.
  for (const std::vector<uint8_t>& image : images) ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
    return 2;
  }
  // The folder must already exist, since opening a file does not create it.
  const std::string dir = argv[1];
  for (int size : {16, 32, 48, 64, 128, 180, 192, 256, 512})
    if (!Write(dir + "/icon-" + std::to_string(size) + ".png", Png(size, false))) return 1;
  if (!Write(dir + "/icon-maskable-512.png", Png(512, true))) return 1;
  if (!Write(dir + "/favicon.ico", Ico({16, 32, 48}))) return 1;
  return 0;
}
