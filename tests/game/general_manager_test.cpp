// Level numbers to pack indices, level changes, money and saving on pause and quit.
#include <climits>
#include <cstdint>

#include "game/frame/general_manager.h"
#include "host/preferences.h"
#include "host/scene.h"
#include "spine_fixture.h"

using Halvorn::GeneralManager;
using Halvorn::Registry;
using spine_test::Calls;
using spine_test::SpineTest;

// Numbers inside the pack map to number - 1. Beyond it the index is count - 5 + (number - 1) mod
// 5: with 32 levels, number 33 gives 27 + 32 mod 5 = 29, so the repeat need not start at the first
// of the last five. Zero and negative numbers also give number - 1, and INT_MIN stays as it is
// because subtracting would overflow.
TEST(LevelIndex, MapsNumbersIntoThePackAndRepeatsItsLastLevels) {
  const int numbers[] = {0, -1, 31, 32, 33, 34, 35, 36, 37, INT_MAX, INT_MIN};
  struct Row {
    int count;
    // Holds one result per entry of numbers, in the same order.
    int expected[std::size(numbers)];
  } rows[] = {
      {30, {-1, -2, 25, 26, 27, 28, 29, 25, 26, 26, INT_MIN}},
      {32, {-1, -2, 30, 31, 29, 30, 31, 27, 28, 28, INT_MIN}},
      // Fewer than five levels: all of them repeat, in the cycle of (number - 1) mod count.
      {3, {-1, -2, 0, 1, 2, 0, 1, 2, 0, 0, INT_MIN}},
      {1, {-1, -2, 0, 0, 0, 0, 0, 0, 0, 0, INT_MIN}},
      // An empty pack: every index lies outside it.
      {0, {-1, -2, 30, 31, 32, 33, 34, 35, 36, INT_MAX - 1, INT_MIN}},
  };
  for (const auto& r : rows)
    for (std::size_t i = 0; i < std::size(numbers); ++i)
      EXPECT_EQ(GeneralManager::GetLevelIndex(numbers[i], r.count), r.expected[i])
          << "count " << r.count << ", number " << numbers[i];
  // The documented three-level examples past the pack: 4..8 now give 0, 1, 2, 0, 1, never negative.
  for (int n = 4; n <= 8; ++n) EXPECT_EQ(GeneralManager::GetLevelIndex(n, 3), (n - 1) % 3);
}

// The level steps, the fake camera and the subscriber all write to one call list, so a single
// comparison checks the order between them.
TEST_F(SpineTest, GoToLevelLoadsTheMappedIndexAndStoresTheNumber) {
  levels->count = 30;
  GeneralManager* gm = GeneralManager::Instance();
  int loaded = 0;
  auto sub = gm->LevelLoaded.Subscribe([&] {
    ++loaded;
    Calls().push_back("LevelLoaded");
  });
  host::GameObject::Create("Cameras")->AddComponent<spine_test::FakeCameras>();

  gm->GoToLevel(31);
  // The old level goes before the new one is loaded, the camera cuts once the new level is there,
  // and subscribers hear of it last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload", "load 25", "cut main 0", "LevelLoaded"}));
  EXPECT_EQ(gm->CurrentLevelIndex(), 25);
  // The number stays 31 although the index wraps to 25, so progress is not lost when levels
  // repeat.
  EXPECT_EQ(gm->GetCurrentLevelNo(), 31);
  EXPECT_EQ(gm->GetCurrentLevelIndex(), 25);
  EXPECT_TRUE(gm->IsInExtensionLevels());
  EXPECT_EQ(loaded, 1);
  // Stored, not saved.
  Restart();
  // Restart drops whatever was not saved, so the number falls back to its default of 1.
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
}

TEST_F(SpineTest, GoToLevelRefusesNumbersOutsideThePack) {
  struct Case {
    int count;
    int number;
  } cases[] = {{30, 0}, {30, -1}, {30, INT_MIN}, {0, 1}, {0, INT_MAX}};
  GeneralManager* gm = GeneralManager::Instance();
  int loaded = 0;
  auto sub = gm->LevelLoaded.Subscribe([&] { ++loaded; });
  host::GameObject::Create("Cameras")->AddComponent<spine_test::FakeCameras>();
  levels->count = 30;
  // Sets a known state, index 1 and number 2, so that a refused call can be seen to leave both
  // alone.
  gm->GoToLevel(2);
  Calls().clear();
  loaded = 0;
  for (const auto& c : cases) {
    levels->count = c.count;
    gm->GoToLevel(c.number);
    // The refusal has to come before the unload, or the player would be left without a level.
    EXPECT_TRUE(Calls().empty()) << c.count << " " << c.number;
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(gm->CurrentLevelIndex(), 1);
    EXPECT_EQ(Registry::CurrentLevelNo(), 2);
  }
}

// Number 4 maps to index 3, the empty entry. No load is logged and there is no level data
// afterwards, yet the index moves on and subscribers are told once.
TEST_F(SpineTest, GoToLevelOfAnEmptyEntryStillUnloadsCutsAndAnnounces) {
  levels->count = 5;
  levels->emptyEntries = {3};
  host::GameObject::Create("Cameras")->AddComponent<spine_test::FakeCameras>();
  GeneralManager* gm = GeneralManager::Instance();
  int loaded = 0;
  auto sub = gm->LevelLoaded.Subscribe([&] { ++loaded; });
  gm->GoToLevel(4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload", "cut main 0"}));
  EXPECT_FALSE(gm->HasCurrentLevelData());
  EXPECT_EQ(gm->CurrentLevelIndex(), 3);
  EXPECT_EQ(loaded, 1);
}

// No camera object is created here, so the cut is simply skipped and the load goes ahead.
TEST_F(SpineTest, GoToLevelWithoutACameraManagerStillLoads) {
  levels->count = 2;
  GeneralManager::Instance()->GoToLevel(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload", "load 1"}));
}

TEST_F(SpineTest, GeneralManagerIsOneObjectKeptAcrossScenes) {
  GeneralManager* gm = GeneralManager::Instance();
  EXPECT_EQ(GeneralManager::Instance(), gm);
  EXPECT_EQ(gm->GetGameObject().Name(), "GeneralManager");
  host::SceneManager::Register("Other", [] {});
  host::SceneManager::LoadScene("Other");
  // The same pointer after the scene change shows that the object was carried over and not built
  // again.
  EXPECT_EQ(GeneralManager::TryInstance(), gm);
}

TEST_F(SpineTest, GeneralManagerTakesTheStoredBalanceWithoutSaving) {
  // Written before the first use of the manager, which takes its balance from the store.
  host::PreferenceStore::Instance().SetString("MoneyKey", "77");
  GeneralManager* gm = GeneralManager::Instance();
  EXPECT_EQ(gm->Money(), 77);
  Restart();
  // The 77 was never saved, so it is gone after the restart. Had the manager saved while reading
  // it, 77 would still be there.
  EXPECT_EQ(Registry::Money(), 0);
}

TEST_F(SpineTest, MoneyDiffRefusesANegativeOrUnrepresentableBalance) {
  GeneralManager* gm = GeneralManager::Instance();
  int events = 0;
  auto sub = gm->OnMoneyUpdated.Subscribe([&] { ++events; });

  gm->UpdateMoney(99, false);
  // UpdateMoney raises the event itself, so the counter is cleared to count only what the
  // difference call does.
  events = 0;
  gm->UpdateMoneyDiff(-100, true);
  EXPECT_EQ(gm->Money(), 99);
  EXPECT_EQ(events, 0);

  gm->UpdateMoney(100, false);
  events = 0;
  // A result of exactly zero is allowed; the call above failed because 99 - 100 is below it.
  gm->UpdateMoneyDiff(-100, true);
  EXPECT_EQ(gm->Money(), 0);
  EXPECT_EQ(events, 1);
  Restart();
  EXPECT_EQ(Registry::Money(), 0);
  // A missing key also reads as 0, so only the key's presence proves that the zero balance was
  // saved.
  EXPECT_TRUE(Registry::HasKey("MoneyKey"));

  struct Case {
    std::int64_t balance, diff, result;
    int events;
  } cases[] = {
      {INT64_MAX - 1, 1, INT64_MAX, 1},
      {INT64_MAX, 1, INT64_MAX, 0},         // would wrap: refused
      {INT64_MAX, INT64_MAX, INT64_MAX, 0}, // would wrap: refused
      {5, INT64_MIN, 5, 0},                 // negative: refused
      {0, 0, 0, 1},                         // no change still raises the event
  };
  // A refused difference must keep the balance and stay silent, while an accepted one raises
  // exactly one event, even when it changes nothing.
  for (const auto& c : cases) {
    gm->UpdateMoney(c.balance, false);
    events = 0;
    gm->UpdateMoneyDiff(c.diff, false);
    EXPECT_EQ(gm->Money(), c.result) << c.balance << " + " << c.diff;
    EXPECT_EQ(events, c.events) << c.balance << " + " << c.diff;
  }
}

TEST_F(SpineTest, UpdateMoneyAlwaysAnnouncesAndSavesOnlyWhenAsked) {
  GeneralManager* gm = GeneralManager::Instance();
  int events = 0;
  auto sub = gm->OnMoneyUpdated.Subscribe([&] { ++events; });
  // Setting the balance it already has still raises the event, and without the save flag no key is
  // written.
  gm->UpdateMoney(gm->Money(), false);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Registry::HasKey("MoneyKey"));
  gm->UpdateMoney(500, true);
  EXPECT_EQ(events, 2);
  Restart();
  EXPECT_EQ(Registry::Money(), 500);
}

// The balance is changed before each of the three transitions and read back after a restart, so
// each one must do its own saving.
TEST_F(SpineTest, PauseResumeAndQuitSaveTheBalance) {
  GeneralManager* gm = GeneralManager::Instance();
  levels->count = 10;
  gm->GoToLevel(6);
  gm->UpdateMoney(40, false);
  int events = 0;
  auto sub = gm->OnMoneyUpdated.Subscribe([&] { ++events; });

  runtime->SetApplicationPaused(true);
  Restart();
  EXPECT_EQ(Registry::Money(), 40);
  // Pausing saves the level number as well, which GoToLevel had only stored.
  EXPECT_EQ(Registry::CurrentLevelNo(), 6);

  gm->UpdateMoney(41, false);
  runtime->SetApplicationPaused(false);
  Restart();
  EXPECT_EQ(Registry::Money(), 41);

  gm->UpdateMoney(42, false);
  runtime->Quit();
  Restart();
  EXPECT_EQ(Registry::Money(), 42);
  // Two events come from setting 41 and 42. The other three come from pause, resume and quit, each
  // of which announces the balance as it saves it.
  EXPECT_EQ(events, 5);
}
