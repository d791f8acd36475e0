// Frames per second of the GLES2 device for a busy frame: 200 meshes, 500
// particles, 40 UI elements at 540 x 960. Needs a display (xvfb-run works);
// reports frames per second as a counter.
#ifdef TT_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include "engine/math/random.h"
#include "engine/platform/desktop/gl_render_device.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/render/mesh_gen.h"

namespace tt {

// Every setup failure ends in SkipWithError and an early return, so a machine without a display
// reports a skipped benchmark instead of a crash. The frame is built once before the loop, which
// leaves only Render and SwapBuffers in the measured time.
static void BM_GlFrame200Meshes500Particles40Ui(benchmark::State& state) {
  if (!GlfwWindow::DisplayAvailable()) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  GlfwWindow window;
  WindowConfig config;
  // With vsync on, SwapBuffers would wait for the display and the counter would show its refresh
  // rate, not the cost of the frame.
  config.vsync = false;
  std::string why;
  if (!window.Open(config, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  {
    // The inner block destroys the device before window.Close() runs, while the window it draws to
    // is still open.
    GlRenderDevice device;
    if (!device.Init(why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    MeshGen::CylinderParams trunk;
    MeshId mesh = device.CreateMesh(MeshGen::Cylinder(trunk));
    FrameDesc frame;
    frame.viewportWidth = window.FramebufferWidth();
    frame.viewportHeight = window.FramebufferHeight();
    frame.projection = Mat4::Perspective(60, float(frame.viewportWidth) / float(frame.viewportHeight), 0.3f, 200);
    frame.view = Mat4::LookAt(Vec3{0, 6, -14}, Vec3{0, 3, 0}, Vec3::Up());
    frame.fog.enabled = true;
    // A fixed seed gives the same meshes, colours and particles in each run, so results can be
    // compared.
    Rng rng(3);
    for (int i = 0; i < 200; ++i) {
      Vec3 p{rng.Range(-8.0f, 8.0f), rng.Range(0.0f, 8.0f), rng.Range(-4.0f, 20.0f)};
      MaterialParams m;
      m.baseColor = Color{rng.NextFloat01(), rng.NextFloat01(), rng.NextFloat01(), 1};
      frame.AddMesh(mesh, Mat4::TRS(p, Quat::Euler(0, rng.Range(0.0f, 360.0f), 0), Vec3::One() * 0.5f), m);
    }
    for (int i = 0; i < 500; ++i) {
      ParticleQuad q;
      q.position = Vec3{rng.Range(-6.0f, 6.0f), rng.Range(0.0f, 9.0f), rng.Range(-2.0f, 10.0f)};
      q.size = Vec2{0.3f, 0.3f};
      q.color = Color{1, rng.NextFloat01(), 0.2f, 0.8f};
      frame.AddParticle(q);
    }
    for (int i = 0; i < 30; ++i) {
      UiSprite s;
      // Five sprites to a row: i = 7 is column 2, row 1, at x = 220, y = 160.
      s.rect = Rect{float(20 + (i % 5) * 100), float(40 + (i / 5) * 120), 90, 90};
      s.cornerRadius = 16;
      s.color = Color{0.2f, 0.6f, 1, 0.9f};
      frame.AddSprite(s);
    }
    for (int i = 0; i < 10; ++i) {
      UiText t;
      t.rect = Rect{20, float(800 + i * 14), 500, 40};
      t.pixelSize = 28;
      frame.AddText("Level 12  \xee\x80\x80 125", t);
    }
    for (auto _ : state) {
      device.Render(frame);
      window.SwapBuffers();
    }
    // kIsRate divides the iteration count by the elapsed time, which UseRealTime makes wall time,
    // so waits in the driver count too.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  window.Close();
}
BENCHMARK(BM_GlFrame200Meshes500Particles40Ui)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tt
#endif
