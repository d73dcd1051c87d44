// A shop without the rest of the game screen: the manager over a catalogue chosen per test,
// the screen with its grid (the game's own templates: six tiles a page on the reference
// canvas) and a tree of category tabs, the game manager for the last gift, and remote
// configuration served from a file.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/content/shop_screen.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/shop/shop_analytics.h"
#include "game/shop/shop_element_container.h"
#include "game/shop/shop_filter.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "host/canvas.h"
#include "host/json.h"
#include "host/remote_config.h"
#include "host/runtime.h"
#include "spine_fixture.h"

namespace shop_test {

using Halvorn::ShopItemCategory;
using Halvorn::ShopItemPtr;

// The category is passed as a plain int and cast, so a test can build any combination of category
// bits. Title copies the name, which is why a tile named "seen" shows up on the screen as "SEEN".
inline ShopItemPtr Item(const std::string& name, int category, bool initiallyOwned = false, bool visible = true,
                        int bonus = 0) {
  auto item = std::make_shared<Halvorn::ShopItem>();
  item->UniqueName = name;
  item->Title = name;
  item->ItemCategory = static_cast<ShopItemCategory>(category);
  item->InitiallyOwned = initiallyOwned;
  item->IsVisible = visible;
  item->BonusPercentage = bonus;
  return item;
}

// n items of one category named prefix0, prefix1, ...
inline std::vector<ShopItemPtr> Items(const std::string& prefix, int n, int category) {
  std::vector<ShopItemPtr> items;
  for (int i = 0; i < n; ++i) items.push_back(Item(prefix + std::to_string(i), category));
  return items;
}

// A test sets remote values first, then calls Build, then opens the panel. Money, Unlock, Tile and
// the raw pointers below need a finished Build, and Price also needs an active tab.
class ShopTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    Halvorn::Config::ResetInstance();
    // An empty object means no remote overrides, so tests that never call Remote run on the
    // built-in prices.
    std::ofstream(TempDir() / "remote.json") << "{}";
    host::RemoteConfig::Start(TempDir() / "remote.json");
    Halvorn::ShopElementContainer::ResetPageItemCount();
    events.clear();
    // Open, close and buy reports land in one list in the order they happen, so tests can compare
    // order as well as content.
    Halvorn::ShopAnalytics::SetSink({[this] { events.push_back("open"); }, [this] { events.push_back("close"); },
                                     [this](const std::string& c, const std::string& i) {
                                       events.push_back("buy " + i + " (" + c + ")");
                                     }});
  }
  void TearDown() override {
    // The sink's lambdas capture this fixture, so they are replaced before it goes away.
    Halvorn::ShopAnalytics::SetSink({});
    Halvorn::ShopElementContainer::ResetPageItemCount();
    Halvorn::Config::ResetInstance();
    host::RemoteConfig::Stop();
    SpineTest::TearDown();
  }

  // Remote values (before Build): the unlock economy text and the watch multiplier.
  void Remote(const host::Json& values) {
    host::RemoteConfig::SetValues(values);
    // Dropping the instance makes the next use of Config start from the values just set. Tests
    // that want a living Config to read again call ReadConfigValues instead.
    Halvorn::Config::ResetInstance();
  }

  struct Tab {
    // The last flag builds a tab whose Id stays unset, which is a different case from an Id that
    // is an empty string.
    Tab(std::string i, int c, std::vector<Tab> s = {}, bool n = false)
        : id(std::move(i)), category(c), subs(std::move(s)), nullId(n) {}
    std::string id;
    int category = 0;
    std::vector<Tab> subs;
    bool nullId = false;
  };

  // Builds one tab and, by recursion, its sub-tabs under it in the object tree. Each one is also
  // entered in byId under the test's own name for it, even when the filter gets no Id, so names
  // must be unique within a test.
  Halvorn::ShopCategoryFilter* MakeFilter(const Tab& tab, host::Transform& parent) {
    host::GameObject* object = host::GameObject::Create("Tab_" + tab.id, &parent);
    auto* filter = object->AddComponent<Halvorn::ShopCategoryFilter>();
    filter->Category = static_cast<ShopItemCategory>(tab.category);
    if (!tab.nullId) filter->Id = tab.id;
    host::GameObject* shown = host::GameObject::Create("On_" + tab.id, &object->GetTransform());
    filter->ObjectsOnActive.push_back(shown);
    filter->ObjectsOnActive.push_back(nullptr);  // absent entries are skipped
    for (const Tab& sub : tab.subs) filter->SubFilters.push_back(MakeFilter(sub, object->GetTransform()));
    byId[tab.id] = filter;
    return filter;
  }

  // The scene: game manager, shop manager, screen with these top tabs (default: one tab of
  // everything, id "all").
  void Build(std::vector<ShopItemPtr> items, std::vector<Tab> tabs = {}) {
    if (tabs.empty()) tabs.emplace_back("all", 0);
    catalogue = items;
    {
      // The whole scene is wired inside one construction scope, which closes before the general
      // manager is fetched and the first frame runs.
      host::Runtime::ConstructionScope scope;
      gm = host::GameObject::Create("GameManager")->AddComponent<Halvorn::GameManager>();
      shop = host::GameObject::Create("ShopManager")->AddComponent<Halvorn::ShopManager>();
      shop->ShopInventory = std::make_shared<Halvorn::ShopInventory>();
      shop->ShopInventory->Items = std::move(items);
      host::GameObject* panelObject = host::CreateUiObject("ShopPanel", nullptr);
      panel = panelObject->AddComponent<Halvorn::ShopPanel>();
      // Only the top tabs go to the panel; deeper ones are reached through their parent's
      // SubFilters.
      for (const Tab& tab : tabs) panel->Filters.push_back(MakeFilter(tab, panelObject->GetTransform()));
      host::GameObject* gridObject = host::CreateUiObject("Grid", &panelObject->GetTransform());
      grid = gridObject->AddComponent<Halvorn::ShopElementContainer>();
      Halvorn::SetShopGridTemplates(*grid);
      panel->ElementContainer = grid;
      for (const char* name : {"Unlock", "Watch", "Need", "Name", "Bonus"}) {
        auto* text = host::CreateUiObject(name, &panelObject->GetTransform())->AddComponent<host::Text>();
        texts[name] = text;
      }
      panel->UnlockText = texts["Unlock"];
      panel->WatchWinText = texts["Watch"];
      panel->YouNeedMoreText = texts["Need"];
      panel->NameText = texts["Name"];
      panel->BonusText = texts["Bonus"];
      panel->IgnoreClickImage = host::CreateUiObject("Blocker", &panelObject->GetTransform());
      // The screen starts hidden, as a closed shop, until a test opens it.
      panelObject->SetActive(false);
      host::Canvas* canvas = host::CreateCanvas("GameUI");
      canvas->SetReferenceResolution({1080.f, 1920.f});
      // Matching by width alone keeps the canvas 1080 units across, so window height does not
      // change how many columns fit.
      canvas->SetMatchWidthOrHeight(0.f);
      gui = canvas->GetGameObject().AddComponent<Halvorn::GuiManager>();
      gui->ShopPanel = host::Ref<Halvorn::IShopScreen>(panel, panel);
    }
    general = Halvorn::GeneralManager::Instance();
    Frames(1);
  }

  // Sets the balance instead of adding to it: after Money(599) and then Money(5000), one unlock at
  // 600 leaves 4400. The false keeps the amount out of the registry; tests that read the store
  // call UpdateMoney with true.
  void Money(std::int64_t money) { general->UpdateMoney(money, false); }

  // Clicks unlock and runs the routine to its end (the roulette takes 2 s).
  void Unlock() {
    // 180 frames are three seconds at 60 a second, which covers the two-second roulette with time
    // to spare for the hand-over.
    panel->UnlockClick();
    Frames(3 * 60);
  }

  ShopItemPtr Named(const std::string& name) const { return shop->GetShopItem(name); }
  // k counts through all pages, so with six tiles a page Tile(13) is the second tile of page 2. An
  // index past the end throws.
  Halvorn::ShopPanelElement* Tile(int k) const { return grid->Elements().at(static_cast<std::size_t>(k)).Get(); }
  int Price() const { return panel->ActiveFilter()->GetUnlockRandomPrice(); }

  std::vector<ShopItemPtr> catalogue;
  std::map<std::string, Halvorn::ShopCategoryFilter*> byId;
  std::map<std::string, host::Text*> texts;
  std::vector<std::string> events;
  // These point into the scene and are not owned here. A test that calls Build twice has to
  // destroy the old objects first.
  Halvorn::GameManager* gm = nullptr;
  Halvorn::GuiManager* gui = nullptr;
  Halvorn::GeneralManager* general = nullptr;
  Halvorn::ShopManager* shop = nullptr;
  Halvorn::ShopPanel* panel = nullptr;
  Halvorn::ShopElementContainer* grid = nullptr;
};

}  // namespace shop_test
