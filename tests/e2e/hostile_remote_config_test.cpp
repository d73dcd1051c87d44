// Hostile remote configuration files served through the real start-up: raw JSON nested far
// deeper than any record, records holding more than the game can use, numbers beyond range.
// Each is refused with the one error that names it (the game keeps its defaults) or, at the
// largest accepted sizes, taken; either way the game starts, shows level 1 in the menu and
// plays it through to the level-passed screen, under the sanitizers too.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/settings.h"
#include "game/interface/camera_manager.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "host/json.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "real_game_fixture.h"

using Halvorn::Config;
using Halvorn::GameManager;
using Halvorn::GameState;
using host::Json;
namespace L = Halvorn::SettingsLimits;

namespace {

// Where the file is served from.
enum class Where {
  Flag,        // the file given to --remote-config
  DataFolder,  // remote-config.json in the data folder, read at every launch
  Prefs,       // prefs.json in the data folder (no remote values)
};

struct HostileFile {
  const char* name;
  Where where;
  std::function<std::string()> text;
  const char* logged;  // the error every logged error must contain; nullptr: taken
  // Taken: the only error allowed (the multi-gate's view shows three sub-gates and reports a
  // longer list), or nullptr for none.
  const char* reported = nullptr;
};

void PrintTo(const HostileFile& f, std::ostream* os) { *os << f.name; }

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string NestedObjects(int depth) {
  std::string t;
  for (int i = 0; i < depth; ++i) t += R"({"a":)";
  return t + "1" + std::string(depth, '}');
}
// One key whose value is the given JSON.
std::string Key(const char* key, const std::string& json) { return "{\"" + std::string(key) + "\": " + json + "}"; }
// One key whose value is a text holding the given JSON (as a real remote service stores it).
std::string KeyText(const char* key, const std::string& json) { return Json{{key, json}}.dump(); }

std::string Economy(std::size_t rows) {
  Json e = Json::object();
  e["default"] = {{"p", 600}, {"pi", 50}};
  for (std::size_t i = 1; i < rows; ++i) e["filter" + std::to_string(i)] = {{"p", 600 + static_cast<int>(i % 100)}, {"pi", 50}};
  return e.dump();
}
// n cameras; the first three are the game's own, the rest named apart or all "Main".
std::string Cameras(std::size_t n, bool sameName) {
  Json cams = Json::array();
  const char* own[] = {"Main", "Playing", "End"};
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = sameName ? "Main" : i < 3 ? own[i] : "Extra" + std::to_string(i);
    cams.push_back({{"Name", name}, {"Euler", {{"X", 22.2}}}, {"Offset", {{"Y", 3}, {"Z", -7}}}});
  }
  return Json{{"Cameras", cams}}.dump();
}
std::string Rows(std::size_t n) {
  Json a = Json::array();
  for (std::size_t i = 0; i < n; ++i) a.push_back(2 + static_cast<int>(i));
  return a.dump();
}
// Every record at the largest size taken.
std::string LargestAccepted() {
  Json values = Json::object();
  values["v1.0_newUnlockRandom"] = Economy(L::kMaxEconomyRows);
  values["v1.0_camSettings"] = Cameras(L::kMaxCameras, false);
  values["v1.0_gameSettings"] = Json{{"LevelEndArea",
                                      {{"LevelEndCollectorCapacities", Json::parse(Rows(L::kMaxLevelEndRows))},
                                       {"LevelEndCollectorMoneyRewards", Json::parse(Rows(L::kMaxLevelEndRows))}}},
                                     {"EvoGate",
                                      {{"GateUnlockLevelRequirements", Json::parse(Rows(L::kMaxEvoGates))},
                                       {"GateEvoRewards", Json::parse(Rows(L::kMaxEvoGates))}}}}
                                    .dump();
  return values.dump();
}

constexpr const char* kReadError = "Config ReadConfigValues General with exception: ";

class HostileRemoteConfig : public real_game::RealGameTest, public testing::WithParamInterface<HostileFile> {
 protected:
  void BeforeStart() override {
    const HostileFile& f = GetParam();
    log.emplace();
    switch (f.where) {
      case Where::Flag: {
        const auto file = TempDir() / "hostile.json";
        std::ofstream(file, std::ios::binary) << f.text();
        host::RemoteConfig::Start(file);
        break;
      }
      case Where::DataFolder:
        std::ofstream(TempDir() / host::RemoteConfig::kDefaultFileName, std::ios::binary) << f.text();
        host::RemoteConfig::Start();
        break;
      case Where::Prefs:
        std::ofstream(TempDir() / "prefs.json", std::ios::binary) << f.text();
        host::RemoteConfig::Start();
        break;
    }
  }
  std::optional<host::LogCapture> log;
};

TEST_P(HostileRemoteConfig, IsRefusedWithItsErrorOrTakenAndLevelOnePlaysThrough) {
  const HostileFile& f = GetParam();
  ASSERT_NE(GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  ASSERT_NE(Halvorn::LevelLoader::LoadedLevel(), nullptr);
  ASSERT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-01");
  const Config& config = Config::Instance();
  // Every record is held (a missing one would fail here, not take the test program down).
  ASSERT_NE(config.GetGameSettings(), nullptr);
  ASSERT_NE(config.GetCamSettings(), nullptr);
  if (f.logged) {
    EXPECT_GE(log->Count(host::LogLevel::Error), 1) << "expected an error naming " << f.logged;
    for (const auto& e : log->Entries()) {
      if (e.level == host::LogLevel::Error) {
        EXPECT_NE(e.text.find(f.logged), std::string::npos) << e.text.substr(0, 400);
      }
    }
    // What is held is the built-in data.
    EXPECT_FLOAT_EQ(config.GetGameSettings()->ForwardSpeed, 3.f);
    EXPECT_EQ(config.GetGameSettings()->LevelEndArea.LevelEndCollectorCapacities.size(), 21u);
    EXPECT_EQ(config.GetCamSettings()->Cameras.size(), 3u);
    EXPECT_EQ(config.GetUnlockRandomEconomy(), nullptr);
  } else {
    for (const auto& e : log->Entries()) {
      if (e.level == host::LogLevel::Error) {
        EXPECT_TRUE(f.reported && e.text.find(f.reported) != std::string::npos) << e.text.substr(0, 400);
      }
    }
    EXPECT_TRUE(config.RemoteConfigInited);
    EXPECT_EQ(config.GetCamSettings()->Cameras.size(), L::kMaxCameras);
    ASSERT_NE(config.GetUnlockRandomEconomy(), nullptr) << "the economy was taken";
    ASSERT_TRUE(config.GetUnlockRandomEconomy()->Items.has_value());
    EXPECT_EQ(config.GetUnlockRandomEconomy()->Items->size(), L::kMaxEconomyRows - 1);
    EXPECT_EQ(config.GetGameSettings()->LevelEndArea.LevelEndCollectorCapacities.size(), L::kMaxLevelEndRows);
  }
  ASSERT_NE(Halvorn::CameraManager::Instance(), nullptr);
  ASSERT_NE(Halvorn::CameraManager::Instance()->GetCamera("Main"), nullptr);

  Game().ProgressGame();
  ASSERT_EQ(Game().GameState(), GameState::Playing);
  int playing = 0;
  for (; playing < 60 * 120 && Game().GameState() == GameState::Playing; ++playing) runtime->RunFrame(1.0 / 60.0);
  ASSERT_EQ(Game().GameState(), GameState::LevelPassed) << "after " << playing << " frames";
  ExpectLevelPassedScreen("LEVEL 1 COMPLETED");
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileRemoteConfig,
    testing::Values(
        // Raw JSON in a record key, written back out as text for the record reader: it crashed
        // the game at 80,000 deep (3,000 under the sanitizers). The file is refused whole.
        HostileFile{"RecordKeyRaw3000Deep", Where::Flag, [] { return Key("v1.0_gameSettings", Nested(3000)); },
                    "(v1.0_gameSettings[0][0][0]"},
        HostileFile{"RecordKeyRaw100000Deep", Where::Flag, [] { return Key("v1.0_camSettings", Nested(100000)); },
                    "(v1.0_camSettings[0][0][0]"},
        HostileFile{"DataFolderFile100000Deep", Where::DataFolder,
                    [] { return Key("v1.0_gameSettings", Nested(100000)); }, "(v1.0_gameSettings[0][0][0]"},
        HostileFile{"UnreadKeyRaw100000Deep", Where::Flag, [] { return Key("zzz", NestedObjects(100000)); },
                    "(zzz.a.a.a.a"},
        HostileFile{"TopLevel100000Deep", Where::Flag, [] { return Nested(100000); }, "nesting deeper than 128 levels"},
        HostileFile{"TopLevelObjects100000Deep", Where::Flag, [] { return NestedObjects(100000); }, "(a.a.a.a"},
        // The same nesting inside a record's text: the record reader refuses it.
        HostileFile{"RecordText100000Deep", Where::Flag, [] { return KeyText("v1.0_gameSettings", Nested(100000)); },
                    "GameSettings[0][0][0]"},
        HostileFile{"RecordText65Deep", Where::Flag,
                    [] { return KeyText("v1.0_inputSettings", R"({"SideSpeedFactor": 1, "x": )" + Nested(64) + "}"); },
                    "InputSettings.x[0][0]"},
        HostileFile{"PrefsFile100000Deep", Where::Prefs, [] { return R"({"CurrentLevelKey": )" + Nested(100000) + "}"; },
                    "nesting deeper than 128 levels"},
        // Sizes past what the game can use: one error each, not one per entry.
        HostileFile{"Economy100000Rows", Where::Flag, [] { return KeyText("v1.0_newUnlockRandom", Economy(100000)); },
                    "UnlockRandomEconomy: 100000 entries are more than 256"},
        HostileFile{"EconomyRaw100000Rows", Where::Flag, [] { return Key("v1.0_newUnlockRandom", Economy(100000)); },
                    "UnlockRandomEconomy: 100000 entries are more than 256"},
        HostileFile{"Cameras100000SameName", Where::Flag, [] { return KeyText("v1.0_camSettings", Cameras(100000, true)); },
                    "CamSettings.Cameras: 100000 entries are more than 16"},
        HostileFile{"LevelEndRows100000", Where::Flag,
                    [] { return KeyText("v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": )" +
                                                                 Rows(100000) + "}}"); },
                    "GameSettings.LevelEndArea.LevelEndCollectorCapacities: 100000 entries are more than 200"},
        HostileFile{"NumberOverflow", Where::Flag, [] { return KeyText("v1.0_gameSettings", R"({"ForwardSpeed": 1e400})"); },
                    "GameSettings.ForwardSpeed: 1e400 does not fit a number"},
        // Everything at the largest size taken.
        HostileFile{"LargestAccepted", Where::Flag, [] { return LargestAccepted(); }, nullptr, "GateTexts.Count <= i"}),
    [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

}  // namespace
