// The shop as a player meets it in the window (drawn offscreen): the menu's shop button opens
// it over the preview stand, the exit button closes it, and the menu is back over the road and
// the runner, as it was before the shop opened. With LUMENRUSH_SHOT_DIR set, the frames are
// saved there as PNGs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/game_ui.h"
#include "game/content/shop_screen.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/interface/camera_manager.h"
#include "game/interface/gui_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "host/rect_transform.h"
#include "support/offscreen_support.h"
#include "support/scene_search.h"
#include "windowed_game_fixture.h"

using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

using testing_support::FindByName;

class ShopOffscreen : public real_game::WindowedGameTest {
 protected:
  ShopOffscreen() : WindowedGameTest(kWidth, kHeight) {}
  void SetUp() override {
    WindowedGameTest::SetUp();
    if (const char* dir = std::getenv("LUMENRUSH_SHOT_DIR"); dir && *dir) {
      m_shots = dir;
      std::filesystem::create_directories(m_shots);
    }
  }

  // A press and a release held for `frames` frames on a screen UI object (its rect is in
  // screen pixels, origin bottom-left).
  void Click(std::string_view name, int frames = 1) {
    host::GameObject* object = FindByName(Halvorn::GuiManager::Instance()->GetTransform(), name);
    ASSERT_NE(object, nullptr) << name;
    auto c = host::EnsureRectTransform(*object).WorldCorners();
    const float x = (c[0].x + c[2].x) * 0.5f, y = static_cast<float>(kHeight) - (c[0].y + c[2].y) * 0.5f;
    offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    Frames(frames);
    offscreen::PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    Frames(2);
  }

  offscreen::Picture Shot(const std::string& name) {
    offscreen::Picture p;
    EXPECT_TRUE(platform->ReadPixels(1, p.px, p.w, p.h)) << name;
    if (!m_shots.empty()) {
      EXPECT_TRUE(platform->SaveScreenshot(m_shots / ("shop-" + name + ".png"), 1)) << name;
    }
    return p;
  }

  // The share of the 3D view (below the top bar, above the bottom buttons) whose colour moved
  // by more than a little between two frames.
  static double Changed(const offscreen::Picture& a, const offscreen::Picture& b) {
    if (a.w != b.w || a.h != b.h || a.px.empty()) return 1.0;
    int n = 0, changed = 0;
    for (int y = a.h / 5; y < a.h * 4 / 5; y += 2)
      for (int x = 0; x < a.w; x += 2) {
        const offscreen::Rgb p = a.At(x, y), q = b.At(x, y);
        ++n;
        changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      }
    return n ? static_cast<double>(changed) / n : 1.0;
  }

 private:
  std::filesystem::path m_shots;
};

// Quick and slow clicks, with and without a purchase: every time the menu comes back over the
// road and the runner, and the next tap still starts the run.
TEST_F(ShopOffscreen, ClosingTheShopShowsTheMenuOverTheRoadAgain) {
  ASSERT_TRUE(WaitForTheGameScene());
  GameManager& game = *GameManager::Instance();
  ASSERT_EQ(game.GameState(), GameState::MainMenu);
  Halvorn::CameraManager* cameras = Halvorn::CameraManager::Instance();
  Halvorn::ShopManager* shop = Halvorn::ShopManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_NE(shop, nullptr);
  host::VirtualCamera* main = cameras->GetCamera("Main");
  ASSERT_EQ(cameras->CurrentVirtualCamera(), main);
  Frames(30);
  const offscreen::Picture menu = Shot("01-menu");

  struct Case {
    const char* name;
    int clickFrames;
    bool buy;
  };
  for (const Case& c : {Case{"quick", 1, false}, Case{"slow", 20, false}, Case{"bought", 1, true}}) {
    SCOPED_TRACE(c.name);
    Click(Halvorn::GameUiNames::kShopButton, c.clickFrames);
    Frames(30);
    ASSERT_TRUE(shop->IsShopOpen());
    const offscreen::Picture open = Shot(std::string("02-") + c.name + "-open");
    EXPECT_GT(Changed(menu, open), 0.5) << "the shop's stand fills the view";
    if (c.buy) {
      Halvorn::GeneralManager::Instance()->UpdateMoney(1000, true);
      Click(Halvorn::ShopScreenNames::kUnlockButton);
      Frames(3 * 60);
      EXPECT_EQ(Halvorn::GeneralManager::Instance()->Money(), 400);
    }
    Click(Halvorn::ShopScreenNames::kExitButton, c.clickFrames);
    ASSERT_FALSE(shop->IsShopOpen());
    Frames(30);
    const offscreen::Picture closed = Shot(std::string("03-") + c.name + "-closed");
    EXPECT_EQ(cameras->CurrentVirtualCamera(), main);
    EXPECT_LT(Changed(menu, closed), 0.1) << "the menu over the road and the runner, as before the shop";
  }

  Click(Halvorn::GameUiNames::kStartArea);
  EXPECT_EQ(game.GameState(), GameState::Playing);
}

}  // namespace
