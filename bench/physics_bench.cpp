// One fixed physics step of a busy level: 500 kinematic bodies moved by position (runner,
// projectiles, collectors), static triggers along the road, and 300 short ray casts (one
// per projectile step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/physics.h"
#include "host/runtime.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace host;

// Builds a level out of static trigger boxes, a road and kinematic spheres, then times it in three
// ways: moving with rays, moving alone, and rays alone. MoveAll only requests new positions, and
// the RunFrame after it does the stepping, so the rays come last. The platform is declared before
// the runtime that refers to it, so it is destroyed after it.
struct Scene {
  HeadlessPlatform platform;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(platform);
  std::vector<Rigidbody*> bodies;

  explicit Scene(int bodyCount) {
    // Gates, obstacles and bands: static triggers every 5 units of a 1000-unit road.
    for (int i = 0; i < 200; ++i) {
      GameObject* g = GameObject::Create("gate");
      g->GetTransform().SetPosition(Vector3(0.f, 1.f, 5.f * static_cast<float>(i)));
      auto* c = g->AddComponent<BoxCollider>();
      c->SetSize(Vector3(6.f, 2.f, 0.25f));
      c->SetTrigger(true);
    }
    GameObject* road = GameObject::Create("road");
    road->GetTransform().SetPosition(Vector3(0.f, -0.5f, 500.f));
    road->AddComponent<BoxCollider>()->SetSize(Vector3(10.f, 1.f, 1000.f));
    for (int i = 0; i < bodyCount; ++i) {
      GameObject* g = GameObject::Create("body");
      // Ten columns, rows 2 units apart through the integer division: body 0 starts at x -4.5, z
      // 0.3 and body 499 at x 4.5, z 98.3.
      g->GetTransform().SetPosition(
          Vector3(static_cast<float>(i % 10) - 4.5f, 1.f, 2.f * static_cast<float>(i / 10) + 0.3f));
      g->AddComponent<SphereCollider>()->SetRadius(0.2f);
      auto* rb = g->AddComponent<Rigidbody>();
      rb->SetKinematic(true);
      bodies.push_back(rb);
    }
    runtime->RunFrame(Runtime::kFixedDeltaTime);
  }

  void MoveAll(float dz) {
    for (Rigidbody* rb : bodies) {
      Vector3 p = rb->Position() + Vector3(0.f, 0.f, dz);
      // Keeps bodies on the 1000-unit road however long the run lasts: 990.2 wraps to 10.2.
      if (p.z > 990.f) p.z -= 980.f;
      rb->MovePosition(p);
    }
  }

  int CastRays(int count, float length) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
      // Needs at least one body, or the modulo divides by zero. With 300 rays and 500 bodies, the
      // first 300 cast one each.
      const Rigidbody* rb = bodies[static_cast<std::size_t>(i) % bodies.size()];
      // Starts 0.25 ahead of the centre, outside the body's own 0.2 radius.
      hits += Physics::Raycast(rb->Position() + Vector3(0.f, 0.f, 0.25f), kForward, length) ? 1 : 0;
    }
    return hits;
  }
};

// What the issue asks for: one step with 500 moving kinematic bodies and 300 rays.
void BM_FixedStep500BodiesAnd300Rays(benchmark::State& state) {
  Scene scene(500);
  const float rayLength = static_cast<float>(state.range(0));
  for (auto _ : state) {
    scene.MoveAll(0.3f);
    scene.runtime->RunFrame(Runtime::kFixedDeltaTime);
    benchmark::DoNotOptimize(scene.CastRays(300, rayLength));
  }
  state.counters["bodies"] = static_cast<double>(scene.runtime->Module<PhysicsWorld>().BodyCount());
}
// Length 1 ends short of the next body in the column, 2 units ahead; length 100 can reach many.
BENCHMARK(BM_FixedStep500BodiesAnd300Rays)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FixedStep500BodiesOnly(benchmark::State& state) {
  Scene scene(500);
  for (auto _ : state) {
    scene.MoveAll(0.3f);
    scene.runtime->RunFrame(Runtime::kFixedDeltaTime);
  }
}
BENCHMARK(BM_FixedStep500BodiesOnly)->Unit(benchmark::kMicrosecond);

void BM_300RaysNothingMoved(benchmark::State& state) {
  Scene scene(500);
  for (auto _ : state) benchmark::DoNotOptimize(scene.CastRays(300, 1.f));
}
BENCHMARK(BM_300RaysNothingMoved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
