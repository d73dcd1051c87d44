// Remote data that once made a level the game took but that could never end: a runner of
// another type, a second object of the runner's type, level-end rows laid out far beyond the
// road. Served before the start-up as the executable serves --remote-config, in the real game:
// what cannot be played is refused with its one error and what the game held before stays;
// either way level 1 and then level 2 are played as the test player steers, each to its
// level-passed screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/level_packs.h"
#include "game/frame/game_manager.h"
#include "game/frame/layer.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "real_game_fixture.h"

namespace {

using Halvorn::GameState;
using Halvorn::LevelRepository;
using host::Json;

using level_packs::BuiltInPack;

// The built-in pack with level 1 changed by edit: the remote value of "v1.0_levels".
Json PackWithLevelOne(const std::function<void(Json& levelOne)>& edit) {
  Json pack = BuiltInPack();
  edit(pack["Levels"][0]);
  return Json{{"v1.0_levels", pack.dump()}};
}

// Level 1's runner entry (named "player") given another type.
Json RunnerTyped(const char* type) {
  return PackWithLevelOne([type](Json& level) {
    for (Json& o : level["Objects"])
      if (o.value("N", "") == "player") o["T"] = type;
  });
}

// A second object of the runner's type in level 1, before or after the runner (index 1).
Json SecondRunner(bool beforeTheRunner) {
  return PackWithLevelOne([beforeTheRunner](Json& level) {
    Json& objects = level["Objects"];
    ASSERT_EQ(objects[1]["N"], "player");
    objects.insert(objects.begin() + (beforeTheRunner ? 1 : 2), Json{{"T", "Player"}, {"N", "spare"}, {"P", {{"X", 1.2}, {"Y", 0}}}});
  });
}

// "v1.0_gameSettings" with 200 level-end rows of capacity 1 (the most rows a record may list).
Json LevelEndRows(double before, double between, const Json& more = Json::object()) {
  Json settings = more;
  settings["LevelEndArea"] = {{"LevelEndCollectorCapacities", std::vector<int>(200, 1)},
                              {"LevelEndCollectorMoneyRewards", std::vector<int>(200, 1)},
                              {"DistanceBeforeCollectorsStart", before},
                              {"DistanceBetweenRows", between}};
  return Json{{"v1.0_gameSettings", settings.dump()}};
}

constexpr const char* kPackError = "LevelPack parse exception:v1.0_levels: ";
constexpr const char* kConfigError = "Config ReadConfigValues General with exception: ";
const std::string kLevelOne = R"(Levels[0] ("level-01"))";

struct Served {
  const char* name;
  std::function<Json()> remote;  // the remote values, key by key
  const char* levelOneId;        // the id of the level 1 that plays
  std::string logged;            // the one error, empty when everything is taken
  // When the run through level 1 must reach this far past its level end (through every row).
  float reachesPastTheLevelEnd = 0.f;
};

void PrintTo(const Served& s, std::ostream* os) { *os << s.name; }

class UnendableLevel : public real_game::RealGameTest, public testing::WithParamInterface<Served> {
 protected:
  void BeforeStart() override {
    const auto file = TempDir() / "remote-config.json";
    std::ofstream(file) << GetParam().remote().dump();
    log.emplace();
    host::RemoteConfig::Start(file);
  }

  // The loaded level, in the menu, shows a runner of the runner's type: the placed objects
  // stand on the level-objects layer, the runner alone keeps its own.
  void ExpectARunnerInTheMenu(const char* id) {
    ASSERT_EQ(Game().GameState(), GameState::MainMenu);
    Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Id(), id);
    ASSERT_NE(level->Player(), nullptr) << "the menu shows no runner";
    ASSERT_NE(level->Player()->GetComponent<Halvorn::PlayerCharacter>(), nullptr)
        << "the menu shows a " << level->Player()->Id << " where the runner stands";
    for (const auto& ref : level->LevelObjects()) {
      if (Halvorn::LevelObject* o = ref.Get()) {
        EXPECT_EQ(o->GetGameObject().Layer() == static_cast<int>(Halvorn::Layer::LevelObjects), o != level->Player())
            << o->GetGameObject().Name() << " (" << o->Id << ")";
      }
    }
  }

  std::optional<host::LogCapture> log;
};

TEST_P(UnendableLevel, IsRefusedOrPlayedThroughAndLevelTwoPlaysToo) {
  const Served& served = GetParam();
  ASSERT_NE(Halvorn::GameManager::Instance(), nullptr);
  if (served.logged.empty()) {
    EXPECT_EQ(log->Count(host::LogLevel::Error), 0);
  } else {
    // Read at the config's creation and again at the delivery: the same one error each time.
    EXPECT_GE(log->Count(host::LogLevel::Error), 1);
    for (const auto& e : log->Entries()) {
      if (e.level == host::LogLevel::Error) {
        EXPECT_EQ(e.text, served.logged);
      }
    }
  }

  ExpectARunnerInTheMenu(served.levelOneId);
  if (HasFatalFailure()) return;
  const float levelEndZ = Halvorn::LevelLoader::LoadedLevel()->GetLevelObject("levelEnd")->GetTransform().Position().z;
  PlayToTheLevelPassedScreen(60 * 240, "LEVEL 1 COMPLETED");
  if (HasFatalFailure()) return;
  const int levelOneFrames = framesPlayed;
  const float passedAt = Player().GetTransform().Position().z;
  EXPECT_GE(passedAt, levelEndZ + served.reachesPastTheLevelEnd - 2.f);

  Game().ProgressGame();  // to level 2, in the menu
  ExpectARunnerInTheMenu("level-02");
  if (HasFatalFailure()) return;
  PlayToTheLevelPassedScreen(60 * 240, "LEVEL 2 COMPLETED");
  if (HasFatalFailure()) return;
  std::printf("[ %s ] level 1 passed after %d frames at z %.1f, level 2 after %d frames\n", served.name, levelOneFrames,
              static_cast<double>(passedAt), framesPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    Remote, UnendableLevel,
    testing::Values(
        Served{"RunnerTypedGate", [] { return RunnerTyped("Gate"); }, "level-01",
               kPackError + kLevelOne +
                   R"(.Objects[1] (Gate "player"): PlayerObject "player" is of type "Gate", not the runner's "Player"; the level has no runner)"},
        Served{"RunnerTypedNoSuchType", [] { return RunnerTyped("NoSuchType"); }, "level-01",
               kPackError + kLevelOne +
                   R"(.Objects[1] (NoSuchType "player"): PlayerObject "player" is of type "NoSuchType", not the runner's "Player"; the level has no runner)"},
        Served{"SecondRunnerBeforeTheRunner", [] { return SecondRunner(true); }, "level-01",
               kPackError + kLevelOne +
                   R"(.Objects[1] (Player "spare"): a second object of the runner's type "Player"; a level has one runner, the one PlayerObject "player" names)"},
        Served{"SecondRunnerAfterTheRunner", [] { return SecondRunner(false); }, "level-01",
               kPackError + kLevelOne +
                   R"(.Objects[2] (Player "spare"): a second object of the runner's type "Player"; a level has one runner, the one PlayerObject "player" names)"},
        Served{"RowsFarApart",
               [] {
                 return LevelEndRows(1000, 1000, {{"ForwardSpeed", 30}, {"StartFireRate", 30}, {"ProjectileSpeed", 300}});
               }, "level-01",
               std::string(kConfigError) +
                   "GameSettings.LevelEndArea: DistanceBeforeCollectorsStart 1000 + 200 rows x DistanceBetweenRows 1000 "
                   "reach 201000 past the level end, more than 2000 --- innerexception: "},
        // At the bound: a fast runner that fills the middle case of every row (as it does in the
        // case above) reaches the finish arch 2000 past the level end.
        Served{"RowsAtTheirBound",
               [] {
                 return LevelEndRows(0, 10, {{"ForwardSpeed", 30}, {"StartFireRate", 30}, {"ProjectileSpeed", 300}});
               },
               "level-01", "", 2000.f}),
    [](const testing::TestParamInfo<Served>& info) { return std::string(info.param.name); });

}  // namespace
