// The shop inside the real game scene: the menu's shop button opens it over the shop camera
// with the shipped catalogue, an unlock pays from the stored balance, the exit button closes it
// back on the menu's camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/game_ui.h"
#include "game/content/shop_screen.h"
#include "game/frame/registry.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "host/selectable.h"
#include "interface_fixture.h"

namespace {

// The true takes in inactive objects as well, which matters because the shop's buttons sit on a
// screen that starts hidden. Returns null when no button has the name.
host::Button* FindButton(host::GameObject& root, std::string_view name) {
  for (host::Button* b : root.GetComponentsInChildren<host::Button>(true))
    if (b->GetGameObject().Name() == name) return b;
  return nullptr;
}

class ShopSceneTest : public interface_test::InterfaceTest {};

// Follows one visit through the real buttons: open, buy, exit. The camera and the menu panel are
// checked on the way in and again on the way out.
TEST_F(ShopSceneTest, ShopButtonOpensTheShopAndExitClosesIt) {
  BuildScene(2);
  Halvorn::ShopManager* shop = Halvorn::ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->Items().size(), 12u);
  auto* panel = dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  // The starting items are owned and equipped and stored.
  EXPECT_TRUE(Halvorn::Registry::IsEquippedAccessory("cap_red"));

  host::GameObject& canvas = gui->GetGameObject();
  FindButton(canvas, Halvorn::GameUiNames::kShopButton)->Press();
  Frames(2);
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(shop->IsShopOpen());
  EXPECT_EQ(cameras->CurrentVirtualCamera(), shop->Camera.Get());
  EXPECT_FALSE(gui->MainMenuPanel()->GetGameObject().ActiveSelf());
  ASSERT_NE(shop->CurrentPreviewObject(), nullptr) << "the equipped hat on the stand";
  EXPECT_EQ(panel->NameText->GetText(), "RED CAP");

  // The true also writes the balance to the registry. The first unlock costs 600, which leaves
  // 400.
  general->UpdateMoney(1000, true);
  FindButton(canvas, Halvorn::ShopScreenNames::kUnlockButton)->Press();
  Frames(3 * 60);
  EXPECT_EQ(general->Money(), 400);
  ASSERT_TRUE(gm->LastReceivedGift());
  EXPECT_TRUE(gm->LastReceivedGift()->IsEquipped);
  // One bought item raises the next price by 50; the starting items do not count towards it.
  EXPECT_EQ(panel->UnlockText->GetText(), "650<sprite index=0>");

  FindButton(canvas, Halvorn::ShopScreenNames::kExitButton)->Press();
  Frames(1);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_FALSE(shop->IsShopOpen());
  EXPECT_TRUE(gui->MainMenuPanel()->GetGameObject().ActiveSelf());
  EXPECT_EQ(cameras->CurrentVirtualCamera(), cameras->GetCamera("Main")) << "closing returns to the menu's camera";
}

// Payment and ownership have to reach the store together. The game quits between the payment and
// the end of the roulette, and the next start must find one payment and one new item.
TEST_F(ShopSceneTest, QuitMidRouletteKeepsThePaidItemAndTakesTheMoneyOnce) {
  BuildScene(2);
  Halvorn::ShopManager* shop = Halvorn::ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  // The starting items are already in the list, so the prize is found later as the one name
  // missing from this copy.
  const std::vector<std::string> ownedBefore = Halvorn::Registry::OwnedAccessories();
  host::GameObject& canvas = gui->GetGameObject();
  FindButton(canvas, Halvorn::GameUiNames::kShopButton)->Press();
  Frames(2);
  general->UpdateMoney(1000, true);
  FindButton(canvas, Halvorn::ShopScreenNames::kUnlockButton)->Press();
  // 30 frames are half a second, well inside the two-second roulette.
  Frames(30);
  auto* panel = dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get());
  ASSERT_TRUE(panel->IsUnlocking()) << "mid-roulette";
  runtime->Quit();

  Restart();  // the next start reads the store
  // 1000 - 600 = 400. A lost payment would leave 1000 here.
  EXPECT_EQ(Halvorn::Registry::Money(), 400) << "paid once";
  std::vector<std::string> won;
  for (const std::string& name : Halvorn::Registry::OwnedAccessories())
    if (std::find(ownedBefore.begin(), ownedBefore.end(), name) == ownedBefore.end()) won.push_back(name);
  ASSERT_EQ(won.size(), 1u) << "the paid item is owned";
  EXPECT_NE(shop->GetShopItem(won[0]), nullptr);
}

}  // namespace
