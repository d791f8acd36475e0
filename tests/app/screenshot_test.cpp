// Runs the real program in a window (under the virtual screen ./test gives
// it) and looks at the picture it takes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "tests/temp_folder.h"

namespace tt::testing {

TEST(ScreenshotTest, TheWindowShowsARenderedFrame) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test runs the tests under xvfb-run)";
  TempFolder dir("screenshot");
  auto png = dir / "s.png";
  std::string cmd = std::string(TT_BINARY) + " --frames 90 --screenshot " + png.string() + " --data-dir " +
                    (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << std::ifstream(dir / "out.txt").rdbuf();

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<uint32_t> colours;
  for (int i = 0; i < w * h; i += 7) {
    const unsigned char* p = pixels + i * 4;
    colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
  }
  EXPECT_GT(colours.size(), 200u) << "a flat picture: nothing was drawn";
  // The sky at the top: a bright blue-ish colour.
  const unsigned char* top = pixels + (5 * w + w / 2) * 4;
  EXPECT_GT(int(top[2]), int(top[0])) << int(top[0]) << "," << int(top[1]) << "," << int(top[2]);
  EXPECT_GT(int(top[2]), 120);
  stbi_image_free(pixels);
}

}  // namespace tt::testing
