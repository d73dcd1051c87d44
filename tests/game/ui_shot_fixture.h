// A fixture for pictures of the game's screens rendered offscreen through the windowed
// platform: fresh preferences, registry, tunables, level pack and remote config per test, the
// game scene built over a level, and Shoot() to save and read back a screenshot.
// Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "game/content/game_ui.h"
#include "game/interface/gui_manager.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/draw_list.h"
#include "host/mesh.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/remote_config.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "support/offscreen_support.h"

namespace ui_shots {

using offscreen::Picture;
using offscreen::Rgb;

// Fresh preferences (in temp), registry, tunables, a one-level pack and empty remote config.
inline void FreshGameStores(const std::filesystem::path& temp) {
  host::Application::SetDataDir(temp);
  host::PreferenceStore::ResetInstance();
  Halvorn::Registry::Reload();
  Halvorn::Tunables::ResetSource();
  host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels":[{"Id":"built-in"}]})");
  Halvorn::LevelRepository::ResetInstance();
  Halvorn::Config::ResetInstance();
  std::ofstream(temp / "remote.json") << "{}";
  host::RemoteConfig::Start(temp / "remote.json");
}

// Undoes FreshGameStores (and any level service a test set).
inline void ReleaseGameStores() {
  Halvorn::SetLevelService(nullptr);
  Halvorn::Config::ResetInstance();
  Halvorn::LevelRepository::ResetInstance();
  host::RemoteConfig::Stop();
  host::Resources::ClearOverrides();
  host::PreferenceStore::ResetInstance();
  Halvorn::Registry::Reload();
  Halvorn::Tunables::ResetSource();
}

class UiShotTest : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;

  // tag names the temporary folder the pictures go to.
  explicit UiShotTest(std::string tag) : m_tag(std::move(tag)) {}

  void SetUp() override {
    platform = offscreen::CreateOffscreenPlatform(kW, kH, false);
    ASSERT_TRUE(platform) << "no offscreen GL context";
    runtime = std::make_unique<host::Runtime>(*platform);
    host::DrawList::Screen().Clear();
    host::Random::Seed(7);

    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-" + m_tag + "-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_temp);
    FreshGameStores(m_temp);
  }

  void TearDown() override {
    host::DrawList::Screen().Clear();
    runtime.reset();
    platform.reset();
    ReleaseGameStores();
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }

  // A primitive in one colour at a world position and scale.
  static host::GameObject* Shape(host::PrimitiveType type, host::Vector3 at, host::Vector3 scale, host::Color color) {
    auto* g = host::CreatePrimitive(type);
    g->GetTransform().SetPosition(at);
    g->GetTransform().SetLocalScale(scale);
    g->GetComponent<host::MeshRenderer>()->GetMaterial().color = color;
    return g;
  }

  // Until the road draws its own mesh: grass, a road strip with lane marks and two gate
  // panels ahead, under the level's road.
  static void BuildBackdrop() {
    Shape(host::PrimitiveType::Plane, {0.f, -0.06f, 100.f}, {40.f, 1.f, 40.f}, {0.36f, 0.72f, 0.36f, 1.f});
    Shape(host::PrimitiveType::Cube, {0.f, -0.05f, 100.f}, {6.f, 0.1f, 240.f}, {0.55f, 0.57f, 0.62f, 1.f});
    for (int i = 0; i < 20; ++i)
      Shape(host::PrimitiveType::Cube, {0.f, 0.01f, 4.f + i * 8.f}, {0.2f, 0.02f, 3.f}, {0.95f, 0.95f, 0.95f, 1.f});
    Shape(host::PrimitiveType::Cube, {-1.5f, 1.2f, 22.f}, {2.6f, 2.4f, 0.3f}, {0.2f, 0.55f, 1.f, 1.f});
    Shape(host::PrimitiveType::Cube, {1.5f, 1.2f, 22.f}, {2.6f, 2.4f, 0.3f}, {1.f, 0.35f, 0.35f, 1.f});
  }

  // A level of the shipped kinds: a straight road and the runner on it.
  void BuildScene() {
    BuildBackdrop();
    host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels": [
      {"Id": "shot", "Distance": 400, "PlayerObject": "player", "Objects": [
        {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0}},
        {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}}]}]})");
    Halvorn::LevelRepository::ResetInstance();
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    EnterGameScene();
  }

  // The game scene over whatever level service is set; a few frames to settle.
  void EnterGameScene() {
    {
      host::Runtime::ConstructionScope scope;
      Halvorn::BuildGameScene();
    }
    gm = Halvorn::GameManager::Instance();
    gui = Halvorn::GuiManager::Instance();
    runtime->RunFrames(3);
  }

  Picture Shoot(const std::string& name) {
    runtime->RunFrames(1);
    const char* keep = std::getenv("LUMENRUSH_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : m_temp;
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    EXPECT_TRUE(platform->SaveScreenshot(file, 2)) << name;
    Picture p = offscreen::LoadPng(file);
    if (p.px.empty()) {
      ADD_FAILURE() << "cannot read " << file;
      return p;
    }
    EXPECT_EQ(p.w, kW * 2);
    EXPECT_EQ(p.h, kH * 2);
    return p;
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;
  Halvorn::GameManager* gm = nullptr;
  Halvorn::GuiManager* gui = nullptr;

 private:
  std::string m_tag;
  std::filesystem::path m_temp;
};

}  // namespace ui_shots
