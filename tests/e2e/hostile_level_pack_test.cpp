// Remote level packs ("v1.0_levels") built to crash, exhaust or stall the game: each is refused
// whole with one error that names the key, the level and the object, and the built-in pack
// stays; what merely makes a level easy, hard, short or long is taken and played through in
// the real game, and a refused pack still leaves level 1 of the built-in pack to play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "support/level_packs.h"
#include "game/content/level_end_templates.h"
#include "game/content/player_template.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/layer.h"
#include "game/gameplay/obstacle_rules.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_pack.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "real_game_fixture.h"
#include "support/host_fixture.h"

namespace {

using Halvorn::GameManager;
using Halvorn::GameState;
using Halvorn::LevelRepository;
using host::Json;
namespace Limits = Halvorn::LevelPackLimits;

using level_packs::BuiltInPack;

Json Gate(float x, float z) {
  return Json{{"T", "Gate"}, {"P", {{"X", x}, {"Y", z}}}, {"C", Json::array({{{"T", "GateData"}, {"D", {{"GateType", 3}, {"Value", 1}}}}})}};
}

// Level 1 of the built-in pack with a band across the road at z 20, six long.
Json BandInLevelOne(double effect, double length = 6.0) {
  Json pack = BuiltInPack();
  Json& objects = pack["Levels"][0]["Objects"];
  objects.insert(objects.begin() + 2, Json{{"T", "Band"},
                                           {"N", ""},
                                           {"P", {{"X", 0}, {"Y", 20}}},
                                           {"C", Json::array({{{"T", "BandData"},
                                                               {"D", {{"SpeedEffect", effect}, {"Length", length}, {"Width", 4.6}}}}})}});
  return pack;
}

Json& LevelEndOfLevelOne(Json& pack) {
  for (Json& o : pack["Levels"][0]["Objects"])
    if (o["T"] == Halvorn::kLevelEndId) return o;
  throw std::runtime_error("level 1 has no level end");
}

// Level 1 filled with gates at one spot (z 30) up to this many objects.
Json GatesAtOneSpot(std::size_t objects) {
  Json pack = BuiltInPack();
  Json& list = pack["Levels"][0]["Objects"];
  while (list.size() < objects) list.insert(list.end() - 1, Gate(0.f, 30.f));
  return pack;
}

// The pack text with `count` copies of `object` (JSON text) added to level 1's objects: texts
// too long to build as trees in reasonable time.
std::string WithObjectsInLevelOne(const std::string& object, std::size_t count) {
  Json pack = BuiltInPack();
  pack["Levels"][0]["Objects"].push_back("@@");
  std::string many;
  many.reserve((object.size() + 1) * count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i) many += ',';
    many += object;
  }
  std::string text = pack.dump();
  text.replace(text.find("\"@@\""), 4, many);
  return text;
}

struct HostilePack {
  const char* name;
  std::function<std::string()> text;
  // The whole error after "LevelPack parse exception:v1.0_levels: "; "{size}" stands for the
  // text's length.
  std::string logged;
};

void PrintTo(const HostilePack& p, std::ostream* os) { *os << p.name; }

class HostileLevelPack : public testing_support::HostTest, public testing::WithParamInterface<HostilePack> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    LevelRepository::ResetInstance();
  }
  void TearDown() override {
    LevelRepository::ResetInstance();
    HostTest::TearDown();
  }
};

TEST_P(HostileLevelPack, IsRefusedWholeWithOneErrorAndTheBuiltInPackStays) {
  LevelRepository& repo = LevelRepository::Instance();
  const int builtInCount = repo.LevelCount();
  ASSERT_GT(builtInCount, 0);
  const auto first = repo.GetLevel(0);
  const std::string text = GetParam().text();
  host::LogCapture log;
  EXPECT_FALSE(repo.UpdateFromModel(text, "v1.0_levels"));
  ASSERT_EQ(log.Count(host::LogLevel::Error), 1);
  std::string logged = GetParam().logged;
  if (const auto at = logged.find("{size}"); at != std::string::npos) logged.replace(at, 6, std::to_string(text.size()));
  EXPECT_EQ(log.Entries().back().text, "LevelPack parse exception:v1.0_levels: " + logged);
  EXPECT_EQ(repo.LevelCount(), builtInCount);
  EXPECT_EQ(repo.GetLevel(0), first);
  EXPECT_EQ(repo.GetLevel(0)->Id, "level-01");
}

const std::string kLevelOne = R"(Levels[0] ("level-01"))";

INSTANTIATE_TEST_SUITE_P(
    Packs, HostileLevelPack,
    testing::Values(
        // Sizes: refused before anything is built.
        HostilePack{"AMillionUnknownObjects",
                    [] { return WithObjectsInLevelOne(R"({"T":"NoSuchType","P":{"X":0,"Y":30}})", 1000000); },
                    "the text is {size} bytes, more than 16777216"},
        HostilePack{"HundredThousandGatesAtOneSpot",
                    [] { return WithObjectsInLevelOne(Gate(0.f, 30.f).dump(), 100000); },
                    kLevelOne + ".Objects: 100008 objects, more than 1000"},
        HostilePack{"ThousandAndOneLevels",
                    [] {
                      Json pack = BuiltInPack();
                      while (pack["Levels"].size() <= Limits::kMaxLevels) pack["Levels"].push_back(pack["Levels"][0]);
                      return pack.dump();
                    },
                    "Levels: 1001 levels, more than 1000"},
        HostilePack{"MoreObjectsThanAPackHolds",
                    [] {
                      Json pack = BuiltInPack();
                      const Json full = GatesAtOneSpot(Limits::kMaxObjectsPerLevel)["Levels"][0];
                      pack["Levels"] = Json::array();
                      for (std::size_t i = 0; i <= Limits::kMaxObjectsPerPack / Limits::kMaxObjectsPerLevel; ++i)
                        pack["Levels"].push_back(full);
                      return pack.dump();
                    },
                    R"(Levels[50] ("level-01").Objects: the pack holds more than 50000 objects)"},
        HostilePack{"SeventeenComponents",
                    [] {
                      Json pack = BuiltInPack();
                      Json& gate = pack["Levels"][0]["Objects"][2];
                      while (gate["C"].size() <= Limits::kMaxComponentsPerObject) gate["C"].push_back(gate["C"][0]);
                      return pack.dump();
                    },
                    kLevelOne + ".Objects[2].C: 17 components, more than 16"},
        // Distances.
        HostilePack{"FinishAndLevelEndAtFloatMax",
                    [] {
                      Json pack = BuiltInPack();
                      pack["Levels"][0]["Distance"] = 3.4e38;
                      LevelEndOfLevelOne(pack)["P"]["Y"] = 3.4e38;
                      return pack.dump();
                    },
                    kLevelOne + R"(.Objects[7] (LevelEnd "levelEnd").P.Y: 3.4e+38 is beyond 2000)"},
        HostilePack{"FinishAtFloatMax",
                    [] {
                      Json pack = BuiltInPack();
                      pack["Levels"][0]["Distance"] = 3.4e38;
                      return pack.dump();
                    },
                    kLevelOne + ".Distance: 3.4e+38 is beyond 2000"},
        HostilePack{"GateFarAside",
                    [] {
                      Json pack = BuiltInPack();
                      pack["Levels"][0]["Objects"][3]["P"]["X"] = -1e9;
                      return pack.dump();
                    },
                    kLevelOne + ".Objects[3] (Gate).P.X: -1000000000 is beyond 2000"},
        // Bands that stop play.
        HostilePack{"BandPastEverything", [] { return BandInLevelOne(1e30).dump(); },
                    kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: 1e+30 is above 1"},
        HostilePack{"BandThatStops", [] { return BandInLevelOne(-1).dump(); },
                    kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: -1 is below -0.75"},
        HostilePack{"BandBackwards", [] { return BandInLevelOne(-3).dump(); },
                    kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: -3 is below -0.75"},
        HostilePack{"BandJustTooFast", [] { return BandInLevelOne(1.01).dump(); },
                    kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: 1.01 is above 1"},
        HostilePack{"BandLongerThanAnyLevel", [] { return BandInLevelOne(-0.5, 1e30).dump(); },
                    kLevelOne + ".Objects[2] (Band).BandData.Length: 1e+30 is beyond 2000"},
        // Levels that could never end.
        HostilePack{"PlayerNamesNoObject",
                    [] {
                      Json pack = BuiltInPack();
                      pack["Levels"][0]["PlayerObject"] = "nobody";
                      return pack.dump();
                    },
                    kLevelOne + R"(: PlayerObject "nobody" names no object; the level has no runner)"},
        HostilePack{"NoLevelEnd",
                    [] {
                      Json pack = BuiltInPack();
                      Json& objects = pack["Levels"][0]["Objects"];
                      objects.erase(std::remove_if(objects.begin(), objects.end(),
                                                   [](const Json& o) { return o["T"] == Halvorn::kLevelEndId; }),
                                    objects.end());
                      return pack.dump();
                    },
                    kLevelOne + R"(: no level end (an object of type "LevelEnd"); the level could never end)"},
        HostilePack{"LevelEndOutOfReach",
                    [] {
                      Json pack = BuiltInPack();
                      LevelEndOfLevelOne(pack)["P"]["X"] = 4.5;
                      return pack.dump();
                    },
                    kLevelOne + R"(.Objects[7] (LevelEnd "levelEnd").P.X: 4.5 is beyond 4; the runner cannot reach the finish)"},
        HostilePack{"LevelEndBehindTheRunner",
                    [] {
                      Json pack = BuiltInPack();
                      LevelEndOfLevelOne(pack)["P"]["Y"] = -10;
                      return pack.dump();
                    },
                    kLevelOne + R"(.Objects[7] (LevelEnd "levelEnd").P.Y: -10 is behind the runner's start 0; the level could never end)"},
        HostilePack{"LaterLevelWithoutItsRunner",
                    [] {
                      Json pack = BuiltInPack();
                      pack["Levels"][21]["Objects"].erase(1);
                      return pack.dump();
                    },
                    R"(Levels[21] ("level-22"): PlayerObject "player" names no object; the level has no runner)"}),
    [](const testing::TestParamInfo<HostilePack>& info) { return std::string(info.param.name); });

// The game's own levels are held to the same rules, so the bounds never refuse a pack like it.
TEST(LevelPackLimits, TheBuiltInPackPassesTheRemoteChecks) {
  const auto text = host::Resources::LoadText(LevelRepository::kResourceName);
  ASSERT_TRUE(text.has_value());
  const Halvorn::LevelPackReadResult r = Halvorn::ReadLevelPack(*text, Halvorn::LevelPackSource::Remote);
  EXPECT_EQ(r.status, Halvorn::LevelPackReadResult::Status::Parsed) << r.error;
  EXPECT_STREQ(Limits::kLevelEndType, Halvorn::kLevelEndId);
}

// Each value bound of a remote pack holds to the float: the value at the bound is taken, the next
// float past it is refused with an error that names the member, at both ends.
TEST(LevelPackLimits, ValuesAtEachBoundAreTakenAndTheNextFloatPastItIsRefused) {
  struct Bound {
    const char* name;
    std::function<void(Json&, float)> set;
    float lowest, highest;  // the values taken at either end
    std::string path;       // how the refusal begins
  };
  const Bound bounds[] = {
      {"level end x", [](Json& p, float v) { LevelEndOfLevelOne(p)["P"]["X"] = v; }, -Limits::kMaxLevelEndX,
       Limits::kMaxLevelEndX, kLevelOne + R"(.Objects[7] (LevelEnd "levelEnd").P.X: )"},
      {"object x", [](Json& p, float v) { p["Levels"][0]["Objects"][3]["P"]["X"] = v; }, -Limits::kMaxDistance,
       Limits::kMaxDistance, kLevelOne + ".Objects[3] (Gate).P.X: "},
      {"object z", [](Json& p, float v) { p["Levels"][0]["Objects"][3]["P"]["Y"] = v; }, -Limits::kMaxDistance,
       Limits::kMaxDistance, kLevelOne + ".Objects[3] (Gate).P.Y: "},
      {"Distance", [](Json& p, float v) { p["Levels"][0]["Distance"] = v; }, -Limits::kMaxDistance, Limits::kMaxDistance,
       kLevelOne + ".Distance: "},
      {"band length", [](Json& p, float v) { p = BandInLevelOne(0.0, v); }, -Limits::kMaxDistance, Limits::kMaxDistance,
       kLevelOne + ".Objects[2] (Band).BandData.Length: "},
      {"band effect", [](Json& p, float v) { p = BandInLevelOne(v); }, Limits::kMinBandSpeedEffect,
       Limits::kMaxBandSpeedEffect, kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: "},
  };
  // The bounds as written in docs/level-format.md.
  ASSERT_EQ(Limits::kMaxLevelEndX, 4.f);
  ASSERT_EQ(Limits::kMaxDistance, 2000.f);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const Bound& b : bounds) {
    for (const auto& [at, past] : {std::pair{b.lowest, std::nextafter(b.lowest, -kInf)},
                                   std::pair{b.highest, std::nextafter(b.highest, kInf)}}) {
      SCOPED_TRACE(std::string(b.name) + " at " + fmt::format("{}", at));
      Json pack = BuiltInPack();
      b.set(pack, at);
      const Halvorn::LevelPackReadResult taken = Halvorn::ReadLevelPack(pack.dump(), Halvorn::LevelPackSource::Remote);
      EXPECT_EQ(taken.status, Halvorn::LevelPackReadResult::Status::Parsed) << taken.error;
      pack = BuiltInPack();
      b.set(pack, past);
      const Halvorn::LevelPackReadResult refused = Halvorn::ReadLevelPack(pack.dump(), Halvorn::LevelPackSource::Remote);
      EXPECT_EQ(refused.status, Halvorn::LevelPackReadResult::Status::Failed) << fmt::format("{} was taken", past);
      EXPECT_EQ(refused.error.rfind(b.path, 0), 0u) << refused.error;
    }
  }
}

// A remote pack served before the start-up, as the executable serves --remote-config, in the
// real game: a refused pack leaves level 1 of the built-in pack, a taken one plays its own
// level 1; either way level 1 is played through to the level-passed screen.
struct ServedPack {
  const char* name;
  std::function<Json()> pack;
  const char* levelOneId;  // "level-01" when the pack is refused
  std::string logged;      // the refusal, empty when the pack is taken
};

void PrintTo(const ServedPack& p, std::ostream* os) { *os << p.name; }

class ServedLevelPack : public real_game::RealGameTest, public testing::WithParamInterface<ServedPack> {
 protected:
  void BeforeStart() override {
    Json pack = GetParam().pack();
    if (GetParam().logged.empty()) pack["Levels"][0]["Id"] = GetParam().levelOneId;
    const auto file = TempDir() / "remote-config.json";
    std::ofstream(file) << Json{{"v1.0_levels", pack.dump()}}.dump();
    log.emplace();
    host::RemoteConfig::Start(file);
  }

  std::optional<host::LogCapture> log;
};

TEST_P(ServedLevelPack, LevelOneIsPlayedToTheLevelPassedScreen) {
  ASSERT_NE(GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->Id(), GetParam().levelOneId);
  ASSERT_NE(level->Player(), nullptr) << "the menu shows a runner";
  if (GetParam().logged.empty()) {
    EXPECT_EQ(log->Count(host::LogLevel::Error), 0);
  } else {
    // Read at the config's creation and again at the delivery: the same one error each time.
    EXPECT_GE(log->Count(host::LogLevel::Error), 1);
    for (const auto& e : log->Entries()) {
      if (e.level == host::LogLevel::Error) {
        EXPECT_EQ(e.text, "LevelPack parse exception:v1.0_levels: " + GetParam().logged);
      }
    }
  }
  // Placed objects never meet one another in the physics, only the runner.
  EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(static_cast<int>(Halvorn::Layer::LevelObjects),
                                                     static_cast<int>(Halvorn::Layer::LevelObjects)));
  for (const auto& ref : level->LevelObjects()) {
    if (Halvorn::LevelObject* o = ref.Get()) {
      EXPECT_EQ(o->GetGameObject().Layer() == static_cast<int>(Halvorn::Layer::LevelObjects), o != level->Player())
          << o->GetGameObject().Name();
    }
  }

  PlayToTheLevelPassedScreen(60 * 240, "LEVEL 1 COMPLETED");
  if (HasFatalFailure()) return;
  std::printf("[ %s ] level passed after %d frames of play\n", GetParam().name, framesPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, ServedLevelPack,
    testing::Values(
        ServedPack{"RefusedBandPastEverything", [] { return BandInLevelOne(1e30); }, "level-01",
                   kLevelOne + ".Objects[2] (Band).BandData.SpeedEffect: 1e+30 is above 1"},
        ServedPack{"RefusedLevelWithoutItsRunner",
                   [] {
                     Json pack = BuiltInPack();
                     pack["Levels"][0]["PlayerObject"] = "nobody";
                     return pack;
                   },
                   "level-01", kLevelOne + R"(: PlayerObject "nobody" names no object; the level has no runner)"},
        // Taken: only slower, faster or fuller.
        ServedPack{"SlowestBandAcrossTheRoad", [] { return BandInLevelOne(Limits::kMinBandSpeedEffect); }, "slow", ""},
        ServedPack{"FastestBandAcrossTheRoad", [] { return BandInLevelOne(Limits::kMaxBandSpeedEffect); }, "fast", ""},
        ServedPack{"ThousandObjectsAtOneSpot", [] { return GatesAtOneSpot(Limits::kMaxObjectsPerLevel); }, "full", ""}),
    [](const testing::TestParamInfo<ServedPack>& info) { return std::string(info.param.name); });

// The fastest runner taken (the highest ForwardSpeed) on the fastest band taken still ends the
// level: its step stays shorter than the stretch in which it touches the finish arch, so one of
// its steps ends inside the arch wherever its steps fall.
class FastestRunnerOnTheFastestBand : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    real_game::ResetGameSingletons();
    Halvorn::RegisterPlayerTemplate();
    Halvorn::RegisterLevelEndTemplates();
    host::RemoteConfig::Start(TempDir() / "no-file.json");
    host::RemoteConfig::SetValues(
        Json{{"v1.0_gameSettings", Json{{"ForwardSpeed", Halvorn::SettingsLimits::kMaxForwardSpeed}}}});
    Frames(1);
  }
  void TearDown() override {
    host::Prefabs::Clear();
    real_game::ResetGameSingletons();
    HostTest::TearDown();
  }
};

TEST_F(FastestRunnerOnTheFastestBand, MeetsTheFinishArchWhereverItsStepsFall) {
  ASSERT_FLOAT_EQ(Halvorn::Config::Instance().GetGameSettings()->ForwardSpeed, Halvorn::SettingsLimits::kMaxForwardSpeed);
  // What a band of the largest effect a pack may hold makes of the runner's speed: the
  // multiplier that the ForwardSpeed bound assumes.
  const float multiplier = Halvorn::ObstacleRules::BandSpeedMultiplier(Limits::kMaxBandSpeedEffect);
  ASSERT_FLOAT_EQ(multiplier, Halvorn::SettingsLimits::kMaxBandSpeedMultiplier);
  constexpr float kArchZ = 20.f;
  const float step = static_cast<float>(host::Runtime::kFixedStep) * Halvorn::SettingsLimits::kMaxForwardSpeed * multiplier;
  constexpr int kPhases = 40;
  for (int phase = 0; phase < kPhases; ++phase) {
    host::GameObject* arch = host::Instantiate(*host::Prefabs::Find(Halvorn::kLevelEndFinishPrefab));
    arch->GetTransform().SetPosition({0.f, 0.f, kArchZ});
    host::GameObject* runnerObject = host::Instantiate(*host::Prefabs::Find(Halvorn::kPlayerId));
    runnerObject->GetTransform().SetPosition({0.f, 0.f, step * static_cast<float>(phase) / kPhases});
    auto* runner = runnerObject->GetComponent<Halvorn::PlayerCharacter>();
    runner->SetFireRate(0.f);  // no shots: only the run counts
    host::LogCapture log;
    while (runner->GetTransform().Position().z < kArchZ + 2.f && !log.Contains(host::LogLevel::Info, "GameOver")) {
      runner->DynamicSpeedMultiplier = multiplier;  // as a band sets it every step
      Steps(1);
    }
    EXPECT_TRUE(log.Contains(host::LogLevel::Info, "GameOver"))
        << "a step of " << step << " from z " << step * static_cast<float>(phase) / kPhases << " passed the arch";
    host::DestroyImmediate(runnerObject);
    host::DestroyImmediate(arch);
  }
}

}  // namespace
