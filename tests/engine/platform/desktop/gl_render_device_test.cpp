// Draws real frames through GLES2 in a small window and reads the pixels
// back. Skipped where no display answers (the test script provides Xvfb).
#ifdef TT_HAS_DESKTOP

#include "engine/platform/desktop/gl_render_device.h"

#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/render_enums.h"

namespace tt {
namespace {

constexpr int kSize = 64;

class GlRenderDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!GlfwWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
    WindowConfig config;
    config.width = config.height = kSize;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    ASSERT_TRUE(window_.Open(config, error)) << error;
    ASSERT_TRUE(device_.Init(error)) << error;
    frame_.viewportWidth = window_.FramebufferWidth();
    frame_.viewportHeight = window_.FramebufferHeight();
    // Camera at the origin looking along +z; light travelling the same way,
    // so faces turned to the camera are fully lit and nothing else is.
    frame_.view = Mat4::LookAt({0, 0, 0}, {0, 0, 1});
    frame_.projection = Mat4::Perspective(60, 1, 0.1f, 100);
    frame_.sky.enabled = false;
    frame_.clearColor = Color::Black();
    frame_.light = {{0, 0, 1}, Color::White(), 1};
    frame_.ambient = Color::Black();
    box_ = device_.CreateMesh(MeshGen::Box({{1, 1, 1}, Color::White()}));
  }

  // Renders, then reads the pixel at (x, y) counted from the bottom left.
  Color Pixel(int x, int y) {
    int w = 0, h = 0;
    if (!device_.ReadPixels(w, h, pixels_) || x >= w || y >= h) return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  int Centre() const { return frame_.viewportWidth / 2; }

  GlfwWindow window_;
  GlRenderDevice device_;
  FrameDesc frame_;
  MeshId box_ = kNoMesh;
  std::vector<uint8_t> pixels_;
};

void ExpectNear(Color actual, Color expected, float tolerance = 0.03f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(GlRenderDeviceTest, ShowsTheFrontOfMeshesEvenWhenMirrored) {
  const Mat4 ahead = Mat4::TRS({0, 0, 3}, Quat::Identity(), {1, 1, 1});
  frame_.AddMesh(box_, ahead, {});
  device_.Render(frame_);
  // Culling the wrong side would show the unlit inside of the far face.
  ExpectNear(Pixel(Centre(), Centre()), Color::White());
  EXPECT_EQ(device_.LastFrame().meshDraws, 1);

  frame_.Clear();
  frame_.AddMesh(box_, Mat4::TRS({0, 0, 3}, Quat::Identity(), {-1, 1, 1}), {});
  device_.Render(frame_);
  ExpectNear(Pixel(Centre(), Centre()), Color::White());
}

TEST_F(GlRenderDeviceTest, BlendsFadedMeshesOverOpaqueOnesAndFogsDistance) {
  MaterialParams red;
  red.shader = ShaderKind::Unlit;
  red.baseColor = Color::Red();
  MaterialParams ghost = red;
  ghost.baseColor = Color::Blue();
  ghost.SetFloat(MaterialParams::kFade, 0.5f);
  // Listed before the opaque box on purpose: the device must still draw it after.
  frame_.AddMesh(box_, Mat4::TRS({0, 0, 2}, Quat::Identity(), {0.5f, 0.5f, 0.5f}), ghost);
  frame_.AddMesh(box_, Mat4::TRS({0, 0, 4}, Quat::Identity(), {3, 3, 1}), red);
  device_.Render(frame_);
  ExpectNear(Pixel(Centre(), Centre()), {0.5f, 0, 0.5f, 1});
  EXPECT_EQ(device_.LastFrame().transparentDraws, 1);

  frame_.Clear();
  frame_.fog = {true, Color::Green(), 0.0f, 3.5f};
  frame_.AddMesh(box_, Mat4::TRS({0, 0, 50}, Quat::Identity(), {40, 40, 1}), red);
  device_.Render(frame_);
  ExpectNear(Pixel(Centre(), Centre()), Color::Green());
}

TEST_F(GlRenderDeviceTest, SkyRunsFromBottomToTopColour) {
  frame_.sky = {true, Color::Blue(), Color::Green(), Color::Red(), 0.4f};
  device_.Render(frame_);
  const int top = frame_.viewportHeight - 1;
  ExpectNear(Pixel(Centre(), top), Color::Blue(), 0.05f);
  ExpectNear(Pixel(Centre(), 0), Color::Red(), 0.05f);
  const Color middle = Pixel(Centre(), Centre());
  EXPECT_GT(middle.g, 0.9f);
  EXPECT_EQ(middle.a, 1.0f);
}

// With fog, the sky is drawn only above the horizon; below it the screen is
// the fog's colour, as the sky there fades into it. Tilted either way, the
// cut follows the horizon.
TEST_F(GlRenderDeviceTest, FoggedSkyShowsAboveTheHorizonAndFogBelow) {
  frame_.sky = {true, Color::Blue(), Color::Green(), Color::Red(), 0.4f};
  frame_.fog = {true, Color{1, 1, 0, 1}, 1, 2};
  const int top = frame_.viewportHeight - 1;
  for (float pitch : {0.0f, 20.0f, -20.0f}) {
    frame_.view = Mat4::Rotate(Quat::Euler({pitch, 0, 0})) * Mat4::LookAt({0, 0, 0}, {0, 0, 1});
    device_.Render(frame_);
    ExpectNear(Pixel(Centre(), 0), Color{1, 1, 0, 1}, 0.05f);
    EXPECT_GT(Pixel(Centre(), top).b, 0.5f) << "pitch " << pitch;
  }
}

TEST_F(GlRenderDeviceTest, DrawsUiSpritesTextAndParticlesOnTop) {
  frame_.AddMesh(box_, Mat4::TRS({0, 0, 3}, Quat::Identity(), {10, 10, 1}), {});
  ParticleQuad glow;
  glow.position = {0, 0, 2};
  glow.size = {0.5f, 0.5f};
  glow.color = Color::Red();
  glow.blend = BlendMode::Additive;
  glow.shape = ParticleShape::Square;
  frame_.AddParticle(glow);
  frame_.AddSprite({{2, 2, 12, 12}, Color::Green(), SpriteShape::RoundedRect, 3});
  // A half-filled gauge: its left half drawn, its right half not.
  frame_.AddSprite({{20, 2, 20, 8}, Color::Blue(), SpriteShape::RoundedRect, 0, FillMethod::Horizontal, 0.5f});
  device_.Render(frame_);
  // White lit wall plus red light saturates to white; the sprite sits on top.
  ExpectNear(Pixel(Centre(), Centre()), Color::White());
  ExpectNear(Pixel(8, 8), Color::Green());
  ExpectNear(Pixel(24, 6), Color::Blue());
  ExpectNear(Pixel(36, 6), Color::White());

  frame_.Clear();
  UiText text;
  text.rect = {0, 0, static_cast<float>(frame_.viewportWidth), static_cast<float>(frame_.viewportHeight)};
  text.pixelSize = 40;
  text.align = TextAlign::Center;
  text.color = Color::Red();
  frame_.AddText("W", text);
  frame_.meshes.clear();
  device_.Render(frame_);
  int w = 0, h = 0, red = 0;
  ASSERT_TRUE(device_.ReadPixels(w, h, pixels_));
  for (size_t i = 0; i < pixels_.size(); i += 4) red += pixels_[i] > 200 && pixels_[i + 1] < 50;
  EXPECT_GT(red, 100);
  EXPECT_EQ(device_.LastFrame().glyphs, 1);
}

// A model icon fills its own rect only, inside the clip, under what the UI
// draws after it.
TEST_F(GlRenderDeviceTest, DrawsAUiMeshIntoItsRectInsideTheClip) {
  UiMesh icon;
  icon.rect = {10, 10, 20, 20};
  icon.mesh = box_;
  icon.model = Mat4::Scale({2, 2, 1});
  icon.material.shader = ShaderKind::Unlit;
  icon.material.baseColor = Color::Red();
  frame_.SetClip({0, 0, 20, 64});
  frame_.AddUiMesh(icon);
  frame_.ClearClip();
  frame_.AddSprite({{24, 24, 4, 4}, Color::Green(), SpriteShape::RoundedRect, 0});
  device_.Render(frame_);
  ExpectNear(Pixel(15, 15), Color::Red());
  ExpectNear(Pixel(25, 15), Color::Black());  // in the rect, outside the clip
  ExpectNear(Pixel(5, 5), Color::Black());    // outside the rect
  ExpectNear(Pixel(26, 26), Color::Green());
  EXPECT_EQ(device_.LastFrame().uiMeshes, 1);
}

// The UI batches quads by kind (panels, glyphs and icons) but never lets a
// batch reorder quads that overlap: what was listed later stays on top.
TEST_F(GlRenderDeviceTest, UiKeepsListOrderWhereQuadsOverlapAndBatchesWhereTheyDoNot) {
  frame_.AddSprite({{0, 0, 32, 32}, Color::Red(), SpriteShape::RoundedRect, 4});
  frame_.AddSprite({{4, 4, 24, 24}, Color::Green(), SpriteShape::Heart});
  frame_.AddSprite({{13, 13, 6, 6}, Color::Blue(), SpriteShape::RoundedRect, 1});
  // Side by side, panel and icon in turn: nothing overlaps, two batches.
  for (int i = 0; i < 6; ++i) {
    const float x = 2.0f + i * 10.0f;
    frame_.AddSprite({{x, 40, 8, 8}, Color::Blue(), SpriteShape::RoundedRect, 2});
    frame_.AddSprite({{x, 52, 8, 8}, Color::Green(), SpriteShape::Circle});
    frame_.AddSprite({{x + 1, 52, 6, 6}, Color::White(), SpriteShape::Star});
  }
  device_.Render(frame_);
  ExpectNear(Pixel(16, 16), Color::Blue());   // the last panel over the heart
  ExpectNear(Pixel(16, 10), Color::Green());  // the heart over the first panel
  ExpectNear(Pixel(2, 30), Color::Red());
  ExpectNear(Pixel(6, 44), Color::Blue());
  ExpectNear(Pixel(5, 55), Color::White());  // each star over its own circle
  EXPECT_LE(device_.LastFrame().drawCalls, 4);
}

// A radial fill runs clockwise from twelve o'clock; whatever is past its
// amount is not drawn.
TEST_F(GlRenderDeviceTest, RadialFillsRunClockwiseFromTwelve) {
  struct Case {
    float amount;
    int dx, dy;  // from the centre, y up
    bool filled;
  };
  const Case cases[] = {{0.25f, 10, 10, true},   {0.25f, -10, 10, false}, {0.25f, 10, -10, false},
                        {0.6f, 10, -10, true},   {0.6f, -3, -12, true},   {0.6f, -10, -10, false},
                        {0.95f, -10, 10, true},  {0.95f, -2, 14, false},  {1.0f, -2, 14, true},
                        {0.0f, 10, 10, false}};
  for (const Case& c : cases) {
    frame_.Clear();
    UiSprite wedge{{2, 2, 60, 60}, Color::Green(), SpriteShape::Circle, 0, FillMethod::Radial, c.amount};
    wedge.rotation = 0.0f;
    frame_.AddSprite(wedge);
    device_.Render(frame_);
    const Color at = Pixel(32 + c.dx, 32 + c.dy);
    EXPECT_EQ(at.g > 0.5f, c.filled) << "amount " << c.amount << " at (" << c.dx << ", " << c.dy << ")";
  }
}

// Icons come from the baked atlas: each power-up's own shape draws, filled
// at its heart and outlined around it.
TEST_F(GlRenderDeviceTest, IconsDrawFilledWithTheirOutline) {
  for (SpriteShape shape : {SpriteShape::Heart, SpriteShape::Snowflake, SpriteShape::DoubleBlade, SpriteShape::Coin}) {
    frame_.Clear();
    UiSprite icon{{8, 8, 48, 48}, Color::Green(), shape};
    icon.outlineColor = Color::Red();
    icon.outlineWidth = 3.0f;
    frame_.AddSprite(icon);
    device_.Render(frame_);
    int w = 0, h = 0, green = 0, red = 0;
    ASSERT_TRUE(device_.ReadPixels(w, h, pixels_));
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      green += pixels_[i + 1] > 120 && pixels_[i] < 60;
      red += pixels_[i] > 200 && pixels_[i + 1] < 40;
    }
    EXPECT_GT(Pixel(32, 32).g, 0.45f) << EnumName(shape);
    EXPECT_GT(green, 150) << EnumName(shape);
    EXPECT_GT(red, 60) << EnumName(shape);
  }
}

TEST_F(GlRenderDeviceTest, ForgetsDestroyedMeshesAndHasNoPixelsBeforeAFrame) {
  int w = 0, h = 0;
  EXPECT_FALSE(device_.ReadPixels(w, h, pixels_));
  device_.DestroyMesh(box_);
  EXPECT_FALSE(device_.HasMesh(box_));
  frame_.AddMesh(box_, Mat4::Identity(), {});
  device_.Render(frame_);
  EXPECT_EQ(device_.LastFrame().missingMeshes, 1);
  EXPECT_EQ(device_.CreateMesh(MeshData{}), kNoMesh);
}

}  // namespace
}  // namespace tt

#endif  // TT_HAS_DESKTOP
