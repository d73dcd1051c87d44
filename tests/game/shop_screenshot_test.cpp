// Pictures of the shop rendered offscreen through the windowed platform: the screen over the
// preview stand, before and after a random unlock. Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <memory>

#include "game/content/shop_screen.h"
#include "game/frame/general_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "spine_fixture.h"
#include "ui_shot_fixture.h"

namespace {

using offscreen::Green;
using ui_shots::Picture;
using ui_shots::Rgb;

class ShopScreenshotTest : public ui_shots::UiShotTest {
 protected:
  ShopScreenshotTest() : UiShotTest("shop") {}

  void SetUp() override {
    UiShotTest::SetUp();
    if (HasFatalFailure()) return;
    auto owned = std::make_unique<spine_test::FakeLevels>();
    levels = owned.get();
    levels->count = 30;
    Halvorn::SetLevelService(std::move(owned));
  }

  // Grass, a long road with lane marks, a few coloured gates ahead and the runner.
  void BuildStandInLevel() {
    Shape(host::PrimitiveType::Plane, {0.f, -0.05f, 100.f}, {40.f, 1.f, 40.f}, {0.36f, 0.72f, 0.36f, 1.f});
    Shape(host::PrimitiveType::Cube, {0.f, -0.05f, 100.f}, {6.f, 0.1f, 240.f}, {0.55f, 0.57f, 0.62f, 1.f});
    for (int i = 0; i < 20; ++i)
      Shape(host::PrimitiveType::Cube, {0.f, 0.01f, 4.f + i * 8.f}, {0.2f, 0.02f, 3.f}, {0.95f, 0.95f, 0.95f, 1.f});
    Shape(host::PrimitiveType::Cube, {-1.5f, 1.2f, 18.f}, {2.6f, 2.4f, 0.3f}, {0.2f, 0.55f, 1.f, 1.f});
    Shape(host::PrimitiveType::Cube, {1.5f, 1.2f, 18.f}, {2.6f, 2.4f, 0.3f}, {1.f, 0.35f, 0.35f, 1.f});
    levels->player = Shape(host::PrimitiveType::Capsule, {0.f, 0.6f, 0.f}, {0.5f, 0.6f, 0.5f}, {1.f, 0.6f, 0.1f, 1.f});
  }

  void BuildStandInScene() {
    BuildStandInLevel();
    EnterGameScene();
  }

  spine_test::FakeLevels* levels = nullptr;
};

TEST_F(ShopScreenshotTest, ShopScreenShowsPreviewTabsGridAndButtons) {
  BuildStandInScene();
  Halvorn::GeneralManager::Instance()->UpdateMoney(5000, false);
  gui->OpenShop();
  runtime->RunFrames(20);
  const Picture shop = Shoot("shop_open");
  ASSERT_FALSE(shop.px.empty());
  // The bottom card is pale; the green unlock button sits at the bottom left of centre.
  EXPECT_GT(shop.Share(0.10, 0.90, 0.45, 0.96, Green), 0.3) << "unlock button";
  EXPECT_GT(shop.Share(0.05, 0.55, 0.95, 0.58, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 0.3)
      << "card behind the grid";

  auto* panel = dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get());
  ASSERT_NE(panel, nullptr);
  panel->UnlockClick();
  runtime->RunFrames(60);
  const Picture rolling = Shoot("shop_roulette");
  ASSERT_FALSE(rolling.px.empty());
  runtime->RunFrames(200);
  const Picture won = Shoot("shop_won");
  ASSERT_FALSE(won.px.empty());
  EXPECT_EQ(Halvorn::GeneralManager::Instance()->Money(), 5000 - 600);
}

}  // namespace
