/*
 * Drives the runner through fixed steps and frames and checks its speed, shots, steering, death,
 * evolution days and held look. A test spawns it from the registered template and reports the
 * level as ready by hand; the start values are taken from Config at that moment, so remote
 * settings have to be in place before the spawn. Steps of 0.02 s move the runner and fire its
 * shots, while frames bring in swipes and remove replaced looks. Most tests use a bare scene, and
 * the last one builds the whole game scene to tie the runner to the game state.
 */
#include "game/gameplay/player_character.h"

#include "game/content/player_template.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/observables_hub.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/swipe_input.h"
#include "game/levels/level.h"
#include "host/camera.h"
#include "host/font.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "host/text.h"
#include "host/text_mesh.h"
#include "host/time.h"
#include "projectile_fixture.h"
#include "spine_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Halvorn::PlayerCharacter;

namespace {

// Reads the static swipe input once a frame for tests that add it to their scene; without one,
// queued swipes would not reach the runner.
class Poller final : public host::Component {
 public:
  void Update() override { Halvorn::SwipeInput::Update(); }
};

class PlayerTest : public projectile_test::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    Halvorn::SwipeInput::ResetForTests();
    Halvorn::Config::ResetInstance();
    // The fixture writes no such file, so tests that set nothing run on the built-in values, such
    // as a fire rate of 2.
    host::RemoteConfig::Start(TempDir() / "none.json");
    Halvorn::RegisterPlayerTemplate();
  }
  void TearDown() override {
    // Swipe input and config are static and outlive a test, so they are reset here as well as in
    // SetUp.
    Halvorn::SwipeInput::ResetForTests();
    Halvorn::Config::ResetInstance();
    host::RemoteConfig::Stop();
    ProjectileTest::TearDown();
  }
  // Remote game settings, read at once.
  void GameSettings(const std::string& json) {
    // The settings are JSON text stored as a string inside another JSON object, so they get parsed
    // a second time when the config reads them.
    host::RemoteConfig::SetValues(host::Json{{"v1.0_gameSettings", json}});
    Halvorn::Config::Instance().ReadConfigValues();
  }
  // The runner from its template, told that its level is ready.
  PlayerCharacter* Spawn() {
    host::GameObject* root = host::Instantiate(*host::Prefabs::Find(Halvorn::kPlayerId));
    player = root->GetComponent<PlayerCharacter>();
    levelObject = root->GetComponent<Halvorn::LevelObject>();
    level = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
    // Until this call the runner has no start values. The level itself is empty and serves only as
    // the argument here and in the unload call.
    player->LevelObjectsReady(*level, *levelObject);
    return player;
  }
  // Counts the projectiles in the scene now, not the shots fired so far, which is why the timing
  // test follows LastShootTime instead.
  int Shots() const { return static_cast<int>(host::FindObjectsOfType<Halvorn::Projectile>().size()); }
  std::string HeadText() const { return player->EvoYearsText->text; }
  host::Animator& Animator() const { return *player->m_MoneyAnimator; }
  Halvorn::ProjectileView* Held() const {
    // Null while nothing is held, so tests check the pointer before they read the type.
    return player->CoinParent->GetGameObject().GetComponentInChildren<Halvorn::ProjectileView>();
  }

  PlayerCharacter* player = nullptr;
  Halvorn::LevelObject* levelObject = nullptr;
  Halvorn::Level* level = nullptr;
};

TEST_F(PlayerTest, LevelReadyTakesTheStartValuesAndPublishesThem) {
  GameSettings(R"({"StartFireRate": 3, "StartProjectileRange": 12, "ProjectileSpeed": 20})");
  Spawn();
  EXPECT_FLOAT_EQ(player->FireRate(), 3.f);
  EXPECT_FLOAT_EQ(player->ProjectileRange, 12.f);
  EXPECT_FLOAT_EQ(player->ProjectileSpeed, 20.f);
  // No start year is set above, so the built-in 1830 applies, which is also the floor.
  EXPECT_FLOAT_EQ(player->EvoDays(), 1830.f * 365.f);
  EXPECT_FLOAT_EQ(Halvorn::ObservablesHub::Instance().PlayerFireRate().Value(), 3.f);
  EXPECT_FLOAT_EQ(Halvorn::ObservablesHub::Instance().EvoDays().Value(), 1830.f * 365.f);
  EXPECT_EQ(HeadText(), "1830");
}

TEST_F(PlayerTest, AtFireRateTwoShotsComeOnlyAfterMoreThanHalfASecond) {
  Spawn();
  ASSERT_FLOAT_EQ(player->FireRate(), 2.f);
  std::vector<double> shotTimes;
  // Starting from the current value keeps the initial LastShootTime from being counted as a shot.
  double last = player->LastShootTime;
  // 120 steps are 2.4 s, room for shots at 0.52, 1.04, 1.56 and 2.08 s.
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    if (player->LastShootTime != last) {
      last = player->LastShootTime;
      shotTimes.push_back(last);
    }
  }
  ASSERT_GE(shotTimes.size(), 3u);
  // With 0.02 s steps: 0.5 s is not more than 0.5 s, so every shot comes one step later.
  EXPECT_NEAR(shotTimes[0], 0.52, 1e-6) << "never at exactly 0.5 s";
  for (std::size_t i = 1; i < shotTimes.size(); ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.52, 1e-6);
  // Each shot flies along +z from the spawn point, tipped up by 30 degrees.
  auto shots = host::FindObjectsOfType<Halvorn::Projectile>();
  ASSERT_FALSE(shots.empty());
  // The tilt is for the look only: the forward direction points up by sin 30 = 0.5, while the
  // velocity along z keeps the full projectile speed.
  EXPECT_FLOAT_EQ(shots[0]->Velocity().z, player->ProjectileSpeed);
  EXPECT_NEAR(shots[0]->GetTransform().Forward().y, std::sin(glm::radians(30.f)), 1e-4f);
}

TEST_F(PlayerTest, AFireRateNotAboveZeroFiresNothing) {
  Spawn();
  // The interval is 1 / rate, so -2 would give -0.5 s and fire on every step. NaN fails every
  // comparison, so the check has to ask whether the rate is above zero; asking whether it is zero
  // or less would let NaN through.
  for (float rate : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN()}) {
    player->SetFireRate(rate);
    Steps(100);
    EXPECT_EQ(Shots(), 0) << rate;
  }
}

TEST_F(PlayerTest, SteeringStaysWithinOneAndPlacesTheRunnerWithinTheHalfWidth) {
  Spawn();
  host::GameObject::Create("Poller")->AddComponent<Poller>();
  // One inch to the right at 60 frames per second moves the target by 0.66.
  platform->QueueSwipeInches({270, 480}, {1.f, 0.f}, 4);
  Frames(6);
  EXPECT_NEAR(player->HorizontalTarget(), 0.66f, 1e-4f);
  // Five inches would add 3.3 to the 0.66 already there, but the target stops at 1. The overshoot
  // is not kept, or the swipe back would have to use it up first.
  platform->QueueSwipeInches({270, 480}, {5.f, 0.f}, 4);
  Frames(6);
  EXPECT_FLOAT_EQ(player->HorizontalTarget(), 1.f);
  // Swipes change only the target; x follows in the next step as target times half width.
  Steps(1);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, PlayerCharacter::kHalfWidth);
  // The upward part of the swipe has no effect on the steering.
  platform->QueueSwipeInches({270, 480}, {-20.f, 3.f}, 4);
  Frames(6);
  EXPECT_FLOAT_EQ(player->HorizontalTarget(), -1.f);
  Steps(1);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, -PlayerCharacter::kHalfWidth);
  // After the level unloads, swipes no longer reach it.
  player->LevelObjectsAboutUnload(*level, *levelObject);
  EXPECT_FLOAT_EQ(player->HorizontalTarget(), 0.f);
  platform->QueueSwipeInches({270, 480}, {1.f, 0.f}, 4);
  Frames(6);
  EXPECT_FLOAT_EQ(player->HorizontalTarget(), 0.f);
}

TEST_F(PlayerTest, AKnockBackRunsItBackwardsForAWhileThenForwardAgain) {
  Spawn();
  Steps(5);
  player->DynamicSpeedMultiplier = -2.f;
  const float z0 = player->GetTransform().Position().z;
  Steps(1);
  // Each step closes 2 % of the gap to 1: -2 + 3 * 0.02 = -1.94, then -1.94 + 2.94 * 0.02 =
  // -1.8812. The sign turns after about 55 steps, or 1.1 s, and until then the runner moves
  // backwards.
  EXPECT_NEAR(player->DynamicSpeedMultiplier, -1.94f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(player->DynamicSpeedMultiplier, -1.8812f, 1e-5f);
  const float zBack = player->GetTransform().Position().z;
  EXPECT_LT(zBack, z0);
  Steps(200);
  // After 202 steps the gap of 3 has shrunk to about 0.05, so the multiplier is near 0.95.
  EXPECT_GT(player->DynamicSpeedMultiplier, 0.9f);
  const float z1 = player->GetTransform().Position().z;
  Steps(10);
  EXPECT_GT(player->GetTransform().Position().z, z1);
}

TEST_F(PlayerTest, DeadItStopsShootingAndItsMultiplierSettlesAtZero) {
  Spawn();
  player->DynamicSpeedMultiplier = -2.f;
  host::LogCapture log;
  player->Die();
  // The second call must have no effect; the number of "GameOver" entries in the log shows whether
  // it had one.
  player->Die();
  int gameOvers = 0;
  for (const auto& e : log.Entries()) gameOvers += e.text == "GameOver" ? 1 : 0;
  EXPECT_EQ(gameOvers, 1);
  Steps(300);
  // Compared exactly, not nearly: closing 2 % of the gap per step would still leave about -0.005
  // after 300 steps, and the runner would go on creeping.
  EXPECT_EQ(player->DynamicSpeedMultiplier, 0.f);
  EXPECT_EQ(Shots(), 0);
  const float z = player->GetTransform().Position().z;
  Steps(10);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, z);
  // The unload brings it back to life.
  player->LevelObjectsAboutUnload(*level, *levelObject);
  EXPECT_FALSE(player->IsDead());
  EXPECT_FLOAT_EQ(player->DynamicSpeedMultiplier, 1.f);
}

TEST_F(PlayerTest, EvolutionDaysHaveAFloorAndTheHeadShowsWholeYears) {
  Spawn();
  const float floor = 1830.f * 365.f;  // 667,950 days
  struct Case {
    float days;
    float stored;
    const char* text;
  };
  // Years are cut, not rounded: 364 days above the floor still read 1830, and 365 make 1831. NaN
  // is below nothing, so a plain less-than test would store it; it has to end at the floor.
  const Case cases[] = {{0.f, floor, "1830"},
                        {floor - 1.f, floor, "1830"},
                        {std::numeric_limits<float>::quiet_NaN(), floor, "1830"},
                        {floor + 364.f, floor + 364.f, "1830"},
                        {floor + 365.f, floor + 365.f, "1831"}};
  for (const Case& c : cases) {
    int notified = 0;
    // The subscription ends with each pass of the loop, so every case counts its own
    // notifications. One is due even when the stored days do not change, as in the first three
    // cases.
    auto sub = Halvorn::ObservablesHub::Instance().EvoDays().ValueChanged.Subscribe([&](float) { ++notified; });
    player->SetEvoDays(c.days);
    EXPECT_FLOAT_EQ(player->EvoDays(), c.stored) << c.days;
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(HeadText(), c.text) << c.days;
  }
  // The last case left 668,315 days, which is 1831 years of 365 days or about 22,277 months of 30
  // days.
  EXPECT_NEAR(player->EvoYears(), 1831.f, 1e-3f);
  EXPECT_NEAR(player->EvoMonths(), (floor + 365.f) / 30.f, 1e-1f);
}

// The year's dark edge, drawn in the label's own mesh: for every digit of the year as it
// changes, eight dark copies of the digit, all before the digits themselves (a draw keeps its
// triangles' order, so the digits blend over them), lying evenly around the digit in the
// label's plane, the same from any camera.
TEST_F(PlayerTest, TheHeadTextsDarkEdgeFollowsTheYearAndLiesBehindItAroundIt) {
  Spawn();
  host::TextMesh* label = player->EvoYearsText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_LT(std::max({label->outlineColor.r, label->outlineColor.g, label->outlineColor.b}), 0.2f) << "dark";
  EXPECT_GT(label->outlineColor.a, 0.5f);
  EXPECT_TRUE(label->GetTransform().Children().empty()) << "no copies of the label beside it";
  const std::shared_ptr<host::Font> font = host::Font::Default();
  ASSERT_TRUE(font);
  const float unit = label->characterSize * 0.1f;  // world units per font pixel
  std::vector<host::TextMeshQuad> quads;
  for (const char* year : {"1831", "1832"}) {
    // The runner starts at 1830, so adding a year twice gives the two texts. The second pass shows
    // that the edge is rebuilt with the digits and not kept from the first.
    player->SetEvoDays(player->EvoDays() + 365.f);
    Frames(1);
    ASSERT_EQ(label->text, year);
    host::BuildTextMeshQuads(*label, *font, quads);
    constexpr std::size_t kDigits = 4, kCopies = host::kOutlineCopies;
    // 4 digits with 8 copies each and the digit itself make 36 quads. The first 32 are the edge,
    // with the copies of digit d from d * 8 on, and the digits follow at 32 to 35.
    ASSERT_EQ(quads.size(), kDigits * (kCopies + 1)) << year;
    for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].outline, i < kDigits * kCopies) << "the edge first";
    auto centre = [](const host::TextMeshQuad& q) { return (q.min + q.max) * 0.5f; };
    for (std::size_t d = 0; d < kDigits; ++d) {
      const host::TextMeshQuad& digit = quads[kDigits * kCopies + d];
      EXPECT_EQ(digit.uvMin, font->GetGlyph(static_cast<char32_t>(year[d])).uvMin) << year << " digit " << d;
      // Copies spread evenly around the digit cancel out, so their average centre falls on the
      // digit's own. A shadow shifted to one side would pass the distance check but not this one.
      host::Vector2 mean(0.f);
      for (std::size_t c = 0; c < kCopies; ++c) {
        const host::TextMeshQuad& copy = quads[d * kCopies + c];
        EXPECT_EQ(copy.uvMin, digit.uvMin) << "the copy shows the same digit";
        EXPECT_EQ(copy.uvMax, digit.uvMax);
        const float off = glm::length(centre(copy) - centre(digit)) / unit;
        EXPECT_NEAR(off, label->outlineWidth, 0.01f) << "each copy stands out of the digit by the edge's width";
        mean += centre(copy) / static_cast<float>(kCopies);
      }
      EXPECT_LT(glm::length(mean - centre(digit)) / unit, 0.01f) << "the edge is as wide on every side";
    }
  }
  // With a width of 0 the copies would lie exactly on the digits and the checks above would still
  // pass.
  EXPECT_GT(label->outlineWidth, 1.f);
}

TEST_F(PlayerTest, HugeStartYearsAndDaysStayDefined) {
  GameSettings(R"({"StartEvoYears": 2147483647})");
  Spawn();
  EXPECT_FLOAT_EQ(player->EvoDays(), 2147483647.f * 365.f);
  // As a float the year becomes 2147483648, one more than an int can hold. Converting an
  // out-of-range float to int is undefined in C++, so the years have to be limited before the
  // conversion, and the head shows the largest int.
  EXPECT_EQ(HeadText(), std::to_string(2147483647));
  EXPECT_EQ(PlayerCharacter::WholeYears(std::numeric_limits<float>::max()), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerCharacter::WholeYears(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
  Steps(3);  // display and shots with that many years
}

TEST_F(PlayerTest, WithoutAHeadTextTheDaysAreStillStoredAndPublished) {
  Spawn();
  // The missing label is reported in the log and must not end SetEvoDays early, since hub
  // listeners still need the new days.
  player->EvoYearsText = nullptr;
  host::LogCapture log;
  player->SetEvoDays(1900.f * 365.f);
  EXPECT_FLOAT_EQ(Halvorn::ObservablesHub::Instance().EvoDays().Value(), 1900.f * 365.f);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().text, "EvoYearsText is null");
}

TEST_F(PlayerTest, TheHeldLookSwitchesAtEachThresholdWithTheEvolveTrigger) {
  Spawn();
  Steps(1);
  ASSERT_NE(Held(), nullptr);
  EXPECT_EQ(Held()->ProjectileType, Halvorn::ProjectileType::Coin);
  EXPECT_EQ(Animator().TriggerCount(PlayerCharacter::CoinEvolve), 0) << "the first look comes without the trigger";
  struct Step {
    int years;
    Halvorn::ProjectileType type;
    int triggers;
  };
  // The trigger counts add up over the whole table. The first row is one year short of the
  // banknote threshold and keeps the coin, so a look begins exactly at its threshold year.
  const Step steps[] = {{Halvorn::kBanknoteYears - 1, Halvorn::ProjectileType::Coin, 0},
                        {Halvorn::kBanknoteYears, Halvorn::ProjectileType::Banknote, 1},
                        {Halvorn::kCardYears, Halvorn::ProjectileType::Card, 2},
                        {Halvorn::kCyptoCoinYears, Halvorn::ProjectileType::CyptoCoin, 3},
                        {Halvorn::kCardYears, Halvorn::ProjectileType::Card, 4}};  // back down: evolves too
  for (const Step& s : steps) {
    player->SetEvoDays(static_cast<float>(s.years) * 365.f);
    Steps(1);
    Frames(1);  // the old look leaves at the end of the frame
    auto looks = player->CoinParent->GetGameObject().GetComponentsInChildren<Halvorn::ProjectileView>();
    ASSERT_EQ(looks.size(), 1u) << s.years;
    EXPECT_EQ(looks[0]->ProjectileType, s.type) << s.years;
    EXPECT_EQ(Animator().TriggerCount(PlayerCharacter::CoinEvolve), s.triggers) << s.years;
  }
  // Shots take the look of the years too.
  player->LastShootTime = -10.0;
  Steps(1);
  auto shots = host::FindObjectsOfType<Halvorn::Projectile>();
  ASSERT_FALSE(shots.empty());
  // Looks are numbered from 0, so the card, third in the list, has index 2.
  EXPECT_EQ(shots.back()->ProjectilePrefabIndex(), 2);
  EXPECT_EQ(shots.back()->ProjectileView()->ProjectileType, Halvorn::ProjectileType::Card);
}

TEST_F(PlayerTest, AFirstLookAboveTheFirstComesWithTheTrigger) {
  GameSettings(R"({"StartEvoYears": 1845})");
  Spawn();
  Steps(1);
  ASSERT_NE(Held(), nullptr);
  EXPECT_EQ(Held()->ProjectileType, Halvorn::ProjectileType::Card);
  // Going straight to the card triggers once, not once for each look passed. Only a first look
  // that is also the lowest one appears without the trigger.
  EXPECT_EQ(Animator().TriggerCount(PlayerCharacter::CoinEvolve), 1);
}

TEST_F(PlayerTest, WithoutLooksTheRunnerRunsAndFiresNothing) {
  UseLooks({});
  Spawn();
  const float z = player->GetTransform().Position().z;
  // 1.2 s would be time for two shots at the built-in rate, so it is the empty list of looks that
  // holds them back.
  Steps(60);
  EXPECT_EQ(Shots(), 0);
  EXPECT_GT(player->GetTransform().Position().z, z);
}

// With the game manager: the runner moves only while Playing, and dying twice in one step
// passes the level once.
class PlayerWithGameTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    Halvorn::Config::ResetInstance();
    Halvorn::RegisterProjectileTemplates();
    Halvorn::RegisterPlayerTemplate();
    // One look is enough for the runner to fire. The instance is static, so TearDown has to drop
    // it again before the next test.
    Halvorn::GameResources::SetInstance(std::make_unique<Halvorn::GameResources>(
        std::vector<Halvorn::MaterialResource>{}, std::vector<std::string>{Halvorn::kCoinLookPrefab},
        Halvorn::kProjectilePrefab));
  }
  void TearDown() override {
    Halvorn::GameResources::SetInstance(nullptr);
    Halvorn::Config::ResetInstance();
    SpineTest::TearDown();
  }
};

TEST_F(PlayerWithGameTest, ItRunsOnlyWhilePlayingAndDyingTwiceMovesTheGameOnOnce) {
  {
    // The scope covers the building of the scene only and has to end before the first frame runs.
    host::Runtime::ConstructionScope scope;
    Halvorn::BuildGameScene();
  }
  Frames(1);
  Halvorn::GameManager* gm = Halvorn::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  host::GameObject* root = host::Instantiate(*host::Prefabs::Find(Halvorn::kPlayerId));
  auto* player = root->GetComponent<PlayerCharacter>();
  auto* level = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
  // The runner is ready from here on, so when it stands still below the cause is the game state
  // and not a missing start.
  player->LevelObjectsReady(*level, *root->GetComponent<Halvorn::LevelObject>());
  Steps(60);
  EXPECT_FLOAT_EQ(root->GetTransform().Position().z, 0.f) << "still in the main menu";
  EXPECT_TRUE(host::FindObjectsOfType<Halvorn::Projectile>().empty());
  gm->ProgressGame();
  ASSERT_EQ(gm->GameState(), Halvorn::GameState::Playing);
  Steps(60);
  EXPECT_GT(root->GetTransform().Position().z, 0.f);
  EXPECT_FALSE(host::FindObjectsOfType<Halvorn::Projectile>().empty());
  player->Die();
  // If the second call got through, it would move the game on again, past LevelPassed.
  player->Die();  // a second deadly contact in the same step
  EXPECT_EQ(gm->GameState(), Halvorn::GameState::LevelPassed);
}

}  // namespace
