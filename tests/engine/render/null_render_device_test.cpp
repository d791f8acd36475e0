/*
 * Exercises the headless render device and the frame description it consumes. Meshes go in through
 * CreateMesh, a FrameDesc is filled by hand, Render counts what the frame held, and LastFrame and
 * LastFrameDesc give the counts and the frame back. The last two cases need no device: one checks
 * that a cleared FrameDesc keeps its storage, the other that material floats can be set by name.
 */
#include "engine/render/null_render_device.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_gen.h"

namespace tt {
namespace {

TEST(NullRenderDeviceTest, KeepsMeshesUntilDestroyedAndRejectsBadOnes) {
  NullRenderDevice device;
  const MeshId box = device.CreateMesh(MeshGen::Box({}));
  const MeshId disc = device.CreateMesh(MeshGen::Disc({}));
  EXPECT_NE(box, kNoMesh);
  EXPECT_NE(box, disc);
  EXPECT_EQ(device.TriangleCount(box), 12u);

  MeshData broken = MeshGen::Box({});
  // With n vertices the valid indices run from 0 to n - 1, so n is the smallest bad one; a bounds
  // check that is off by one would let it through.
  broken.indices.back() = static_cast<uint16_t>(broken.vertices.size());
  EXPECT_EQ(device.CreateMesh(broken), kNoMesh);
  EXPECT_EQ(device.CreateMesh(MeshData{}), kNoMesh);

  device.DestroyMesh(box);
  EXPECT_FALSE(device.HasMesh(box));
  EXPECT_TRUE(device.HasMesh(disc));
  EXPECT_EQ(device.MeshCount(), 1u);
  // Ids are never reused, so a stale id cannot draw someone else's mesh.
  EXPECT_NE(device.CreateMesh(MeshGen::Box({})), box);
}

TEST(NullRenderDeviceTest, CountsWhatTheLastFrameAskedFor) {
  NullRenderDevice device;
  const MeshId box = device.CreateMesh(MeshGen::Box({}));
  FrameDesc frame;
  frame.viewportWidth = 540;
  frame.viewportHeight = 960;
  MaterialParams faded;
  faded.SetFloat(MaterialParams::kFade, 0.5f);
  frame.AddMesh(box, Mat4::Identity(), {});
  frame.AddMesh(box, Mat4::Identity(), faded);
  // No CreateMesh call returned this id, so the draw counts as missing and stays out of meshDraws:
  // three AddMesh calls give 2 drawn and 1 missing.
  frame.AddMesh(box + 100, Mat4::Identity(), {});
  for (int i = 0; i < 3; ++i) frame.AddParticle({});
  const TrailPoint points[4] = {};
  frame.AddTrail(points);
  frame.AddTrail(std::span<const TrailPoint>(points, 1));  // not a ribbon: dropped
  frame.AddSprite({{0, 0, 10, 10}});
  // Setting and clearing the clip are queued between the drawing commands, so ui holds sprite,
  // clip, text, clear: four entries, with the text at index 2.
  frame.SetClip({0, 0, 5, 5});
  UiText label;
  label.rect = {0, 0, 100, 20};
  frame.AddText("12 " + std::string(kInlineCoin), label);
  frame.ClearClip();

  device.Render(frame);
  const FrameStats& s = device.LastFrame();
  EXPECT_EQ(s.frame, 1u);
  EXPECT_EQ(s.viewportWidth, 540);
  EXPECT_EQ(s.meshDraws, 2);
  EXPECT_EQ(s.opaqueDraws, 1);
  EXPECT_EQ(s.transparentDraws, 1);
  EXPECT_EQ(s.missingMeshes, 1);
  EXPECT_EQ(s.particles, 3);
  EXPECT_EQ(s.trails, 1);
  EXPECT_EQ(s.trailPoints, 4);
  EXPECT_EQ(s.uiCommands, 4);
  EXPECT_EQ(s.uiSprites, 1);
  EXPECT_EQ(s.uiTexts, 1);
  EXPECT_EQ(s.glyphs, 3);  // '1', '2' and the coin; the space draws nothing
  EXPECT_EQ(device.LastFrameDesc().TextOf(std::get<UiText>(device.LastFrameDesc().ui[2])),
            "12 " + std::string(kInlineCoin));

  // The counts describe one frame and start again from zero, while the frame number runs on from 1
  // to 2.
  frame.Clear();
  device.Render(frame);
  EXPECT_EQ(device.LastFrame().frame, 2u);
  EXPECT_EQ(device.LastFrame().meshDraws, 0);
  EXPECT_EQ(device.LastFrame().glyphs, 0);
}

TEST(NullRenderDeviceTest, MeasuresTextWithAFixedAdvance) {
  NullRenderDevice device;
  EXPECT_EQ(device.MeasureText("Score", 20), (Vec2{5 * 0.55f * 20, 1.2f * 20}));
  // At 10 px a character is 5.5 px wide, so "ab cd" needs 27.5 and wraps at 15 into two lines of
  // 12 px.
  EXPECT_EQ(device.MeasureText("ab cd", 10, 15).y, 24.0f);
}

TEST(FrameDescTest, RefillingAClearedFrameReusesItsStorage) {
  FrameDesc frame;
  // Each call adds the same amounts, so the capacity left by the first fill is enough for every
  // later one and no list has a reason to move.
  auto fill = [&] {
    for (int i = 0; i < 50; ++i) frame.AddMesh(1, Mat4::Identity(), {});
    for (int i = 0; i < 200; ++i) frame.AddParticle({});
    const TrailPoint points[8] = {};
    for (int i = 0; i < 4; ++i) frame.AddTrail(points);
    const TextColorSpan spans[] = {{0, Color::Red()}};
    for (int i = 0; i < 20; ++i) {
      frame.AddSprite({});
      frame.AddText("A label that is long enough to need the heap", {}, spans);
    }
  };
  fill();
  const void* data[] = {frame.meshes.data(), frame.particles.data(), frame.trailPoints.data(), frame.trails.data(),
                        frame.ui.data(),     frame.textChars.data(), frame.textSpans.data()};
  for (int round = 0; round < 3; ++round) {
    frame.Clear();
    EXPECT_TRUE(frame.meshes.empty() && frame.ui.empty() && frame.textChars.empty());
    fill();
    const void* now[] = {frame.meshes.data(), frame.particles.data(), frame.trailPoints.data(), frame.trails.data(),
                         frame.ui.data(),     frame.textChars.data(), frame.textSpans.data()};
    for (size_t i = 0; i < std::size(data); ++i) EXPECT_EQ(now[i], data[i]) << "list " << i;
  }
}

TEST(MaterialParamsTest, NamedFloatsAndTransparency) {
  MaterialParams m;
  EXPECT_FALSE(m.IsTransparent());
  EXPECT_TRUE(m.SetFloat("_AmbientPower", 2.0f));
  EXPECT_TRUE(m.SetFloat("_Fade", 0.25f));
  EXPECT_FALSE(m.SetFloat("_Glossiness", 1.0f));
  EXPECT_EQ(m.GetFloat("_AmbientPower"), 2.0f);
  EXPECT_EQ(m.GetFloat("_Fade"), 0.25f);
  EXPECT_EQ(m.GetFloat("_Glossiness"), std::nullopt);
  EXPECT_TRUE(m.IsTransparent());
  // Fade goes back to opaque first, so that the alpha of 0.5 alone has to make the material
  // transparent.
  m.fade = 1.0f;
  m.baseColor.a = 0.5f;
  EXPECT_TRUE(m.IsTransparent());
}

}  // namespace
}  // namespace tt
