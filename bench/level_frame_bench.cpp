// One frame of level 1 in play, headless: the whole game scene (managers, cameras, screen UI
// where built), the built-in level 1 from the pack, the runner firing with at least 20
// projectiles in flight. Each iteration is one 1/60 s frame: its fixed steps (physics,
// triggers, projectile rays), Update, timers and tweens, LateUpdate and the UI pass.
#include <benchmark/benchmark.h>

#include "bench/game_bench_support.h"
#include "host/log.h"
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFramesPerRun = 540;  // 9 s of play, from z 4.5 to 31.5

void BM_LevelOneFrame(benchmark::State& state) {
  host::Log::SetMinLevel(host::LogLevel::Error);
  host::HeadlessPlatform platform{540, 960};
  game_bench::Game g(platform, "frame");
  if (!g.StartMenu() || !g.StartPlay()) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  for (auto _ : state) {
    g.runtime->RunFrame(1.0 / 60.0);
    state.PauseTiming();
    g.CountInFlight();
    g.KeepLoad();
    state.ResumeTiming();
  }
  const double mean = static_cast<double>(g.sumInFlight) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["projectiles_min"] = static_cast<double>(g.minInFlight);
  state.counters["projectiles_mean"] = mean;
  state.counters["projectiles_max"] = static_cast<double>(g.maxInFlight);
  if (const Halvorn::PlayerCharacter* p = g.player.Get()) state.counters["runner_z"] = p->GetTransform().Position().z;
  if (g.minInFlight < 20) state.SkipWithError("fewer than 20 projectiles in flight");
}
BENCHMARK(BM_LevelOneFrame)->Iterations(kFramesPerRun)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
