// The shop's model: category texts, the catalogue file, ownership and equipping at start and
// later, unlock prices per tab, the watch-and-reward amount, the preview on the stand, the
// turntable and the shop camera.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/content/cosmetics.h"
#include "game/content/game_cameras.h"
#include "game/frame/layer.h"
#include "game/shop/shop_dummy_rotator.h"
#include "host/log.h"
#include "host/mesh.h"
#include "host/resources.h"
#include "host/time.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;
using Halvorn::Registry;

// A value with a name of its own uses it, so 7 gives "CategoryCombine" and not a list of three.
// Other sums of known bits are listed with commas, and values with no matching name, such as 0 and
// 8, come out as digits.
TEST(ShopCategoryText, NamedValuesSetBitsAndZero) {
  const std::pair<int, const char*> cases[] = {
      {1, "Category1"}, {2, "Category2"}, {4, "Category3"}, {7, "CategoryCombine"},
      {3, "Category1, Category2"}, {5, "Category1, Category3"}, {6, "Category2, Category3"}, {0, "0"}, {8, "8"},
  };
  for (auto [value, text] : cases)
    EXPECT_EQ(Halvorn::CategoryText(static_cast<ShopItemCategory>(value)), text) << value;
}

// Of six rows only "a" and "e" survive. The others have no name, repeat "a", hold a ';' (the
// separator of the stored name lists) or give a category of the wrong type. One bad row does not
// spoil the rest of the file.
TEST(ShopCatalogue, ReadsItemsAndLeavesOutNamelessAndRepeatedNames) {
  auto inventory = Halvorn::ShopInventory::FromJson(R"({"Items":[
      {"UniqueName":"a","Title":"A","BonusPercentage":5,"ItemCategory":3,"InitiallyOwned":true,"IsVisible":false,
       "UnlockLevel":4,"PreviewPrefab":"P","Icon":"i"},
      {"Title":"no name"},
      {"UniqueName":"a"},
      {"UniqueName":"b;c"},
      {"UniqueName":"d","ItemCategory":"wrong"},
      {"UniqueName":"e"}]})",
                                                    [](std::string_view) { return std::make_shared<host::Sprite>(); });
  ASSERT_TRUE(inventory);
  ASSERT_EQ(inventory->Items.size(), 2u);
  const Halvorn::ShopItem& a = *inventory->Items[0];
  EXPECT_EQ(a.Title, "A");
  EXPECT_EQ(a.BonusPercentage, 5);
  EXPECT_EQ(Halvorn::ToBits(a.ItemCategory), 3);
  EXPECT_TRUE(a.InitiallyOwned);
  EXPECT_FALSE(a.IsVisible);
  EXPECT_EQ(a.PreviewPrefab, "P");
  EXPECT_TRUE(a.Icon);
  EXPECT_EQ(inventory->Items[1]->UniqueName, "e");
  // A row that leaves IsVisible out is visible; only an explicit false makes a question mark.
  EXPECT_TRUE(inventory->Items[1]->IsVisible);

  // Broken JSON and an Items value that is no array both give null instead of an empty catalogue,
  // so callers can tell failure from an empty shop.
  EXPECT_FALSE(Halvorn::ShopInventory::FromJson("{not json"));
  EXPECT_FALSE(Halvorn::ShopInventory::FromJson(R"({"Items":3})"));
}

TEST(ShopCatalogue, TheShippedCatalogueHasAnIconAndModelForEveryItem) {
  auto inventory = Halvorn::LoadShopInventory();  // from the game's data folder
  ASSERT_GE(inventory->Items.size(), 12u);
  // The templates have to be registered before the loop looks up each PreviewPrefab by name.
  Halvorn::Cosmetics::RegisterPreviewTemplates();
  int initially = 0;
  for (const ShopItemPtr& item : inventory->Items) {
    EXPECT_TRUE(item->Icon) << item->UniqueName;
    EXPECT_TRUE(host::Prefabs::Find(item->PreviewPrefab)) << item->UniqueName;
    // A true counts as 1, so this sums the items owned from the start.
    initially += item->InitiallyOwned;
  }
  EXPECT_EQ(initially, 3) << "one starting item per category";
}

class ShopModelTest : public ShopTest {};

// "a" and "b" share category 2. Both become owned, but the items are equipped in catalogue order,
// so "b" pushes "a" out of the slot. "d" is not an initial item and stays unowned.
TEST_F(ShopModelTest, FirstStartOwnsAndEquipsInitialItemsTheLaterOneOfASlotWins) {
  Build({Item("a", 2, true), Item("b", 2, true), Item("c", 1, true), Item("d", 1)});
  EXPECT_TRUE(Named("a")->IsOwned);
  EXPECT_FALSE(Named("a")->IsEquipped);
  EXPECT_TRUE(Named("b")->IsEquipped);
  EXPECT_TRUE(Named("c")->IsEquipped);
  EXPECT_FALSE(Named("d")->IsOwned);
  EXPECT_EQ(Registry::OwnedAccessories(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Registry::EquippedAccessories(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(shop->GetEquippedItem(ShopItemCategory::Category2), Named("b"));

  // The lists were saved: a new start reads the same state.
  Restart();
  EXPECT_TRUE(Registry::IsOwnedAccessory("a"));
  EXPECT_TRUE(Registry::IsEquippedAccessory("b"));
  EXPECT_FALSE(Registry::IsEquippedAccessory("a"));
}

// The registry is filled before Build, as an earlier run would have left it. "gone" has no
// catalogue item: the shop does not report it as owned, yet the name stays in the stored list.
TEST_F(ShopModelTest, StoredStateIsReadBackAndUnknownNamesStayWithoutEffect) {
  Registry::AddToOwnedAccessories("x");
  Registry::AddToOwnedAccessories("gone");
  Registry::AddToEquippedAccessories("x");
  Registry::Save();
  Build({Item("x", 1), Item("y", 1)});
  EXPECT_TRUE(Named("x")->IsOwned);
  EXPECT_TRUE(Named("x")->IsEquipped);
  EXPECT_FALSE(shop->IsOwned("gone"));
  EXPECT_TRUE(Registry::IsOwnedAccessory("gone"));

  // A name outside the catalogue is ignored before it reaches the registry, so neither call can
  // leave a stray entry there.
  shop->SetOwnedItem("nobody");
  shop->SetEquippedItem("nobody");
  EXPECT_FALSE(Registry::IsOwnedAccessory("nobody"));
  EXPECT_FALSE(shop->GetShopItem("nobody"));
  EXPECT_FALSE(shop->IsEquipped("nobody"));
}

// Slots are compared by the whole category value, not by shared bits. "three" has category 3,
// which contains bits 1 and 2, but equipping it leaves "one" and "two" in place.
TEST_F(ShopModelTest, EquippingMovesOnlyTheExactCategorysSlot) {
  Build({Item("one", 1, true), Item("two", 2, true), Item("three", 3), Item("one_b", 1)});
  shop->SetOwnedItem("three");
  shop->SetEquippedItem("three");
  EXPECT_TRUE(Named("one")->IsEquipped);
  EXPECT_TRUE(Named("two")->IsEquipped);
  EXPECT_TRUE(Named("three")->IsEquipped);

  // "one_b" has exactly the category of "one", so here the slot does change hands, both on the
  // items and in the registry.
  shop->SetOwnedItem("one_b");
  shop->SetEquippedItem("one_b");
  EXPECT_FALSE(Named("one")->IsEquipped);
  EXPECT_FALSE(Registry::IsEquippedAccessory("one"));
  EXPECT_TRUE(Registry::IsEquippedAccessory("one_b"));

  // Equipping the holder again keeps it equipped (its slot is not emptied under it).
  shop->SetEquippedItem("one_b");
  EXPECT_TRUE(Named("one_b")->IsEquipped);
  EXPECT_TRUE(Registry::IsEquippedAccessory("one_b"));
  EXPECT_EQ(shop->GetEquippedItem(ShopItemCategory::Category1), Named("one_b"));
}

// The price is 600 plus 50 for each bought item. "start" was owned from the beginning and does not
// count, so the first price is 600 and three purchases give 600 + 3 × 50 = 750.
TEST_F(ShopModelTest, UnlockPriceWithoutRemoteEconomyAndInitialItemsNotCounted) {
  Build({Item("start", 1, true), Item("a", 1), Item("b", 1), Item("c", 1), Item("d", 1)});
  panel->Open();
  EXPECT_EQ(Price(), 600);
  EXPECT_EQ(texts["Unlock"]->GetText(), "600<sprite index=0>");
  EXPECT_EQ(texts["Watch"]->GetText(), "+300<sprite index=0 tint=1>");
  for (const char* name : {"a", "b", "c"}) shop->SetOwnedItem(name);
  EXPECT_EQ(Price(), 750);
  // "all" is the id of the tab that Build adds by default. The reward is half the unlock price:
  // 750 / 2 = 375.
  EXPECT_EQ(shop->GetWatchAndRewardCoinPrice("all"), 375);
}

// In a row "p" is the base price and "pi" the step for each bought item. The hats row has no "pi",
// so its step is the fixed 50 and not the default row's 100.
TEST_F(ShopModelTest, RemoteEconomyPerTabFallsBackToFixedValuesNotTheDefaultRow) {
  Remote(host::Json{{"v1.0_newUnlockRandom",
                     R"({"default":{"p":1000,"pi":100},"hats":{"p":200}})"}});
  Build({Item("h0", 1), Item("h1", 1), Item("g0", 2), Item("g1", 2)},
        {{"hats", 1, {}}, {"glasses", 2, {}}});
  panel->Open();  // hats
  // One item is bought in each tab, and each tab counts only its own: hats come to 200 + 50,
  // glasses to 1000 + 100.
  shop->SetOwnedItem("h0");
  shop->SetOwnedItem("g0");
  EXPECT_EQ(Price(), 250) << "200 + 50 a bought hat";
  byId["glasses"]->Filter_Clicked();
  EXPECT_EQ(Price(), 1100) << "the default row for an id without a row";

  // A second read replaces the rows.
  host::RemoteConfig::SetValues(host::Json{{"v1.0_newUnlockRandom", R"({"hats":{"p":10,"pi":1}})"}});
  // This reads into the living Config instead of a fresh one, so it shows that rows missing from
  // the new text are dropped. Hats become 10 + 1 = 11, and glasses fall back to 600 + 50 = 650.
  Halvorn::Config::Instance().ReadConfigValues();
  byId["hats"]->Filter_Clicked();
  EXPECT_EQ(Price(), 11);
  byId["glasses"]->Filter_Clicked();
  EXPECT_EQ(Price(), 650) << "no default entry: 600 and 50";
}

// A missing id and an empty id are different keys. The unset one takes the default row, 1000 + 100
// = 1100 after one purchase, while "" finds its own row, 5 + 1 = 6.
TEST_F(ShopModelTest, ShopTabWithoutAnIdIsPricedByTheDefaultRow) {
  Remote(host::Json{{"v1.0_newUnlockRandom", R"({"default":{"p":1000,"pi":100},"":{"p":5,"pi":1}})"}});
  Build({Item("a", 1), Item("b", 1)}, {{"no id", 0, {}, true}});
  panel->Open();
  EXPECT_EQ(Price(), 1000) << "not the row keyed \"\"";
  shop->SetOwnedItem("a");
  EXPECT_EQ(Price(), 1100);
  EXPECT_EQ(shop->GetUnlockRandomPrice(std::nullopt), 1100);
  EXPECT_EQ(shop->GetUnlockRandomPrice(""), 6) << "an empty id is an id";
}

// Two purchases would put the price at 2147483000 × 3 = 6442449000, far beyond int. It has to stop
// at INT_MAX, since a wrapped negative price would pay money out; the reward derived from it must
// stay positive too.
TEST_F(ShopModelTest, PricesSaturateInsteadOfOverflowing) {
  Remote(host::Json{{"v1.0_newUnlockRandom", R"({"default":{"p":2147483000,"pi":2147483000}})"}});
  Build({Item("a", 1), Item("b", 1), Item("c", 1)});
  panel->Open();
  shop->SetOwnedItem("a");
  shop->SetOwnedItem("b");
  EXPECT_EQ(Price(), INT_MAX);
  EXPECT_GT(panel->ActiveFilter()->GetWatchAndRewardCoinPrice(), 0);
}

// The amount is the price divided by the multiplier, with the half dropped: 625 / 2 = 312.5 gives
// 312, and 650 / 4 = 162.5 gives 162. A multiplier of 0 gives 0 instead of a conversion from
// infinity.
TEST_F(ShopModelTest, WatchAndRewardAmountDividesByTheMultiplier) {
  const std::pair<double, std::vector<std::pair<int, int>>> cases[] = {
      {2.0, {{600, 300}, {625, 312}}},
      {4.0, {{650, 162}}},
      {0.0, {{600, 0}}},  // no finite amount: nothing is offered
  };
  for (const auto& [multiplier, prices] : cases) {
    Remote(host::Json{{"v1.0_watchAndRewardCoinMultiplier", multiplier}});
    // A new manager is made for each multiplier after the configuration is reset, and destroyed at
    // once so that the next case does not meet it.
    host::GameObject* object = host::GameObject::Create("Shop");
    auto* manager = object->AddComponent<Halvorn::ShopManager>();
    for (auto [price, amount] : prices) EXPECT_EQ(manager->ToWatchAndReward(price), amount) << multiplier;
    host::DestroyImmediate(object);
  }
}

// Three items cover the cases: "m" has a model and a styled category, "bare" has neither a model
// nor a readable title, and "odd" has a model in a category without a style.
TEST_F(ShopModelTest, PreviewPlacesTheModelOnTheStyleAndKeepsTheStandWithoutStyle) {
  host::Prefabs::Register("TestModel", [](host::GameObject& root) {
    // The template's own scale of 2 differs from the spot's 3, so the later check can tell that
    // the model keeps its local scale when it is placed under the spot.
    root.GetTransform().SetLocalScale(host::Vector3(2.f));
    host::CreatePrimitive(host::PrimitiveType::Cube, &root.GetTransform());
  });
  auto withModel = Item("m", 1, true, true, 15);
  withModel->PreviewPrefab = "TestModel";
  withModel->Title = "tall hat";
  auto bare = Item("bare", 1);
  bare->Title = "   ";
  auto noStyle = Item("odd", 2);
  noStyle->PreviewPrefab = "TestModel";
  noStyle->Title = "Odd";
  Build({withModel, bare, noStyle});
  host::GameObject* spot = host::GameObject::Create("Spot");
  spot->GetTransform().SetPosition({5.f, 1.f, 0.f});
  spot->GetTransform().SetLocalScale(host::Vector3(3.f));
  auto standMat = std::make_shared<host::Material>(host::Color(1.f, 0.f, 0.f, 1.f));
  shop->Stand = host::CreatePrimitive(host::PrimitiveType::Cylinder)->GetComponent<host::MeshRenderer>();
  shop->PlatformCategoryStyles.push_back({ShopItemCategory::Category1, &spot->GetTransform(), standMat, nullptr});
  // "m" is owned from the start and so equipped, which makes it the item shown on opening.
  panel->Open();

  host::GameObject* model = shop->CurrentPreviewObject();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTransform().Parent(), &spot->GetTransform());
  EXPECT_EQ(model->GetTransform().LocalPosition(), host::Vector3(0.f));
  EXPECT_EQ(model->GetTransform().LocalScale(), host::Vector3(2.f));
  EXPECT_EQ(model->Layer(), static_cast<int>(Halvorn::Layer::ShopPlatform));
  // The cube is a child of the model, so the layer has to reach the descendants and not just the
  // root.
  EXPECT_EQ(model->GetTransform().GetChild(0)->GetGameObject().Layer(), 9);
  EXPECT_EQ(shop->Stand->DrawMaterial(), standMat.get());
  EXPECT_EQ(texts["Name"]->GetText(), "TALL HAT");
  EXPECT_EQ(texts["Bonus"]->GetText(), "15% BONUS CASH");
  EXPECT_TRUE(texts["Bonus"]->GetGameObject().ActiveSelf());

  // A category without a style: the texts follow, the model stays.
  shop->PreviewItem(Named("odd"));
  EXPECT_EQ(shop->CurrentPreviewObject(), model);
  EXPECT_EQ(texts["Name"]->GetText(), "ODD");
  // "odd" has a bonus of 0, and the bonus text is hidden instead of showing 0%.
  EXPECT_FALSE(texts["Bonus"]->GetGameObject().ActiveSelf());

  // No model: the stand empties; a blank title hides the name.
  shop->PreviewItem(Named("bare"));
  Frames(1);
  // "bare" has the styled category but names no template, so the old model is removed and nothing
  // takes its place.
  EXPECT_EQ(shop->CurrentPreviewObject(), nullptr);
  EXPECT_FALSE(texts["Name"]->GetGameObject().ActiveSelf());

  // None changes nothing.
  shop->PreviewItem(nullptr);
  EXPECT_FALSE(texts["Name"]->GetGameObject().ActiveSelf());
}

TEST_F(ShopModelTest, TurntableSpinsWithGameTimeAndTurnsUnderADrag) {
  Build({Item("a", 1)});
  host::GameObject* table = host::GameObject::Create("Turntable");
  // The rotator below is given no reference to the table; the shop manager's RotatorParent is what
  // both the spin and the drag turn.
  shop->RotatorParent = &table->GetTransform();
  auto yaw = [&] { return host::ToEulerDegrees(table->GetTransform().LocalRotation()).y; };
  Frames(30);  // half a second
  // 20 degrees in half a second is a spin of 40 degrees a second.
  EXPECT_NEAR(yaw(), 20.f, 0.5f);

  host::GameObject* area = host::GameObject::Create("DragArea");
  auto* rotator = area->AddComponent<Halvorn::ShopDummyRotator>();
  host::PointerEventData e;
  rotator->OnPointerDown(e);
  Frames(30);
  EXPECT_NEAR(yaw(), 20.f, 0.5f) << "a held finger stops the spin";
  e.delta = {-10.f, 3.f};
  rotator->OnDrag(e);
  // The turn is -0.5 degrees for each pixel of horizontal movement, and the 3 px of vertical
  // movement are ignored.
  EXPECT_NEAR(yaw(), 25.f, 0.01f) << "10 px to the left turns by +5 degrees";
  rotator->OnPointerUp(e);
  Frames(30);
  EXPECT_NEAR(yaw(), 45.f, 0.5f) << "the spin resumes from the current angle";

  // With time stopped the spin stands still, but a drag still works because it follows the pointer
  // and not the clock: 20 px to the right takes 45 down to 35.
  host::Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_NEAR(yaw(), 45.f, 0.01f);
  e.delta = {20.f, 0.f};
  rotator->OnDrag(e);
  EXPECT_NEAR(yaw(), 35.f, 0.01f);
  // The time scale is static state that outlives this test, so it is put back.
  host::Time::SetTimeScale(1.f);
}

TEST_F(ShopModelTest, OpeningCutsToTheShopCameraAndClosingCutsBackToTheGamesView) {
  Halvorn::CameraManager* cameras = Halvorn::BuildGameCameras();
  Build({Item("a", 1)});
  host::GameObject* camObject = host::GameObject::Create("ShopCamera");
  auto* shopCamera = camObject->AddComponent<host::VirtualCamera>();
  shop->Camera = shopCamera;
  Frames(1);
  host::VirtualCamera* main = cameras->GetCamera("Main");
  host::VirtualCamera* playing = cameras->GetCamera("Playing");
  ASSERT_EQ(cameras->CurrentVirtualCamera(), main);
  host::CameraBrain* brain = cameras->CameraBrain();
  ASSERT_NE(brain, nullptr);

  // Opened over the menu, closed: back on "Main", with a cut, lifted above the shop camera.
  cameras->ChangeCamera(main, 0.5f);
  panel->SetShopOpen(true);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), shopCamera);
  EXPECT_TRUE(shop->IsShopOpen());
  panel->SetShopOpen(false);
  EXPECT_FALSE(shop->IsShopOpen());
  EXPECT_EQ(cameras->CurrentVirtualCamera(), main);
  EXPECT_GT(main->Priority(), shopCamera->Priority());
  EXPECT_EQ(brain->defaultBlend.style, host::CameraBlendDefinition::Style::Cut);

  // Whatever camera was live before opening is the one closing returns to.
  cameras->ChangeCamera(playing, 0.f);
  panel->SetShopOpen(true);
  panel->SetShopOpen(false);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), playing);

  // A camera made live while the shop was open stays live.
  panel->SetShopOpen(true);
  // "Playing" was live before this opening, so closing would bring it back if it did not first
  // notice that the shop camera is no longer the current one.
  cameras->ChangeToMainCamera(0.f);
  panel->SetShopOpen(false);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), main);

  // The camera of before is gone: "Main".
  host::GameObject* extra = host::GameObject::Create("Extra");
  auto* extraCamera = extra->AddComponent<host::VirtualCamera>();
  cameras->ChangeCamera(extraCamera, 0.f);
  panel->SetShopOpen(true);
  // The remembered camera is destroyed while the shop is open, and the frame lets the destruction
  // finish before closing looks for it.
  host::Destroy(extra);
  Frames(1);
  panel->SetShopOpen(false);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), main);
}

// Chance picks the category, catalogue order picks the item within it. Three unowned items mean
// three gifts and then none; category 4 is fully owned from the start and never comes up.
TEST_F(ShopModelTest, GiftBoxGrantsTheFirstItemOfARandomUnownedCategory) {
  Build({Item("a1", 1), Item("a2", 1), Item("b1", 2), Item("c1", 4, true)});
  std::vector<std::string> won;
  for (int i = 0; i < 3; ++i)
    if (ShopItemPtr item = shop->GetGiftBoxItem()) won.push_back(item->UniqueName);
  ASSERT_EQ(won.size(), 3u);
  EXPECT_TRUE(shop->IsAllOwned());
  EXPECT_FALSE(shop->GetGiftBoxItem());
  EXPECT_EQ(gm->LastReceivedGift()->UniqueName, won.back());
  // a1 is always granted before a2.
  EXPECT_LT(std::find(won.begin(), won.end(), "a1"), std::find(won.begin(), won.end(), "a2"));
  // A gift is owned but not put on, unlike an item won in the shop's random unlock.
  EXPECT_FALSE(Named("a1")->IsEquipped);
}

}  // namespace
