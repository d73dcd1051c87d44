// The real game scene (game manager, cameras, screen UI) over a fake level pack, with remote
// camera settings chosen per test.
#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "game/content/game_cameras.h"
#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/levels/level_repository.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "spine_fixture.h"

namespace interface_test {

class InterfaceTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels":[{"Id":"built-in"}]})");
    Halvorn::LevelRepository::ResetInstance();
    Halvorn::Config::ResetInstance();
    {
      std::ofstream(TempDir() / "remote.json") << "{}";
    }
    host::RemoteConfig::Start(TempDir() / "remote.json");
    levels->count = 30;
    player = host::GameObject::Create("Player");
    player->GetTransform().SetPosition({0.f, 0.f, 0.f});
    levels->player = player;
  }
  void TearDown() override {
    Halvorn::Config::ResetInstance();
    Halvorn::LevelRepository::ResetInstance();
    host::RemoteConfig::Stop();
    SpineTest::TearDown();
  }

  // Remote camera settings (the JSON text of "v1.0_camSettings"), before the scene is built.
  void RemoteCameras(const std::string& json) {
    host::RemoteConfig::SetValues(host::Json{{"v1.0_camSettings", json}});
    Halvorn::Config::ResetInstance();
  }

  // Builds the game scene as the scene loader does; `frames` frames run afterwards (the first
  // one loads the stored level).
  void BuildScene(int frames = 1) {
    {
      host::Runtime::ConstructionScope scope;
      Halvorn::BuildGameScene();
    }
    gm = Halvorn::GameManager::Instance();
    general = Halvorn::GeneralManager::Instance();
    cameras = Halvorn::CameraManager::Instance();
    gui = Halvorn::GuiManager::Instance();
    Frames(frames);
  }

  host::GameObject* player = nullptr;
  Halvorn::GameManager* gm = nullptr;
  Halvorn::GeneralManager* general = nullptr;
  Halvorn::CameraManager* cameras = nullptr;
  Halvorn::GuiManager* gui = nullptr;
};

}  // namespace interface_test
