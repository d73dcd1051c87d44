// Cost of the frame loop: dispatching callbacks to a populated scene, and making and
// destroying objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/runtime.h"
#include "platform/headless/headless_platform.h"

namespace {

class Spinner : public host::Component {
 public:
  void Update() override { m_angle += 1.f; }
  void FixedUpdate() override { m_speed += 0.5f; }
  float m_angle = 0.f;
  float m_speed = 0.f;
};

class Follower : public host::Component {
 public:
  void LateUpdate() override { m_seen += m_target ? 1 : 0; }
  host::Ref<Spinner> m_target;
  int m_seen = 0;
};

// One frame of a scene of active objects, each with two components. Frames are 1/60 s,
// so most frames also run one fixed step.
void BM_FrameDispatch(benchmark::State& state) {
  host::HeadlessPlatform platform;
  host::Runtime runtime(platform);
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    auto* g = host::GameObject::Create("Object");
    auto* s = g->AddComponent<Spinner>();
    g->AddComponent<Follower>()->m_target = s;
  }
  runtime.RunFrames(2);  // everything has started
  for (auto _ : state) runtime.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameDispatch)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Makes state.range(0) objects with `make`, destroys each with `destroy` and runs the frame
// that frees them.
template <class Make, class Destroy>
void CreateDestroyLoop(benchmark::State& state, Make make, Destroy destroy) {
  host::HeadlessPlatform platform;
  host::Runtime runtime(platform);
  const int objects = static_cast<int>(state.range(0));
  std::vector<host::GameObject*> made;
  made.reserve(static_cast<std::size_t>(objects));
  for (auto _ : state) {
    made.clear();
    for (int i = 0; i < objects; ++i) made.push_back(make());
    for (auto* g : made) destroy(g);
    runtime.RunFrame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * objects);
}

// Creating objects with two components, then destroying them all (deferred) and running
// the frame that frees them.
void BM_CreateDestroy(benchmark::State& state) {
  CreateDestroyLoop(
      state,
      [] {
        auto* g = host::GameObject::Create("Object");
        auto* s = g->AddComponent<Spinner>();
        g->AddComponent<Follower>()->m_target = s;
        return g;
      },
      [](host::GameObject* g) { host::Destroy(g); });
}
BENCHMARK(BM_CreateDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with DestroyImmediate, and with a child under each object.
void BM_CreateDestroyImmediateWithChild(benchmark::State& state) {
  CreateDestroyLoop(
      state,
      [] {
        auto* g = host::GameObject::Create("Object");
        g->AddComponent<Spinner>();
        host::GameObject::Create("Child", &g->GetTransform())->AddComponent<Follower>();
        return g;
      },
      [](host::GameObject* g) { host::DestroyImmediate(g); });
}
BENCHMARK(BM_CreateDestroyImmediateWithChild)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
