// The shop screen: the tab tree, the paged grid with its selection and roulette, selecting
// tiles, and the random unlock from click to prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "host/grid_layout.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/selectable.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;

class ShopScreenTest : public ShopTest {};

// Keeps the order of the items, so comparisons also check the order of a tab's list.
std::vector<std::string> Names(const std::vector<ShopItemPtr>& items) {
  std::vector<std::string> names;
  for (const ShopItemPtr& i : items) names.push_back(i->UniqueName);
  return names;
}

// --- tabs ---------------------------------------------------------------------------------

TEST_F(ShopScreenTest, TabTreeListsActivationPathsAndMatches) {
  // A tab takes an item when the item has all of the tab's bits. Tab 1 takes 1, 3, 5 and 7, tab 2
  // takes 2, 3 and 7, tab 7 takes only 7, and tab 0 asks for no bits and takes all six.
  Build({Item("v1", 1), Item("v2", 2), Item("v3", 3), Item("v4", 4), Item("v5", 5), Item("v7", 7)},
        {{"top", 0, {{"bit1", 1}, {"bit2", 2}}}, {"combo", 7}});
  Halvorn::ShopFilter* top = byId["top"];
  Halvorn::ShopFilter* bit1 = byId["bit1"];
  Halvorn::ShopFilter* bit2 = byId["bit2"];
  EXPECT_EQ(top->FilteredItems().size(), 6u);
  EXPECT_EQ(Names(bit1->FilteredItems()), (std::vector<std::string>{"v1", "v3", "v5", "v7"}));
  EXPECT_EQ(Names(bit2->FilteredItems()), (std::vector<std::string>{"v2", "v3", "v7"}));
  EXPECT_EQ(Names(byId["combo"]->FilteredItems()), (std::vector<std::string>{"v7"}));
  EXPECT_EQ(bit1->ParentFilter(), top);

  // A second Initialize keeps the first lists.
  bit1->Initialize({}, nullptr);
  EXPECT_EQ(bit1->FilteredItems().size(), 4u);
  EXPECT_EQ(bit1->ParentFilter(), top);

  panel->Open();  // no gift: the first top tab, and so its first sub-tab
  EXPECT_TRUE(top->IsActive());
  EXPECT_TRUE(bit1->IsActive());
  EXPECT_EQ(panel->ActiveFilter(), top);
  // A tab with sub-tabs hands out the items of its active sub-tab, not its own list.
  EXPECT_EQ(Names(top->GetItems()), Names(bit1->FilteredItems()));
  EXPECT_TRUE(bit1->ObjectsOnActive[0]->ActiveSelf());

  bit2->Filter_Clicked();
  EXPECT_FALSE(bit1->IsActive());
  EXPECT_FALSE(bit1->ObjectsOnActive[0]->ActiveSelf());
  EXPECT_TRUE(bit2->IsActive());
  // The panel keeps track of the top tab only; which sub-tab is active is known to the top tab.
  EXPECT_EQ(panel->ActiveFilter(), top);
  EXPECT_EQ(grid->Elements().size(), 3u);

  // Clicking the active top tab keeps the active sub-tab and rebuilds its grid.
  auto* firstTile = grid->Elements()[0].Get();
  top->Filter_Clicked();
  Frames(1);
  EXPECT_TRUE(bit2->IsActive());
  EXPECT_NE(grid->Elements()[0].Get(), firstTile);

  // Another top tab switches the whole first branch off.
  byId["combo"]->Filter_Clicked();
  EXPECT_FALSE(top->IsActive());
  EXPECT_FALSE(bit2->IsActive());
  EXPECT_EQ(panel->ActiveFilter(), byId["combo"]);

  // Clicking a sub-tab of an inactive branch activates its path only.
  bit2->Filter_Clicked();
  EXPECT_TRUE(top->IsActive());
  EXPECT_TRUE(bit2->IsActive());
  EXPECT_FALSE(bit1->IsActive());
  EXPECT_FALSE(byId["combo"]->IsActive());

  // "v3" fits both sub-tabs, and the first in order wins. "v4" fits neither, which gives null and
  // not the parent.
  EXPECT_EQ(top->GetMatchedFilterInSubs(Named("v3")), bit1);
  EXPECT_EQ(top->GetMatchedFilterInSubs(Named("v2")), bit2);
  EXPECT_EQ(top->GetMatchedFilterInSubs(Named("v4")), nullptr);

  panel->Close();
  EXPECT_FALSE(top->IsActive());
  EXPECT_FALSE(bit2->IsActive());
  // Switching tabs is not reported; only opening and closing the screen are.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

// Clicking a top tab also activates its first sub-tab. A sub-tab without an id is passed over in
// favour of its parent's "top", while an empty string counts as an id and is returned as it is.
TEST_F(ShopScreenTest, FilterIdIsTheDeepestIdOnTheActivePath) {
  Build({Item("a", 1)}, {{"top", 0, {{"nullsub", 1, {}, true}}}, {"top2", 0, {{"", 1}}}});
  byId["top"]->Filter_Clicked();
  EXPECT_EQ(byId["top"]->GetFilterId(), std::optional<std::string>("top"));
  byId["top2"]->Filter_Clicked();
  EXPECT_EQ(byId["top2"]->GetFilterId(), std::optional<std::string>(""));
}

TEST_F(ShopScreenTest, TabButtonIsBoundAtCreation) {
  Build({Item("a", 1), Item("b", 2)}, {{"one", 1}, {"two", 2}});
  auto* button = byId["two"]->GetGameObject().AddComponent<host::Button>();
  // A listener code added earlier is replaced by the tab's own click; re-creating binds it.
  button->OnClick().AddListener([] { FAIL() << "stale listener"; });
  // The button was added after the tab was created, so Awake is run by hand to let the tab find
  // and bind it. If the old listener survived, the press below would fail the test.
  byId["two"]->Awake();
  panel->Open();
  button->Press();
  EXPECT_TRUE(byId["two"]->IsActive());
  EXPECT_EQ(Names(byId["two"]->GetItems()), std::vector<std::string>{"b"});
}

// --- grid ---------------------------------------------------------------------------------

TEST_F(ShopScreenTest, GridPagesTilesAndIndicators) {
  struct Case {
    int items;
    int pages;
    int lastPageTiles;
  };
  for (Case c : {Case{7, 2, 1}, Case{12, 2, 6}, Case{0, 1, 0}, Case{6, 1, 6}}) {
    Build(Items("i", c.items, 1));
    panel->Open();
    Frames(1);
    ASSERT_EQ(Halvorn::ShopElementContainer::PageItemCount(), 6) << "three columns of 300 on 1080";
    EXPECT_EQ(grid->PageCount(), c.pages) << c.items;
    EXPECT_EQ(grid->Indicators()->Indicators().size(), static_cast<std::size_t>(c.pages)) << c.items;
    EXPECT_EQ(grid->Elements().size(), static_cast<std::size_t>(c.items));
    // Each page is a child of the pager's content and each tile a child of its page.
    host::Transform* lastPage = grid->Pager()->Content()->GetTransform().GetChild(static_cast<std::size_t>(c.pages - 1));
    EXPECT_EQ(lastPage->ChildCount(), static_cast<std::size_t>(c.lastPageTiles)) << c.items;
    // None of these items is owned, so none is equipped and there is nothing to select on opening.
    EXPECT_EQ(grid->SelectedShopItem(), nullptr);
    // Each round of the loop builds a whole scene, so the previous one is taken down by hand. The
    // frame lets the destruction take effect before the next Build.
    panel->Close();
    host::Destroy(&panel->GetGameObject());
    host::Destroy(&shop->GetGameObject());
    host::Destroy(&gm->GetGameObject());
    host::Destroy(&gui->GetGameObject());
    Frames(1);
  }
}

// Tallness is window height over width. 540 by 960 is about 1.78, well below the limit, and keeps
// the 70 just as 2.2 does.
TEST_F(ShopScreenTest, TallCanvasesNarrowThePagesSidePadding) {
  struct Case {
    int width, height;
    int padding;
  };
  // 2.25 and 2.35 are tall; exactly 2.2 keeps the template's 70.
  for (Case c : {Case{1000, 2250, 20}, Case{1000, 2350, 0}, Case{1000, 2200, 70}, Case{540, 960, 70}}) {
    // The size is set before Build so that the canvas and the pages are made for it.
    platform->SetWindowSize(c.width, c.height);
    Build(Items("i", 8, 1));
    panel->Open();
    host::Transform& content = grid->Pager()->Content()->GetTransform();
    for (std::size_t p = 0; p < content.ChildCount(); ++p) {
      auto* page = content.GetChild(p)->GetGameObject().GetComponent<host::GridLayout>();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->GetPadding().left, c.padding) << c.height;
      EXPECT_EQ(page->GetPadding().right, c.padding) << c.height;
    }
    // Were the page size worked out from the narrowed padding, the same catalogue could split into
    // other pages on a tall phone.
    EXPECT_EQ(Halvorn::ShopElementContainer::PageItemCount(), 6) << "the count keeps the template's padding";
    panel->Close();
    for (host::Component* owner : std::initializer_list<host::Component*>{panel, shop, gm, gui})
      host::Destroy(&owner->GetGameObject());
    Frames(1);
  }
}

// The equipped item has index 13, and 13 / 6 gives page 2, counted from 0. Opening selects it and
// puts the border on its tile alone.
TEST_F(ShopScreenTest, GridOpensOnThePageOfTheEquippedItemWithItsBorder) {
  auto items = Items("i", 15, 1);
  items[13]->InitiallyOwned = true;
  Build(items);
  panel->Open();
  EXPECT_EQ(grid->CurrentPage(), 2);
  EXPECT_EQ(grid->SelectedShopItem(), Named("i13"));
  EXPECT_TRUE(Tile(13)->BorderShown());
  EXPECT_FALSE(Tile(0)->BorderShown());
}

// Only page 0 has unowned items. The search from page 1 finds nothing there or on page 2 and wraps
// to page 0; the second call stays, because the current page is tried first.
TEST_F(ShopScreenTest, NextRandomItemPageTriesTheCurrentPageFirstAndWraps) {
  auto items = Items("i", 18, 1);
  for (int k = 6; k < 18; ++k) items[static_cast<std::size_t>(k)]->InitiallyOwned = true;
  Build(items);
  panel->Open();
  grid->Pager()->SetStartingPage(1);
  EXPECT_TRUE(grid->GoToNextRandomItemPage());
  EXPECT_EQ(grid->CurrentPage(), 0);
  EXPECT_TRUE(grid->GoToNextRandomItemPage());
  EXPECT_EQ(grid->CurrentPage(), 0);
  for (int k = 0; k < 6; ++k) shop->SetOwnedItem("i" + std::to_string(k));
  // With everything owned the search ends after one round with false, and there is no random item
  // to draw either.
  EXPECT_FALSE(grid->GoToNextRandomItemPage());
  EXPECT_EQ(grid->GetRandomAccessory(), nullptr);
}

TEST_F(ShopScreenTest, RouletteWaitsAddUpToTwoSeconds) {
  for (int n : {2, 6, 8, 20, 24}) {
    const std::vector<float> waits = Halvorn::ShopElementContainer::RouletteWaits(n);
    ASSERT_EQ(waits.size(), static_cast<std::size_t>(n));
    EXPECT_NEAR(std::accumulate(waits.begin(), waits.end(), 0.f), 2.f, 1e-4f) << n;
  }
  const std::vector<float> six = Halvorn::ShopElementContainer::RouletteWaits(6);
  const float expected[] = {0.1f, 0.19333f, 0.28667f, 0.38f, 0.47333f, 0.56667f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(six[static_cast<std::size_t>(i)], expected[i], 1e-4f);
  EXPECT_EQ(Halvorn::ShopElementContainer::RouletteWaits(1), std::vector<float>{0.1f}) << "no division by zero";
}

TEST_F(ShopScreenTest, RouletteRunsTheBorderOverUnownedTilesAndASingleOneShowsNone) {
  auto items = Items("i", 6, 1);
  items[0]->InitiallyOwned = true;
  Build(items);
  panel->Open();
  // Clears the border that opening put on the equipped item, so any border seen from here on
  // belongs to the roulette.
  grid->SetSelectedShopItem(nullptr);
  // The routine sets this flag when it ends. It is shared because test and routine both hold on to
  // it.
  auto done = std::make_shared<bool>(false);
  grid->StartRoutine(grid->PlayUnlockAnimations(done));
  int framesWithBorder = 0, frames = 0;
  // The limit of 400 frames keeps a routine that never finishes from hanging the test.
  while (!*done && frames < 400) {
    Frames(1);
    ++frames;
    int shown = 0;
    for (int k = 0; k < 6; ++k) shown += Tile(k)->BorderShown();
    EXPECT_LE(shown, 1);
    EXPECT_FALSE(Tile(0)->BorderShown()) << "owned tiles take no highlight";
    framesWithBorder += shown;
  }
  // Two seconds at 60 frames a second are 120 frames; the margin of 8 allows for waits that end
  // between frames.
  EXPECT_NEAR(frames, 120, 8) << "about two seconds";
  EXPECT_GT(framesWithBorder, 100);

  // Items 1 to 4 become owned, which leaves only tile 5 to win. With a single candidate the
  // routine ends within one frame and draws no border.
  for (int k = 1; k < 5; ++k) shop->SetOwnedItem("i" + std::to_string(k));
  *done = false;
  grid->StartRoutine(grid->PlayUnlockAnimations(done));
  Frames(1);
  EXPECT_TRUE(*done);
  EXPECT_FALSE(Tile(5)->BorderShown());
}

// --- selecting tiles ----------------------------------------------------------------------

TEST_F(ShopScreenTest, SelectingTilesPreviewsEquipsOrDoesNothing) {
  // Tile numbers follow this order: 0 owned and equipped, 1 bought but not equipped, 2 unowned, 3
  // an unowned question mark.
  Build({Item("own", 1, true), Item("other", 1), Item("seen", 1), Item("hidden", 1, false, false)});
  // Owning an item does not equip it, and the tiles are drawn again by Refresh after the panel has
  // opened.
  shop->SetOwnedItem("other");
  panel->Open();
  grid->Refresh();
  ASSERT_TRUE(Tile(0)->Selected->GetGameObject().ActiveSelf());

  Tile(3)->ItemClick();  // question mark
  // Clicking the question mark changes nothing, so the selection is still the equipped item from
  // opening.
  EXPECT_EQ(grid->SelectedShopItem(), Named("own"));
  EXPECT_TRUE(Tile(3)->Qm->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Tile(3)->Preview->GetGameObject().ActiveSelf());

  Tile(2)->ItemClick();  // unowned, visible: a look only
  EXPECT_EQ(grid->SelectedShopItem(), Named("seen"));
  EXPECT_TRUE(Tile(2)->BorderShown());
  EXPECT_FALSE(Named("seen")->IsEquipped);
  EXPECT_EQ(texts["Name"]->GetText(), "SEEN");

  Tile(1)->ItemClick();  // owned, not equipped: equips, the mark moves
  EXPECT_TRUE(Named("other")->IsEquipped);
  EXPECT_FALSE(Named("own")->IsEquipped);
  EXPECT_TRUE(Tile(1)->Selected->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Tile(0)->Selected->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Tile(2)->BorderShown());
  EXPECT_TRUE(Tile(1)->BorderShown());
}

// --- the random unlock ----------------------------------------------------------------------

TEST_F(ShopScreenTest, UnlockWithExactMoneyPaysRollsAndHandsOverTheItem) {
  // The prize comes from the shared random generator, so the seed is set before anything is drawn
  // from it.
  host::Random::Seed(42);
  Build({Item("start", 2, true), Item("a", 2), Item("b", 2), Item("c", 2)});
  panel->Open();
  // Exactly the price is enough; the refusal starts one coin lower, at 599.
  Money(600);
  panel->UnlockClick();
  Frames(1);
  EXPECT_EQ(general->Money(), 0) << "paid at once";
  EXPECT_TRUE(panel->IgnoreClickImage->ActiveSelf()) << "controls blocked during the roulette";
  panel->UnlockClick();  // a second press while it runs starts nothing
  // Leaving is blocked too while the roulette runs: no "close" appears in the events checked
  // below.
  panel->ExitClick();
  Frames(3 * 60);
  EXPECT_FALSE(panel->IgnoreClickImage->ActiveSelf());
  EXPECT_EQ(general->Money(), 0);
  EXPECT_EQ(Halvorn::Registry::Money(), 0) << "stored";

  ShopItemPtr won = gm->LastReceivedGift();
  ASSERT_TRUE(won);
  EXPECT_NE(won->UniqueName, "start");
  EXPECT_TRUE(won->IsOwned);
  EXPECT_TRUE(won->IsEquipped);
  EXPECT_FALSE(Named("start")->IsEquipped);
  EXPECT_EQ(grid->SelectedShopItem(), won);
  EXPECT_TRUE(Halvorn::Registry::IsOwnedAccessory(won->UniqueName));
  // The buy report is made once for the two presses, and its category is the readable text, not
  // the number.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "buy " + won->UniqueName + " (Category2)"}));
  EXPECT_EQ(texts["Unlock"]->GetText(), "650<sprite index=0>");

  // The same seed picks the same prize.
  const std::string first = won->UniqueName;
  host::Random::Seed(42);
  // The flags are cleared on the items alone, which gives the grid the same three candidates in
  // the same order. Without that the same seed could point at another item.
  for (const char* n : {"a", "b", "c"}) {
    Named(n)->IsOwned = false;
    Named(n)->IsEquipped = false;
  }
  Named("start")->IsEquipped = true;
  Money(650);
  Unlock();
  EXPECT_EQ(gm->LastReceivedGift()->UniqueName, first);
}

// Goes through the two reasons for a refusal, too little money and nothing left to win. Each has
// its own message, and neither touches the balance.
TEST_F(ShopScreenTest, RefusedUnlocksTakeNoMoneyAndShowAMessage) {
  Build({Item("start", 1, true), Item("a", 1)});
  panel->Open();
  Money(599);
  Unlock();
  EXPECT_EQ(general->Money(), 599);
  EXPECT_FALSE(Named("a")->IsOwned);
  EXPECT_TRUE(texts["Need"]->GetGameObject().ActiveSelf());
  EXPECT_EQ(texts["Need"]->GetText(), "You Need More <sprite=0>");

  // A repeated refusal restarts the message from the start.
  panel->UnlockClick();
  Frames(1);
  EXPECT_GT(texts["Need"]->Alpha(), 0.95f);

  Money(5000);
  Unlock();
  EXPECT_TRUE(Named("a")->IsOwned);
  // Everything is owned now, so the next unlock is refused for lack of items. The page must not
  // move during the search that finds nothing.
  const int page = grid->CurrentPage();
  Unlock();
  EXPECT_EQ(texts["Need"]->GetText(), "No more item to unlock");
  // One payment only: the second press costs nothing even though the balance would have covered
  // 650.
  EXPECT_EQ(general->Money(), 5000 - 600);
  EXPECT_EQ(grid->CurrentPage(), page);
}

// A tile whose item the catalogue does not know under its name (the screen's list and the
// catalogue out of step) cannot be handed over, so it is not paid for either.
TEST_F(ShopScreenTest, AnUnlockThatCannotOwnItsPrizeTakesNoMoney) {
  Build({Item("start", 1, true), Item("a", 1)});
  // Renaming after Build changes the item the tiles share but not the name the catalogue knows it
  // by, so looking up "stranger" finds nothing.
  Named("a")->UniqueName = "stranger";
  panel->Open();
  Money(5000);
  Unlock();
  EXPECT_EQ(general->Money(), 5000);
  // Money was called without storing, so the registry still gives the configured starting amount
  // unless the refused unlock wrote something.
  EXPECT_EQ(Halvorn::Registry::Money(), Halvorn::Config::Instance().GetInitialMoney()) << "nothing stored";
  EXPECT_FALSE(Halvorn::Registry::IsOwnedAccessory("stranger"));
  EXPECT_FALSE(gm->LastReceivedGift());
  EXPECT_EQ(events, (std::vector<std::string>{"open"}));
}

// Only items 3 and 16 can be won, on pages 0 and 2. From page 1 the search goes forward to page 2
// first and reaches page 0 on the next unlock, so both prizes are certain without a seed.
TEST_F(ShopScreenTest, UnlockMovesToAPageWithSomethingToWinAndWinsFromIt) {
  auto items = Items("i", 18, 4);
  for (int k = 0; k < 18; ++k)
    if (k != 3 && k != 16) items[static_cast<std::size_t>(k)]->InitiallyOwned = true;
  items[16]->IsVisible = false;  // a question mark can be won too
  Build(items);
  panel->Open();
  grid->Pager()->SetStartingPage(1);  // nothing to win on page 1
  Money(10000);
  Unlock();
  EXPECT_EQ(grid->CurrentPage(), 2);
  EXPECT_EQ(gm->LastReceivedGift(), Named("i16"));
  // Once won, the question mark gives way to the item's own picture, and the tile carries the
  // equipped mark.
  EXPECT_TRUE(Tile(16)->Item->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Tile(16)->Qm->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Tile(16)->Selected->GetGameObject().ActiveSelf());

  Unlock();  // wraps to page 0
  EXPECT_EQ(grid->CurrentPage(), 0);
  EXPECT_EQ(gm->LastReceivedGift(), Named("i3"));
}

// "g1" is the only unowned item among the glasses, so the win is certain. Opening again goes by
// the last gift and not by the first tab, which would be hats.
TEST_F(ShopScreenTest, ReopeningAfterAWinShowsTheTabOfTheWonItem) {
  Build({Item("h", 1, true), Item("g0", 2, true), Item("g1", 2)}, {{"hats", 1}, {"glasses", 2}});
  panel->Open();
  byId["glasses"]->Filter_Clicked();
  Money(600);
  Unlock();
  ASSERT_EQ(gm->LastReceivedGift(), Named("g1"));
  panel->Close();
  byId["hats"]->SetIsActive(false);
  panel->Open();
  EXPECT_EQ(panel->ActiveFilter(), byId["glasses"]);
  EXPECT_TRUE(byId["glasses"]->IsActive());
  EXPECT_FALSE(byId["hats"]->IsActive());
  EXPECT_EQ(grid->SelectedShopItem(), Named("g1"));
}

// The payment and the ownership happen at the click; equipping, the gift and the report follow
// after the roulette. Closing has to carry out that second half itself, since the routine that
// would do it ends with the panel.
TEST_F(ShopScreenTest, ClosingMidRouletteStillHandsOverThePaidItem) {
  Build({Item("start", 1, true), Item("a", 1), Item("b", 1)});
  panel->Open();
  Money(600);
  panel->UnlockClick();
  Frames(30);
  ASSERT_TRUE(panel->IsUnlocking());
  ASSERT_TRUE(Named("a")->IsOwned != Named("b")->IsOwned) << "the paid item is owned from the payment on";
  ASSERT_FALSE(gm->LastReceivedGift()) << "the rest of the hand-over waits for the roulette";
  panel->Close();  // e.g. from the debug console: the panel's routines end with it
  EXPECT_FALSE(panel->IsUnlocking());
  EXPECT_EQ(general->Money(), 0);
  ShopItemPtr won = gm->LastReceivedGift();
  ASSERT_TRUE(won);
  EXPECT_TRUE(won->IsOwned);
  EXPECT_TRUE(won->IsEquipped);
  EXPECT_TRUE(Halvorn::Registry::IsOwnedAccessory(won->UniqueName));
  const std::string report = "buy " + won->UniqueName + " (Category1)";
  // The purchase is reported before the close, so the hand-over happens as part of closing and not
  // at the next opening.
  EXPECT_EQ(events, (std::vector<std::string>{"open", report, "close"}));
  // Runs past the point where the roulette would have ended, to catch a second hand-over by a
  // routine still alive.
  Frames(200);
  EXPECT_EQ(std::count(events.begin(), events.end(), report), 1) << "handed over once";

  panel->Open();
  // The blocker was up when the panel closed and its routine was cut short, so closing has to
  // clear it or the reopened shop would take no clicks.
  EXPECT_FALSE(panel->IgnoreClickImage->ActiveSelf());
  EXPECT_EQ(grid->SelectedShopItem(), won);
}

// What a game killed at that moment would start with next time: the preference file on disk.
struct StoredShop {
  std::string money;
  std::vector<std::string> owned;
};
StoredShop ReadStoredShop() {
  // A second store opened on the same file sees only what has been written to disk, not values the
  // running game still holds in memory.
  host::PreferenceStore disk(host::PreferenceStore::Instance().File());
  StoredShop s{disk.GetString(Halvorn::Registry::MoneyKey), {}};
  std::string list = disk.GetString(Halvorn::Registry::OwnedAccessoriesKey);
  // Splits the list at ';' and leaves out empty parts, so "start;a" gives "start" and "a". After
  // the last name find returns npos, which min turns into the end of the text, and the loop stops.
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) s.owned.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return s;
}

TEST_F(ShopScreenTest, PausedAtAnyFrameOfTheRouletteTheStoreHoldsThePaidItemAndOnePayment) {
  Build({Item("start", 1, true), Item("a", 1), Item("b", 1)});
  panel->Open();
  general->UpdateMoney(1000, true);
  panel->UnlockClick();
  int frames = 0;
  // The first round runs right after the click, before any frame has passed, so the moment of
  // payment itself is covered.
  do {
    // The phone may kill a game in the background: what is stored now is what it restarts with.
    runtime->SetApplicationPaused(true);
    const StoredShop stored = ReadStoredShop();
    const bool hasA = std::count(stored.owned.begin(), stored.owned.end(), "a") == 1;
    const bool hasB = std::count(stored.owned.begin(), stored.owned.end(), "b") == 1;
    EXPECT_EQ(stored.money, "400") << "frame " << frames;
    // True only when one of the two is stored and the other is not; neither stored or both stored
    // would fail.
    EXPECT_TRUE(hasA != hasB) << "frame " << frames << ": exactly the paid item is stored as owned";
    runtime->SetApplicationPaused(false);
    Frames(1);
  } while (panel->IsUnlocking() && ++frames < 400);
  // Guards against a roulette that ends early, which would leave the checks above run on just a
  // few frames.
  EXPECT_GT(frames, 100) << "every frame of the roulette was tried";
  EXPECT_EQ(general->Money(), 400);
  ASSERT_TRUE(gm->LastReceivedGift());
  EXPECT_TRUE(gm->LastReceivedGift()->IsEquipped);
  const StoredShop after = ReadStoredShop();
  EXPECT_EQ(after.money, "400");
  EXPECT_EQ(std::count(after.owned.begin(), after.owned.end(), gm->LastReceivedGift()->UniqueName), 1);
  // Finding "buy " at position 0 means the event starts with it. One match shows that the repeated
  // pausing did not hand over the prize again.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("buy ", 0) == 0; }), 1);
}

TEST_F(ShopScreenTest, PricesBelowZeroFromRemoteAreRefusedAndAnUnlockNeverPaysOut) {
  // The capture has to exist before Build, as the refused price is logged while the configuration
  // is read.
  host::LogCapture log;
  Remote(host::Json{{"v1.0_newUnlockRandom", R"({"default":{"p":-1000}})"}});
  Build({Item("start", 1, true), Item("a", 1), Item("b", 1), Item("c", 1)});
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "below 0"));
  panel->Open();
  EXPECT_EQ(texts["Unlock"]->GetText(), "600<sprite index=0>") << "the built-in row stays";
  Money(0);
  // With no money the unlock must be refused; a price of -1000 would have been affordable and
  // raised the balance.
  Unlock();
  EXPECT_EQ(general->Money(), 0);
  EXPECT_FALSE(Named("a")->IsOwned || Named("b")->IsOwned || Named("c")->IsOwned);

  // A step below 0 is refused the same way: the row held before stays.
  auto deliver = [](const char* economy) {
    host::RemoteConfig::SetValues(host::Json{{"v1.0_newUnlockRandom", economy}});
    Halvorn::Config::Instance().ReadConfigValues();
  };
  deliver(R"({"default":{"p":100,"pi":10}})");
  // The base of 0 is allowed here but the step of -200 is not, and the row is refused as a whole:
  // the price stays 100 instead of becoming 0.
  deliver(R"({"default":{"p":0,"pi":-200}})");
  EXPECT_EQ(Price(), 100);
  Money(5000);
  Unlock();
  Unlock();
  // The two unlocks cost 100 and 100 + 10, and the third would cost 100 + 2 × 10 = 120.
  EXPECT_EQ(general->Money(), 5000 - 100 - 110);
  EXPECT_EQ(Price(), 120);
}

TEST_F(ShopScreenTest, ShopItemNamesUpperCaseByCodePointAndBlankTitlesHideTheName) {
  auto accented = Item("cafe", 1, true);  // "café crème łódź ÿß"
  // "ÿ" has its capital far from the other accented letters, at U+0178, and "ß" has no
  // single-character capital here and stays as it is. Both would go wrong with a fixed offset
  // between small and capital letters.
  accented->Title = "caf\u00e9 cr\u00e8me \u0142\u00f3d\u017a \u00ff\u00df";
  auto noBreakSpaces = Item("blank", 1);
  // A no-break space, a plain space and an ideographic space: a test for ASCII blanks alone would
  // take this for a real name.
  noBreakSpaces->Title = "\u00a0 \u3000";
  Build({accented, noBreakSpaces, Item("seen", 1)});
  panel->Open();
  EXPECT_EQ(texts["Name"]->GetText(), "CAF\u00c9 CR\u00c8ME \u0141\u00d3D\u0179 \u0178\u00df");
  Tile(2)->ItemClick();
  Tile(1)->ItemClick();
  EXPECT_FALSE(texts["Name"]->GetGameObject().ActiveSelf()) << "a title of spaces only";
}

// No item is bought yet, so the tab's price is 600 and the reward half of it: 100 + 300 = 400.
TEST_F(ShopScreenTest, WatchAndRewardSuccessAddsTheTabsAmount) {
  Build({Item("a", 1)});
  panel->Open();
  Money(100);
  panel->WatchWinSuccess();
  EXPECT_EQ(general->Money(), 400);
}

}  // namespace
