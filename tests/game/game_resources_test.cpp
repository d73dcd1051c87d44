/*
 * Checks how GameResources sorts projectile looks by year, picks one for a given year and finds
 * materials by name. A look's years come from its registered template, so templates must be
 * registered before the resources are built. Tests either install an instance made from literal
 * lists through Use, or leave it cleared so that Instance() reads the "GameResources" text. The
 * instance is shared by the whole process, which is why the fixture clears it around each test.
 */
#include "game/levels/game_resources.h"

#include "game/content/projectile_templates.h"
#include "game/gameplay/projectile_view.h"
#include "host/log.h"
#include "host/resources.h"
#include "support/host_fixture.h"

#include <memory>
#include <string>
#include <vector>

using Halvorn::GameResources;
using Halvorn::MaterialResource;

namespace {

class GameResourcesTest : public testing_support::HostTest {
 protected:
  // An earlier test in the process may have left an instance built from other data.
  void SetUp() override {
    HostTest::SetUp();
    GameResources::SetInstance(nullptr);
  }
  void TearDown() override {
    GameResources::SetInstance(nullptr);
    HostTest::TearDown();
  }
  // A look template named name whose looks apply from years.
  static std::string Look(const std::string& name, int years) {
    host::Prefabs::Register(name, [years](host::GameObject& root) {
      root.AddComponent<Halvorn::ProjectileView>()->ProjectileEvoYears = years;
    });
    // Returning the name lets calls nest inside the list given to Use, so every template is
    // registered before the constructor runs.
    return name;
  }
  GameResources& Use(std::vector<std::string> looks, std::vector<MaterialResource> materials = {}) {
    GameResources::SetInstance(std::make_unique<GameResources>(std::move(materials), std::move(looks), "none"));
    return GameResources::Instance();
  }
  // Both the whole text and the Error level must match; the same words logged as a warning do not
  // count.
  static bool Logged(const host::LogCapture& log, const std::string& text) {
    for (const auto& e : log.Entries())
      if (e.text == text && e.level == host::LogLevel::Error) return true;
    return false;
  }
};

TEST_F(GameResourcesTest, LooksAreOrderedByYearAndPickedFromWholeYears) {
  GameResources& r = Use({Look("Ten", 10), Look("Zero", 0), Look("Twenty", 20)});
  ASSERT_EQ(r.EvoSortedProjectileViews().size(), 3u);
  EXPECT_EQ(r.EvoSortedProjectileViews()[0].PrefabName, "Zero");
  EXPECT_EQ(r.EvoSortedProjectileViews()[1].PrefabName, "Ten");
  EXPECT_EQ(r.EvoSortedProjectileViews()[2].PrefabName, "Twenty");
  // The pick is the last look whose years are not above the given ones: 19 is past 10 but short of
  // 20, so index 1. Years below the first look, such as -5, still give 0.
  const std::pair<int, int> cases[] = {{-5, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}};
  for (auto [years, index] : cases) EXPECT_EQ(r.GetProjectileViewIndex(years), index) << years;
}

TEST_F(GameResourcesTest, EqualYearsKeepTheirAuthoredOrderAndTheLastWins) {
  GameResources& r = Use({Look("A", 0), Look("B", 0), Look("Five", 5)});
  EXPECT_EQ(r.EvoSortedProjectileViews()[0].PrefabName, "A");
  // A and B both apply from 0, and the later one in the sorted list is picked, hence index 1.
  EXPECT_EQ(r.GetProjectileViewIndex(0), 1);
  EXPECT_EQ(r.GetProjectileViewIndex(5), 2);
}

TEST_F(GameResourcesTest, AnIndexOutsideTheLooksLogsAndGivesTheFirstLook) {
  GameResources& r = Use({Look("Zero", 0), Look("Ten", 10)});
  for (int bad : {2, -1}) {
    host::LogCapture log;
    const auto* look = r.GetProjectileViewByPrefabIndex(bad);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->PrefabName, "Zero");
    EXPECT_TRUE(Logged(log, "Invalid prefabIndex:" + std::to_string(bad)));
  }
  EXPECT_EQ(r.GetProjectileViewByPrefabIndex(1)->PrefabName, "Ten");
}

TEST_F(GameResourcesTest, NoLooksAtAllGivesNoneInsteadOfACrash) {
  // A name without a registered template adds no look, so the list stays empty. The index lookup
  // still answers 0, and only the null look tells a caller that nothing is there.
  GameResources& r = Use({"NoSuchPrefab"});
  host::LogCapture log;
  EXPECT_EQ(r.GetProjectileViewIndex(1900), 0);
  EXPECT_EQ(r.GetProjectileViewByPrefabIndex(0), nullptr);
  EXPECT_TRUE(Logged(log, "Invalid prefabIndex:0"));
}

TEST_F(GameResourcesTest, MaterialsByNameWithDuplicateAndEmptyEntriesLogged) {
  auto road = std::make_shared<host::Material>();
  auto other = std::make_shared<host::Material>();
  host::LogCapture log;
  // The first "Road" is kept and the second dropped. An entry with a null material reads the same
  // as an unknown name.
  GameResources& r = Use({}, {{"Road", road}, {"Road", other}, {"Hole", nullptr}});
  EXPECT_EQ(r.GetMaterial("Road"), road);
  EXPECT_EQ(r.GetMaterial("Hole"), nullptr);
  EXPECT_EQ(r.GetMaterial(""), nullptr);
  EXPECT_EQ(r.GetMaterial("Unknown"), nullptr);
  EXPECT_TRUE(Logged(log, "Duplicate MaterialResource:Road"));
  EXPECT_TRUE(Logged(log, "Material is empty MaterialResource:Hole"));
}

TEST_F(GameResourcesTest, TheResourceIsReadByNameAndABrokenOneGivesEmptyResources) {
  Look("Zero", 0);
  host::Resources::OverrideText("GameResources", R"({"ProjectilePrefab": "P", "ProjectileViewPrefabs": ["Zero"],
      "Materials": [{"Name": "Road", "Material": {"Color": [0.5, 0.25, 1, 1]}}]})");
  GameResources& r = GameResources::Instance();
  ASSERT_EQ(r.EvoSortedProjectileViews().size(), 1u);
  ASSERT_NE(r.GetMaterial("Road"), nullptr);
  EXPECT_FLOAT_EQ(r.GetMaterial("Road")->color.g, 0.25f);

  // Without this, Instance() would hand back the resources already parsed above and the broken
  // text would never be read.
  GameResources::SetInstance(nullptr);
  host::Resources::OverrideText("GameResources", "{ not json");
  host::LogCapture log;
  EXPECT_TRUE(GameResources::Instance().EvoSortedProjectileViews().empty());
  EXPECT_FALSE(log.Entries().empty());
}

TEST_F(GameResourcesTest, TheShippedResourcesHoldFourLooksInEvolutionOrder) {
  // The game's own data, with the templates the game registers.
  Halvorn::GameResources::SetInstance(nullptr);
  Halvorn::RegisterProjectileTemplates();
  GameResources& r = GameResources::Instance();
  ASSERT_EQ(r.EvoSortedProjectileViews().size(), 4u);
  const Halvorn::ProjectileType kinds[] = {Halvorn::ProjectileType::Coin, Halvorn::ProjectileType::Banknote,
                                           Halvorn::ProjectileType::Card, Halvorn::ProjectileType::CyptoCoin};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.EvoSortedProjectileViews()[i].ProjectileType, kinds[i]);
  // Index 0 here also means that the second look must start later than 1830.
  EXPECT_EQ(r.GetProjectileViewIndex(1830), 0) << "a run starts with coins";
  EXPECT_NE(r.ProjectileModelPrefab(), nullptr);
  EXPECT_NE(r.GetMaterial("Road"), nullptr);
}

}  // namespace
