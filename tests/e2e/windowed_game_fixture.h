// The real game on the window platform (drawn offscreen), started as the executable starts it:
// the pack's levels, the game, the start scene, with a fresh data folder. Tests drive it with
// SDL events (support/offscreen_support.h) on a fixed 1/60 s clock.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/game_setup.h"
#include "game/interface/gui_manager.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/rect_transform.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "real_game_fixture.h"
#include "support/host_fixture.h"
#include "support/offscreen_support.h"
#include "support/scene_search.h"

namespace real_game {

class WindowedGameTest : public ::testing::Test {
 protected:
  // A width x height window; a levelNo above 0 is stored before the start, so the game opens on it.
  // With debugConsole the window draws the debug console over the game, as the game's window does.
  WindowedGameTest(int width, int height, int levelNo = 0, bool debugConsole = false)
      : m_width(width), m_height(height), m_levelNo(levelNo), m_debugConsole(debugConsole) {}

  void SetUp() override {
    m_temp = testing_support::FreshTestDir("lumenrush-windowed");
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

  struct Point {
    float x, y;  // window coordinates, origin top-left
  };
  // The middle of a screen UI object in window coordinates (its rect is in screen pixels,
  // origin bottom-left); a failure and (-1, -1) when there is none.
  Point Centre(std::string_view name) {
    host::GameObject* object = testing_support::FindByName(Halvorn::GuiManager::Instance()->GetTransform(), name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {-1.f, -1.f};
    auto c = host::EnsureRectTransform(*object).WorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, static_cast<float>(m_height) - (c[0].y + c[2].y) * 0.5f};
  }
  // A click as a hand makes it: down in one frame, up in the next.
  void ClickAt(Point p) {
    offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    Frames(1);
    offscreen::PushMouseButton(SDL_MOUSEBUTTONUP, p.x, p.y);
    Frames(2);
  }
  // A click on a screen UI object; none when it is missing (which fails the test).
  void Click(std::string_view name) {
    if (const Point p = Centre(name); p.x >= 0.f) ClickAt(p);
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;

 private:
  int m_width, m_height, m_levelNo;
  bool m_debugConsole;
  std::filesystem::path m_temp;
};

}  // namespace real_game
