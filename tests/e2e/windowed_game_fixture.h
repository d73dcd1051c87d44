// The real game on the window platform (drawn offscreen), started as the executable starts it:
// the pack's levels, the game, the start scene, with a fresh data folder. Tests drive it with
// SDL events (support/offscreen_support.h) on a fixed 1/60 s clock.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/game_setup.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "real_game_fixture.h"
#include "support/offscreen_support.h"

namespace real_game {

class WindowedGameTest : public ::testing::Test {
 protected:
  // A width x height window; a levelNo above 0 is stored before the start, so the game opens on it.
  // With debugConsole the window draws the debug console over the game, as the game's window does.
  WindowedGameTest(int width, int height, int levelNo = 0, bool debugConsole = false)
      : m_width(width), m_height(height), m_levelNo(levelNo), m_debugConsole(debugConsole) {}

  void SetUp() override {
    m_temp = std::filesystem::temp_directory_path() /
             ("lumenrush-windowed-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_temp);
    platform = offscreen::CreateOffscreenPlatform(m_width, m_height, false, m_debugConsole);
    if (!platform) GTEST_SKIP() << "no offscreen GL context on this machine";
    runtime = std::make_unique<host::Runtime>(*platform);
    host::Random::Seed(1234);
    host::Application::SetDataDir(m_temp);
    host::PreferenceStore::ResetInstance();
    ResetGameSingletons();
    if (m_levelNo > 0) Halvorn::Registry::SetCurrentLevelNo(m_levelNo);
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    host::SceneManager::LoadScene(Halvorn::kStartScene);
  }
  void TearDown() override {
    runtime.reset();
    Halvorn::SetLevelService(nullptr);
    host::Prefabs::Clear();
    ResetGameSingletons();
    host::PreferenceStore::ResetInstance();
    host::Resources::ClearOverrides();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(1.0 / 60.0);
  }
  // The start scene holds the game scene for a second of real time; then 30 frames of menu.
  bool WaitForTheGameScene() {
    for (int i = 0; i < 1000 && !Halvorn::GameManager::Instance(); ++i) {
      Frames(1);
      SDL_Delay(4);
    }
    Frames(30);
    return Halvorn::GameManager::Instance() != nullptr;
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;

 private:
  int m_width, m_height, m_levelNo;
  bool m_debugConsole;
  std::filesystem::path m_temp;
};

}  // namespace real_game
