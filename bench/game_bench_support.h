// The whole game started as the executable starts it, for the benchmarks: fresh preferences in
// a temporary data folder, the pack's levels, the start scene, then the main menu over a level
// of the pack (level 1 unless asked) and, when asked, that level in play with a steady load of
// shots in flight.
#pragma once

#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/game_setup.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/platform.h"
#include "host/preferences.h"
#include "host/resources.h"
#include "host/random.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "host/time.h"
#include "tests/support/game_singletons.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace game_bench {

// The runner fires at most every other physics step (25 shots a second) however high the rate.
// Slower, longer-lived shots (range 20 at speed 5: 4 s of flight unless a gate takes them) keep
// 20 or more aloft. The runner runs down the middle, between the first pair of gates (the shots
// pass between them too) toward the middle gate at z 38, which they hit from 20 units away.
// Other levels put other things in the shots' way; the benchmark reports how many fly.
constexpr float kFireRate = 50.f;
constexpr float kProjectileRange = 20.f;
constexpr float kProjectileSpeed = 5.f;

// A level of the built-in pack: its number (1 for the first) and id.
struct PackLevel {
  int number = 1;
  std::string id;
  std::size_t objects = 0;
};

// The built-in level with the most placed objects; of equals the later one (later levels are
// the longer and denser). Reads the pack as the game does; level 1 when it has none.
inline PackLevel HeaviestBuiltInLevel() {
  Halvorn::LevelRepository::ResetInstance();
  const auto& levels = Halvorn::LevelRepository::Instance().LevelList();
  PackLevel best;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || (i > 0 && levels[i]->Objects.size() < best.objects)) continue;
    best.number = static_cast<int>(i) + 1;
    best.id = levels[i]->Id.value_or("level " + std::to_string(best.number));
    best.objects = levels[i]->Objects.size();
  }
  Halvorn::LevelRepository::ResetInstance();
  return best;
}

struct Game {
  // tag names the temporary data folder; levelNumber is the stored level the menu shows.
  Game(host::Platform& platform, const std::string& tag, int levelNumber = 1) {
    m_dir = std::filesystem::temp_directory_path() / ("lumenrush-bench-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    host::Application::SetDataDir(m_dir);
    host::Random::Seed(1);
    host::PreferenceStore::ResetInstance();
    host::PreferenceStore::Instance().DeleteAll();
    game_singletons::Reset();
    // Level 1 is a first start's, with nothing stored.
    if (levelNumber != 1) Halvorn::Registry::SetCurrentLevelNo(levelNumber);
    runtime = std::make_unique<host::Runtime>(platform);
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    host::SceneManager::LoadScene(Halvorn::kStartScene);
  }
  ~Game() {
    runtime.reset();
    Halvorn::SetLevelService(nullptr);
    host::Prefabs::Clear();
    game_singletons::Reset();
    host::PreferenceStore::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs 1/60 s frames through the intro's hold until the main menu shows its level, then half
  // a second more. False when that takes over 10 s of real time.
  bool StartMenu() {
    for (;;) {
      runtime->RunFrame(1.0 / 60.0);
      Halvorn::GameManager* gm = Halvorn::GameManager::Instance();
      if (gm && gm->GameState() == Halvorn::GameState::MainMenu && Halvorn::LevelLoader::LoadedLevel()) break;
      if (host::Time::RealtimeAsDouble() > 10.0) return false;
    }
    runtime->RunSeconds(0.5);
    return Halvorn::GameManager::Instance()->GameState() == Halvorn::GameState::MainMenu;
  }

  // The tap that starts the run, the bench load on the runner, and 1.5 s of play so that the
  // first shots have reached their range.
  bool StartPlay() {
    Halvorn::GameManager::Instance()->ProgressGame();
    Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
    player = level && level->Player() ? level->Player()->GetComponent<Halvorn::PlayerCharacter>() : nullptr;
    Halvorn::PlayerCharacter* p = player.Get();
    if (!p) return false;
    KeepLoad();
    p->ProjectileSpeed = kProjectileSpeed;
    runtime->RunSeconds(1.5);
    return Halvorn::GameManager::Instance()->GameState() == Halvorn::GameState::Playing;
  }

  // Gates passed change the rate and range; this keeps the load the same for the whole run.
  void KeepLoad() {
    Halvorn::PlayerCharacter* p = player.Get();
    if (!p) return;
    p->SetFireRate(kFireRate);
    p->ProjectileRange = kProjectileRange;
  }

  static std::size_t InFlight() { return host::FindObjectsOfType<Halvorn::Projectile>().size(); }
  void CountInFlight() {
    const std::size_t n = InFlight();
    minInFlight = std::min(minInFlight, n);
    maxInFlight = std::max(maxInFlight, n);
    sumInFlight += n;
  }

  std::unique_ptr<host::Runtime> runtime;
  host::Ref<Halvorn::PlayerCharacter> player;  // held across frames: gone if the level ends
  std::size_t minInFlight = std::numeric_limits<std::size_t>::max(), maxInFlight = 0, sumInFlight = 0;

 private:
  std::filesystem::path m_dir;
};

}  // namespace game_bench
