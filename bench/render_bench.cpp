// Frames per second of the GL renderer at 540x960 on this machine (offscreen through EGL unless
// SDL_VIDEODRIVER says otherwise): 300 lit primitives, then the same with a full screen UI of
// quads over them. Set LUMENRUSH_BENCH_SHOT=file.png to keep a picture of the scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "host/camera.h"
#include "host/draw_list.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/runtime.h"
#include "host/text_mesh.h"
#include "platform/sdl_gl/sdl_gl_platform.h"

namespace {

// Times whole rendered frames of a fixed scene, with or without a layer of translucent quads.
// RunScene creates the platform, then the runtime, and only then fills the scene and the screen
// list, so setup stays outside the timed loop. The runtime lives in an inner block and ends before
// the platform it uses. The screen list is shared by both benchmarks, so each run clears it at the
// end.
void BuildScene() {
  auto* cam = host::GameObject::Create("Camera");
  cam->GetTransform().SetPosition({0.f, 9.f, -14.f});
  cam->GetTransform().SetEulerAngles({30.f, 0.f, 0.f});
  cam->AddComponent<host::Camera>()->fieldOfView = 50.f;
  auto* light = host::GameObject::Create("Light");
  light->GetTransform().SetEulerAngles({50.f, -30.f, 0.f});
  light->AddComponent<host::Light>();
  const host::PrimitiveType kinds[] = {host::PrimitiveType::Cube, host::PrimitiveType::Sphere, host::PrimitiveType::Cylinder,
                                       host::PrimitiveType::Capsule};
  for (int i = 0; i < 300; ++i) {
    auto* g = host::CreatePrimitive(kinds[i % 4]);
    // Ten columns by thirty rows, 1.6 apart: shape 0 is at x -7.2, z 0 and shape 299 at x 7.2, z
    // 46.4.
    g->GetTransform().SetPosition({static_cast<float>(i % 10) * 1.6f - 7.2f, 0.5f, static_cast<float>(i / 10) * 1.6f});
    g->GetTransform().SetLocalScale(host::Vector3(0.8f));
    g->GetComponent<host::MeshRenderer>()->GetMaterial().color = {0.3f + 0.07f * static_cast<float>(i % 10), 0.5f, 0.9f - 0.02f * static_cast<float>(i % 30), 1.f};
  }
  auto* text = host::GameObject::Create("Title")->AddComponent<host::TextMesh>();
  text->GetTransform().SetPosition({0.f, 4.f, 2.f});
  text->text = "LEVEL 12\n300 SHAPES";
  text->characterSize = 0.25f;
}

// A full canvas: a background panel, 12 rows of 6 buttons with a frame and a label strip each.
void FillUi() {
  auto& list = host::DrawList::Screen();
  list.Clear();
  list.AddRect({0.f, 0.f}, {540.f, 120.f}, {0.1f, 0.1f, 0.2f, 0.8f});
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 6; ++col) {
      // The last button starts at (445, 865) and ends at (520, 920), inside the 540x960 screen.
      const host::Vector2 at(20.f + static_cast<float>(col) * 85.f, 150.f + static_cast<float>(row) * 65.f);
      list.AddRect(at, at + host::Vector2(75.f, 55.f), {1.f, 1.f, 1.f, 0.6f});
      // Inset by 4 on each side, so the first quad shows as a frame; the order of the calls
      // matters.
      list.AddRect(at + host::Vector2(4.f), at + host::Vector2(71.f, 51.f), {0.9f, 0.5f, 0.2f, 0.7f});
      list.AddRect(at + host::Vector2(8.f, 38.f), at + host::Vector2(67.f, 48.f), {0.f, 0.f, 0.f, 0.5f});
    }
}

void RunScene(benchmark::State& state, bool withUi) {
  host::SdlGlOptions options;
  // With vsync on, the display's refresh rate would cap the result.
  options.vsync = false;
  options.debugOverlay = false;
  options.audio = false;
  auto platform = host::SdlGlPlatform::Create(options);
  if (!platform) {
    state.SkipWithError("no GL context");
    return;
  }
  {
    host::Runtime runtime(*platform);
    BuildScene();
    if (withUi) FillUi();
    // Three untimed frames keep first-frame work out of the measurement.
    runtime.RunFrames(3);
    // The 1/60 s is simulated time; frames follow each other as fast as they can be made.
    for (auto _ : state) runtime.RunFrame(1.0 / 60.0);
    // A rate is divided by elapsed time: 240 iterations in 2 s report 120.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = platform->DrawCalls();
    if (const char* shot = std::getenv("LUMENRUSH_BENCH_SHOT"); shot && withUi) platform->SaveScreenshot(shot, 1);
  }
  host::DrawList::Screen().Clear();
}

void BM_LitPrimitives300(benchmark::State& state) { RunScene(state, false); }
void BM_LitPrimitives300WithUi(benchmark::State& state) { RunScene(state, true); }

}  // namespace

// Wall-clock time counts waits on the GPU that CPU time would miss.
BENCHMARK(BM_LitPrimitives300)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LitPrimitives300WithUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
