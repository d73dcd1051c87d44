// Remote values that would stop play, served from a remote-config file before the start-up as
// the executable serves --remote-config: each is refused with an error naming it, the game
// keeps the values it had, and level 1 is still played through to the level-passed screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "game/content/level_end_templates.h"
#include "game/content/player_template.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/gameplay/player_character.h"
#include "game/interface/camera_manager.h"
#include "game/interface/gui_manager.h"
#include "game/interface/level_passed_panel.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "host/text.h"
#include "host/virtual_camera.h"
#include "real_game_fixture.h"
#include "support/host_fixture.h"

using Halvorn::Config;
using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

struct RefusedValue {
  const char* name;
  const char* key;
  const char* value;   // the key's JSON value in the file
  const char* logged;  // what the error must say (the member and its value)
};

void PrintTo(const RefusedValue& v, std::ostream* os) { *os << v.name; }

class RefusedRemoteValue : public real_game::RealGameTest, public testing::WithParamInterface<RefusedValue> {
 protected:
  void BeforeStart() override {
    const auto file = TempDir() / "remote-config.json";
    std::ofstream(file) << "{\"" << GetParam().key << "\": " << GetParam().value << "}";
    log.emplace();
    host::RemoteConfig::Start(file);
  }

  std::optional<host::LogCapture> log;
};

TEST_P(RefusedRemoteValue, IsLoggedAndLevelOneStillPlaysToTheLevelPassedScreen) {
  ASSERT_NE(GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  ASSERT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-01");
  EXPECT_TRUE(log->Contains(host::LogLevel::Error, std::string("Config ReadConfigValues General with exception: ") +
                                                       GetParam().logged))
      << "expected the error to name " << GetParam().logged;
  EXPECT_FALSE(Config::Instance().RemoteConfigInited);
  // The records in use are the built-in ones.
  EXPECT_FLOAT_EQ(Config::Instance().GetGameSettings()->ForwardSpeed, 3.f);
  EXPECT_FLOAT_EQ(Config::Instance().GetInputSettings()->SideSpeedFactor, 1.f);
  EXPECT_FLOAT_EQ(Config::Instance().GetCamSettings()->BlendTime, 0.5f);
  host::VirtualCamera* main = Halvorn::CameraManager::Instance()->GetCamera("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_FLOAT_EQ(main->fieldOfView, 40.f);

  PlayToTheLevelPassedScreen(60 * 120, "LEVEL 1 COMPLETED");
  if (HasFatalFailure()) return;
  // The refusal is the only error of the run (logged by every read: at the config's creation
  // and at the delivery).
  EXPECT_GE(log->Count(host::LogLevel::Error), 1);
  for (const auto& e : log->Entries())
    if (e.level == host::LogLevel::Error) {
      EXPECT_NE(e.text.find(GetParam().logged), std::string::npos) << e.text;
    }
  std::printf("[ %s ] level passed after %d frames of play\n", GetParam().name, framesPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    RemoteValues, RefusedRemoteValue,
    testing::Values(
        RefusedValue{"ForwardSpeedPastTheFinish", "v1.0_gameSettings", R"({"ForwardSpeed": 1e30})",
                     "GameSettings.ForwardSpeed: 1e+30 is above 30"},
        RefusedValue{"FovZero", "v1.0_camSettings", R"({"Cameras": [{"Name": "Main", "Fov": 0}]})",
                     "CamSettings.Cameras[0].Fov: 0 is below 1"},
        RefusedValue{"FovStraightAngle", "v1.0_camSettings", R"({"Cameras": [{"Name": "Main", "Fov": 180}]})",
                     "CamSettings.Cameras[0].Fov: 180 is above 179"},
        RefusedValue{"NoSteering", "v1.0_inputSettings", R"({"SideSpeedFactor": 0})",
                     "InputSettings.SideSpeedFactor: 0 is not above 0"}),
    [](const testing::TestParamInfo<RefusedValue>& info) { return std::string(info.param.name); });

}  // namespace
