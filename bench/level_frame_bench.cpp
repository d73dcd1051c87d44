// One frame of level 1 in play, headless: the whole game scene (managers, cameras, screen UI
// where built), the built-in level 1 from the pack, the runner firing with at least 20
// projectiles in flight. Each iteration is one 1/60 s frame: its fixed steps (physics,
// triggers, projectile rays), Update, timers and tweens, LateUpdate and the UI pass.
#include <benchmark/benchmark.h>

#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The runner fires at most every other physics step (25 shots a second) however high the rate.
// Slower, longer-lived shots (range 20 at speed 5: 4 s of flight unless a gate takes them) keep
// 20 or more aloft. The runner runs down the middle, between the first pair of gates (the shots
// pass between them too) toward the middle gate at z 38, which they hit from 20 units away.
constexpr float kBenchFireRate = 50.f;
constexpr float kBenchProjectileRange = 20.f;
constexpr float kBenchProjectileSpeed = 5.f;
constexpr int kFramesPerRun = 540;  // 9 s of play, from z 4.5 to 31.5

struct Game {
  host::HeadlessPlatform platform{540, 960};
  std::unique_ptr<host::Runtime> runtime;
  Halvorn::PlayerCharacter* player = nullptr;
};

std::size_t InFlight() { return host::FindObjectsOfType<Halvorn::Projectile>().size(); }

void StartLevelOne(Game& g) {
  const auto dir = std::filesystem::temp_directory_path() / ("lumenrush-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  host::Application::SetDataDir(dir);
  host::PreferenceStore::ResetInstance();
  host::PreferenceStore::Instance().DeleteAll();
  Halvorn::Registry::Reload();
  g.runtime = std::make_unique<host::Runtime>(g.platform);
  Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
  Halvorn::RegisterGame();
  host::SceneManager::LoadScene(Halvorn::kStartScene);
  g.runtime->RunSeconds(1.5);  // start scene, the held game scene, level 1 built
  Halvorn::GameManager::Instance()->ProgressGame();  // the tap: MainMenu -> Playing
  Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
  g.player = level && level->Player() ? level->Player()->GetComponent<Halvorn::PlayerCharacter>() : nullptr;
  if (g.player) {
    g.player->SetFireRate(kBenchFireRate);
    g.player->ProjectileRange = kBenchProjectileRange;
    g.player->ProjectileSpeed = kBenchProjectileSpeed;
  }
  g.runtime->RunSeconds(1.5);  // the first projectiles have reached their range
}

void StopGame(Game& g) {
  g.runtime.reset();
  Halvorn::SetLevelService(nullptr);
}

void BM_LevelOneFrame(benchmark::State& state) {
  host::Log::SetMinLevel(host::LogLevel::Error);
  Game g;
  StartLevelOne(g);
  if (!g.player || Halvorn::GameManager::Instance()->GameState() != Halvorn::GameState::Playing) {
    state.SkipWithError("level 1 did not start");
    StopGame(g);
    return;
  }
  std::size_t minInFlight = InFlight(), maxInFlight = minInFlight, sum = 0;
  for (auto _ : state) {
    g.runtime->RunFrame(1.0 / 60.0);
    state.PauseTiming();
    const std::size_t n = InFlight();
    minInFlight = std::min(minInFlight, n);
    maxInFlight = std::max(maxInFlight, n);
    sum += n;
    // Gates passed change the rate and range; keep the load the same for the whole run.
    g.player->SetFireRate(kBenchFireRate);
    g.player->ProjectileRange = kBenchProjectileRange;
    state.ResumeTiming();
  }
  const double mean = static_cast<double>(sum) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["projectiles_min"] = static_cast<double>(minInFlight);
  state.counters["projectiles_mean"] = mean;
  state.counters["projectiles_max"] = static_cast<double>(maxInFlight);
  state.counters["runner_z"] = g.player->GetTransform().Position().z;
  if (minInFlight < 20) state.SkipWithError("fewer than 20 projectiles in flight");
  StopGame(g);
}
BENCHMARK(BM_LevelOneFrame)->Iterations(kFramesPerRun)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
