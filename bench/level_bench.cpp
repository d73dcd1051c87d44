// Level loading and the memoised road curve.
//
// Load+unload of a 60-object level (15 each of four template kinds, one with a child object
// and a data component, plus the sine road) with a warm pool (every object reused) and a cold
// one (every object built from its template). QueryWorld/QueryRoad on a memoised sine curve:
// a hit (the same point again), a miss (a new point each time, evicting the oldest), and the
// bare curve for comparison.
#include <benchmark/benchmark.h>

#include "game/content/road_templates.h"
#include "game/levels/cached_road_spline.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_object_pool.h"
#include "game/levels/sin_curve.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "platform/headless/headless_platform.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Halvorn;

class BenchData : public LevelObjectSerialization {
  HOST_FIELDS(BenchData, Value, ValueChangeOnHit, Kind)
 public:
  float Value = 10.f;
  float ValueChangeOnHit = 1.f;
  int Kind = 0;
};

const char* const kKinds[] = {"Gate", "Band", "Collector", "Obstacle"};

void RegisterTemplates() {
  RegisterRoadTemplates();
  for (const char* kind : kKinds) {
    std::string id = kind;
    host::Prefabs::Register(id, [id](host::GameObject& root) {
      root.AddComponent<LevelObject>()->Id = id;
      root.AddComponent<BenchData>();
      host::GameObject::Create("View", &root.GetTransform());
    });
  }
  LevelObjectLibrary::SetInstance(
      std::make_unique<LevelObjectLibrary>(std::vector<std::string>{"SinRoad", "Gate", "Band", "Collector", "Obstacle"}));
}

LevelData SixtyObjects() {
  LevelData level;
  LevelObjectData road;
  road.T = "SinRoad";
  road.N = "line";
  road.C.emplace_back("SinCurveProvider", host::Json{{"Amplitude", 8}, {"Frequency", 400}});
  level.Objects.push_back(road);
  for (int i = 0; i < 59; ++i) {
    LevelObjectData e;
    e.T = kKinds[i % 4];
    e.P = Vec2(static_cast<float>(i % 3) - 1.f, 10.f * static_cast<float>(i));
    e.C.emplace_back("BenchData", host::Json{{"Value", i}, {"Kind", i % 6}});
    level.Objects.push_back(e);
  }
  return level;
}

void BM_LoadUnload60_WarmPool(benchmark::State& state) {
  host::Log::SetStderr(false);
  host::HeadlessPlatform platform;
  host::Runtime runtime(platform);
  RegisterTemplates();
  const LevelData level = SixtyObjects();
  LevelLoader::LoadLevel(&level);  // fills the pool
  LevelLoader::UnloadLevel();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LevelLoader::LoadLevel(&level));
    LevelLoader::UnloadLevel();
  }
  state.SetItemsProcessed(state.iterations() * 60);
  LevelObjectLibrary::SetInstance(nullptr);
}
BENCHMARK(BM_LoadUnload60_WarmPool)->Unit(benchmark::kMicrosecond);

void BM_LoadUnload60_ColdPool(benchmark::State& state) {
  host::Log::SetStderr(false);
  host::HeadlessPlatform platform;
  host::Runtime runtime(platform);
  RegisterTemplates();
  const LevelData level = SixtyObjects();
  LevelObjectLibrary::Instance().Initialize();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LevelLoader::LoadLevel(&level));
    LevelLoader::UnloadLevel();
    state.PauseTiming();
    host::DestroyImmediate(&LevelObjectPool::Instance().GetGameObject());  // next load starts cold
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 60);
  LevelObjectLibrary::SetInstance(nullptr);
}
BENCHMARK(BM_LoadUnload60_ColdPool)->Unit(benchmark::kMicrosecond);

// Distinct road positions, cycling far beyond the memo's 100 entries.
float Z(int i) { return 0.25f * static_cast<float>(i % 100000); }

using MemoCurve = CachedRoadSpline<SinCurve>;

// The same point over and over: every query after the first is a hit.
template <class Query>
void RunHit(benchmark::State& state, Query query, const host::Vector3& p) {
  MemoCurve curve{SinCurve(30.f, 1000.f)};
  query(curve, p);
  for (auto _ : state) benchmark::DoNotOptimize(query(curve, p));
}

// A new point each time on a full memo: every query misses and evicts.
template <class Query>
void RunMiss(benchmark::State& state, Query query, float x) {
  MemoCurve curve{SinCurve(30.f, 1000.f)};
  int i = 0;
  for (; i < MemoCurve::kCacheSize; ++i) query(curve, {x, 0.f, Z(i)});
  for (auto _ : state) benchmark::DoNotOptimize(query(curve, {x, 0.f, Z(i++)}));
}

auto World = [](MemoCurve& c, const host::Vector3& p) { return c.QueryWorld(p); };
auto Road = [](MemoCurve& c, const host::Vector3& p) { return c.QueryRoad(p); };

void BM_QueryWorld_Hit(benchmark::State& state) { RunHit(state, World, {1.f, 0.f, 250.f}); }
BENCHMARK(BM_QueryWorld_Hit);

void BM_QueryWorld_Miss(benchmark::State& state) { RunMiss(state, World, 0.f); }
BENCHMARK(BM_QueryWorld_Miss);

void BM_QueryRoad_Hit(benchmark::State& state) { RunHit(state, Road, {31.f, 1.f, 250.f}); }
BENCHMARK(BM_QueryRoad_Hit);

void BM_QueryRoad_Miss(benchmark::State& state) { RunMiss(state, Road, 1.f); }
BENCHMARK(BM_QueryRoad_Miss);

void BM_QueryWorld_BareSinCurve(benchmark::State& state) {
  SinCurve curve(30.f, 1000.f);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(curve.QueryWorld({0.f, 0.f, Z(i++)}));
}
BENCHMARK(BM_QueryWorld_BareSinCurve);

}  // namespace

BENCHMARK_MAIN();
