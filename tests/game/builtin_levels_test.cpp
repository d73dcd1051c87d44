// The built-in level pack as content and as play. As content: readable whole, every level shaped
// as the game expects (road, runner, level end at the finish line), mechanics introduced one at a
// time and all of them met again in the five levels that repeat. As play, headless through the
// real start-up: a test player that steers wins every level without being trapped by an
// obstacle, takes the better gate of every row, unlocks the multi-gates and ends better off than
// a run straight down the middle of the same level, which reaches every end without sending an
// empty collector.
#include "../e2e/real_game_fixture.h"
#include "auto_player.h"
#include "game/content/collector_templates.h"
#include "game/content/gameplay_templates.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/observables_hub.h"
#include "game/frame/settings.h"
#include "game/gameplay/evo_multi_gate.h"
#include "game/gameplay/gate.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile_collector.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_pack.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/time.h"
#include "support/host_fixture.h"
#include "support/steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Halvorn;

namespace {

// One play test per level of the pack (the content test checks the count).
constexpr int kBuiltInLevelCount = 22;
// The level end's rows reach this far past the finish line.
constexpr float kLevelEndLength = 146.f;

float Member(const LevelObjectData& o, const char* component, const char* member, float fallback) {
  const LevelObjectComponentData* c = o.GetComponentByType(component);
  if (!c || !c->D.is_object() || !c->D.contains(member)) return fallback;
  return c->D.at(member).get<float>();
}

LevelPack ReadBuiltInPack() {
  const auto text = host::Resources::LoadText("LevelRepository");
  EXPECT_TRUE(text);
  if (!text) return {};
  LevelPackReadResult read = ReadLevelPack(*text);
  EXPECT_EQ(read.status, LevelPackReadResult::Status::Parsed) << read.error;
  EXPECT_TRUE(read.skipped.empty());
  return std::move(read.pack);
}

// What a level asks of the player: its object kinds, gate kinds, barricades, band signs, road.
std::set<std::string> Mechanics(const LevelData& level) {
  std::set<std::string> m;
  for (const LevelObjectData& o : level.Objects) {
    if (!o.T) continue;
    const std::string& t = *o.T;
    if (t == "SinRoad") m.insert("sine road");
    if (t == "AxeObstacle" || t == "SlidingObstacle" || t == "SpinnerObstacle" || t == "Conveyor" ||
        t == "ProjectileCollector" || t == "EvoMultiGate")
      m.insert(t);
    if (t == "Band") m.insert(Member(o, "BandData", "SpeedEffect", 0.f) >= 0.f ? "fast band" : "slow band");
    if (t == "Gate") {
      m.insert("gate " + std::to_string(static_cast<int>(Member(o, "GateData", "GateType", 0.f))));
      if (Member(o, "GateData", "Value", 10.f) < 0.f) m.insert("red gate");
      if (Member(o, "GateData", "m_BarricadeHitPointsMax", 0.f) > 0.f)
        m.insert("barricade " + std::to_string(static_cast<int>(Member(o, "GateData", "m_BarricadeType", 0.f))));
    }
  }
  return m;
}

TEST(BuiltInLevels, EveryLevelHasRoadRunnerAndLevelEndAndThePackUsesEveryKind) {
  const LevelPack pack = ReadBuiltInPack();
  ASSERT_EQ(static_cast<int>(pack.Levels.size()), kBuiltInLevelCount) << "one play test per level";
  const GameSettings defaults;
  const std::size_t capacity = static_cast<std::size_t>(ProjectileCollector().Capacity());

  std::set<std::string> all, lastFive, introduced;
  float lastDistance = 0.f;
  int collectorLevels = 0;
  for (std::size_t index = 0; index < pack.Levels.size(); ++index) {
    const LevelData& level = *pack.Levels[index];
    SCOPED_TRACE(level.Id.value_or("?"));
    EXPECT_GT(level.Distance, lastDistance) << "levels grow longer";
    lastDistance = level.Distance;

    const LevelObjectData* road = level.GetObjectByName(level.CurveObject);
    ASSERT_NE(road, nullptr);
    ASSERT_TRUE(road->T);
    const bool isSine = *road->T == "SinRoad";
    EXPECT_TRUE(isSine || *road->T == "LineRoad");
    // The road reaches past the level end's last row.
    EXPECT_GE(Member(*road, "Road", "Distance", 0.f), level.Distance + kLevelEndLength - 6.f);
    // The swing is small enough that every lane stays within the runner's reach (lane 1.2 + swing
    // <= 1.75), and the runner's band (x +-1.75, 0.4 either side) stays on the road.
    const float amplitude = isSine ? Member(*road, "SinCurveProvider", "Amplitude", 30.f) : 0.f;
    const float period = isSine ? Member(*road, "SinCurveProvider", "Frequency", 1000.f) : 1.f;
    EXPECT_LE(std::abs(amplitude), 0.55f);
    EXPECT_GE(Member(*road, "Road", "Width", 5.f) * 0.5f - std::abs(amplitude), PlayerCharacter::kHalfWidth + 0.4f);
    auto centre = [&](float z) { return isSine ? amplitude * std::sin(6.2831855f / period * z) : 0.f; };

    const LevelObjectData* player = level.GetObjectByName(level.PlayerObject);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->T, "Player");
    ASSERT_FALSE(level.Objects.empty());
    const LevelObjectData& end = level.Objects.back();
    EXPECT_EQ(end.T, "LevelEnd");
    EXPECT_EQ(end.P.Y, level.Distance);

    std::size_t collectors = 0;
    for (const LevelObjectData& o : level.Objects) {
      ASSERT_TRUE(o.T);
      if (&o == road || &o == player || *o.T == "Conveyor") continue;
      if (*o.T != "LevelEnd") {
        EXPECT_LE(o.P.Y, level.Distance - 8.f) << *o.T << " too close to the finish line";
      }
      const bool moving = *o.T == "AxeObstacle" || *o.T == "SlidingObstacle" || *o.T == "SpinnerObstacle";
      if (!moving) {
        EXPECT_LE(std::abs(o.P.X), PlayerCharacter::kHalfWidth) << *o.T << " outside the runner's reach";
      }
      // On the road at its distance: within its lanes, measured from the centre line there.
      const float across = o.P.X - centre(o.P.Y);
      EXPECT_LE(std::abs(across), 1.51f) << *o.T << " at z " << o.P.Y << " off the road's lanes";
      if (moving) {
        // It sweeps one side of the road, clear of a runner in the middle (0.4 either side of x 0),
        // and a runner on the other side passes it.
        EXPECT_GE(std::abs(o.P.X) - kObstacleSweepHalfWidth, 0.45f) << *o.T << " at z " << o.P.Y << " sweeps the middle";
        EXPECT_LE(std::abs(across), 1.5f + 0.01f);
      }
      if (*o.T == "ProjectileCollector") {
        ++collectors;
        // A run straight down the middle (0.4 either side of x 0) passes between collectors.
        EXPECT_GE(std::abs(o.P.X) - kProjectileCollectorWidth / 2.f, 0.45f) << "collector at z " << o.P.Y;
      }
      if (*o.T == "EvoMultiGate") {
        // Enough collectors before it to reach its last requirement at the default settings.
        EXPECT_GE(collectors * capacity, static_cast<std::size_t>(defaults.EvoGate.GateUnlockLevelRequirements.back()))
            << "multi-gate at z " << o.P.Y;
        collectors = 0;
      }
    }

    const std::set<std::string> m = Mechanics(level);
    if (m.count("EvoMultiGate")) {
      ++collectorLevels;
      EXPECT_TRUE(m.count("ProjectileCollector") && m.count("Conveyor"));
    }
    // New mechanics arrive one level at a time (a level's first gates count as one).
    std::size_t fresh = 0;
    for (const std::string& k : m)
      if (!introduced.count(k) && k.rfind("gate ", 0) != 0 && k != "Conveyor" && k != "ProjectileCollector")
        ++fresh;
    EXPECT_LE(fresh, index < 2 ? 3u : 2u) << "too much that is new at once";
    introduced.insert(m.begin(), m.end());
    all.insert(m.begin(), m.end());
    if (index + 5 >= pack.Levels.size()) lastFive.insert(m.begin(), m.end());
  }
  EXPECT_GE(collectorLevels, 4) << "collectors, conveyor and multi-gate come back";
  for (const char* kind : {"gate 0", "gate 1", "gate 2", "gate 3", "gate 4", "gate 5", "barricade 0", "barricade 1",
                           "barricade 2", "red gate", "fast band", "slow band", "AxeObstacle", "SlidingObstacle",
                           "SpinnerObstacle", "Conveyor", "ProjectileCollector", "EvoMultiGate", "sine road"}) {
    EXPECT_TRUE(all.count(kind)) << kind;
    // Levels past the end of the pack repeat the last five: every mechanic is met there again.
    EXPECT_TRUE(lastFive.count(kind)) << kind << " missing from the last five levels";
  }
}

// The world box around a drawn part as placed now: its mesh's box through the transform.
host::Bounds WorldBox(host::MeshRenderer& r) {
  host::Bounds out{};
  auto* filter = r.GetGameObject().GetComponent<host::MeshFilter>();
  if (!filter || !filter->mesh) return out;
  const host::Bounds local = filter->mesh->GetBounds();
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const host::Vector3 corner = local.center + local.extents * host::Vector3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f,
                                                                              i & 4 ? 1.f : -1.f);
    const host::Vector3 w = r.GetTransform().TransformPoint(corner);
    if (first) out = host::Bounds::FromMinMax(w, w), first = false;
    else out.Encapsulate(w);
  }
  return out;
}

// The templates keep what the layouts rely on: a moving obstacle's harmful part stays within
// its lane (x +-kObstacleSweepHalfWidth) however it moves, and nothing overhead (the axe's
// frame, the multi-gate) comes between the chase camera and the runner.
class BuiltInTemplates : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    RegisterGameplayTemplates();
    RegisterCollectorTemplates();
  }
  void TearDown() override {
    host::Prefabs::Clear();
    HostTest::TearDown();
  }
};

TEST_F(BuiltInTemplates, MovingObstaclesSweepOneLaneAndOverheadFramesClearTheCamera) {
  const float cameraHeight = Config::Instance().GetCamSettings()->Cameras.at(1).Offset.Y;
  for (const char* id : {kAxeObstacleId, kSlidingObstacleId, kSpinnerObstacleId}) {
    SCOPED_TRACE(id);
    host::GameObject* g = host::Instantiate(*host::Prefabs::Find(id), nullptr, false);
    g->GetTransform().SetPosition({-1.5f, 0.f, 20.f});  // where the levels stand them, on the left
    g->SetActive(true);
    float lo = 1e9f, hi = -1e9f;
    for (int frame = 0; frame < 240; ++frame) {  // 4 s: every swing, pass and turn
      Frames(1);
      for (host::Collider* c : g->GetComponentsInChildren<host::Collider>()) {
        const host::Bounds b = c->WorldBounds();
        lo = std::min(lo, b.Min().x);
        hi = std::max(hi, b.Max().x);
      }
    }
    EXPECT_GE(lo, -1.5f - kObstacleSweepHalfWidth - 0.01f);
    EXPECT_LE(hi, -1.5f + kObstacleSweepHalfWidth + 0.01f);
    EXPECT_GT(hi - lo, 1.5f) << "it still sweeps most of its side";
    // Parts over the road, above the runner's head, stand above the camera.
    for (host::MeshRenderer* r : g->GetComponentsInChildren<host::MeshRenderer>()) {
      const host::Bounds b = WorldBox(*r);
      const bool overRoad = b.Min().x < 2.5f && b.Max().x > -2.5f;
      if (overRoad && b.Min().y > 2.f) {
        EXPECT_GE(b.Min().y, cameraHeight) << r->GetGameObject().Name();
      }
    }
    host::DestroyImmediate(g);
  }
  host::GameObject* gate = host::Instantiate(*host::Prefabs::Find(kEvoMultiGateId), nullptr, true);
  for (host::MeshRenderer* r : gate->GetComponentsInChildren<host::MeshRenderer>()) {
    const host::Bounds b = WorldBox(*r);
    const bool overRoad = b.Min().x < 2.5f && b.Max().x > -2.5f;
    const bool opaque = r->sharedMaterials.empty() || !r->sharedMaterials[0] || !r->sharedMaterials[0]->transparent;
    if (overRoad && opaque && b.Max().x - b.Min().x > 0.5f) {
      EXPECT_GE(b.Min().y, cameraHeight) << r->GetGameObject().Name();
    }
  }
  host::DestroyImmediate(gate);
}

// A built-in level played from its menu through the real start-up, headless, on the game's
// 1/60 s frames (the moving obstacles move per frame).
class BuiltInLevelPlay : public real_game::RealGameTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    ASSERT_LE(GetParam(), LevelRepository::Instance().LevelCount());
    GeneralManager::Instance()->GoToLevel(GetParam());
    ASSERT_EQ(Game().GameState(), GameState::MainMenu);
    level = LevelLoader::LoadedLevel();
    ASSERT_NE(level, nullptr);
    char id[16];
    std::snprintf(id, sizeof id, "level-%02d", GetParam());
    ASSERT_EQ(level->Id(), id);
    ASSERT_NE(level->Player(), nullptr);
    m_Sent = ObservablesHub::Instance().CollectorFilled().Event.Subscribe([this](ProjectileCollector* c) {
      ++sent;
      if (c && c->Current == 0) ++sentEmpty;
    });
  }
  void TearDown() override {
    m_Sent = {};
    RealGameTest::TearDown();
  }

  GameManager& Game() { return *GameManager::Instance(); }
  PlayerCharacter& Player() { return *level->Player()->GetComponent<PlayerCharacter>(); }
  host::Vector3 At() { return Player().GetTransform().Position(); }

  // A short horizontal swipe towards world x, as a finger would, unless one is under way.
  void SteerTowards(float x) { steering::SteerTowards(*platform, Player(), x); }

  // How a run ended: the runner's evolution days and the money it gained.
  struct RunEnd {
    bool passed = false;
    int frames = 0;
    float finish = -1.f;  // seconds to the finish line
    float days = 0.f;
    std::int64_t money = 0;
    float z = 0.f;
  };
  // Better off by years, the first thing a run is judged by, and by more than a year: two runs
  // down the same line can end a year apart, the straight runner passing between two gates takes
  // the one whose trigger the physics reports first, which may change when the level's objects
  // come out of the pool in another order, and a shot more or less on a year gate is a year.
  static bool Better(const RunEnd& a, const RunEnd& b) { return a.days - b.days > PlayerCharacter::kDaysPerYear; }

  // Plays the loaded level from its menu to the end of the run, every frame calling beforeFrame
  // and afterFrame (either may be empty; with neither the runner runs straight down the middle).
  template <class Before, class After>
  RunEnd Play(Before beforeFrame, After afterFrame) {
    RunEnd end;
    // Every run starts on the same phase of the 1/50 s physics steps against the 1/60 s frames
    // (they meet every sixth frame): a run started a step's fraction later shoots at other
    // moments, and a shot more or less on a gate is worth a year.
    for (int i = 0; i < 6 && host::Time::FrameCount() % 6 != 0; ++i) runtime->RunFrame(1.0 / 60.0);
    const std::int64_t money = GeneralManager::Instance()->Money();
    Game().ProgressGame();
    EXPECT_EQ(Game().GameState(), GameState::Playing);
    const float start = host::Time::GameTime();
    for (; end.frames < 60 * 300 && Game().GameState() == GameState::Playing; ++end.frames) {
      beforeFrame();
      runtime->RunFrame(1.0 / 60.0);
      if (end.finish < 0.f && At().z >= level->Distance) end.finish = host::Time::GameTime() - start;
      afterFrame();
    }
    end.passed = Game().GameState() == GameState::LevelPassed;
    end.days = Player().EvoDays();
    end.money = GeneralManager::Instance()->Money() - money;
    end.z = At().z;
    return end;
  }
  // Without a touch: the runner runs straight down the middle.
  RunEnd PlayStraight() {
    return Play([] {}, [] {});
  }
  // From the end of a run back to the menu of the same level, built afresh from the pool.
  void Replay() {
    Game().ProgressGame();
    ASSERT_EQ(Game().GameState(), GameState::MainMenu);
    GeneralManager::Instance()->GoToLevel(GetParam());
    level = LevelLoader::LoadedLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->Player(), nullptr);
    sent = sentEmpty = 0;
  }

  Level* level = nullptr;
  int sent = 0, sentEmpty = 0;

 private:
  host::Subscription m_Sent;
};

// The gate rows of a level and what the runner made of each: the gate it passed, and what every
// gate of the row offered at that moment.
class GateRows {
 public:
  struct Row {
    float z = 0.f;
    std::vector<host::Ref<Gate>> gates;
    bool judged = false;
    std::string offers;   // what each gate offered when the runner passed the row
    std::string verdict;  // empty when the runner did the best the row allowed
  };

  GateRows(Level& level, const GameSettings& settings, const autoplay::AutoPlayer& player, const PlayerCharacter& runner)
      : m_Settings(settings), m_Player(player), m_Runner(runner) {
    for (const auto& ref : level.LevelObjects()) {
      LevelObject* lo = ref.Get();
      Gate* gate = lo ? lo->GetComponent<Gate>() : nullptr;
      if (!gate) continue;
      const float z = gate->GetTransform().Position().z;
      auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return std::abs(r.z - z) < 0.5f; });
      if (row == m_Rows.end()) row = m_Rows.insert(m_Rows.end(), Row{z, {}, false, {}, {}});
      row->gates.emplace_back(gate);
      const std::size_t index = static_cast<std::size_t>(row - m_Rows.begin());
      m_Passes.push_back(gate->PlayerPassedThroughGate.Subscribe([this, index, g = host::Ref<Gate>(gate)] {
        if (Gate* passed = g.Get()) Judge(m_Rows[index], passed);
      }));
    }
  }
  GateRows(const GateRows&) = delete;  // its listeners hold it by address
  GateRows& operator=(const GateRows&) = delete;

  // A row the runner has left behind without passing a gate of it.
  void RunnerAt(float z) {
    for (Row& row : m_Rows)
      if (!row.judged && z > row.z + 1.5f) Judge(row, nullptr);
  }
  const std::vector<Row>& Rows() const { return m_Rows; }

 private:
  // What a gate offers now, in years: nothing while its barricade stands, else what its value
  // adds, worth what the test player reckons it (AutoPlayer::WorthInYears).
  std::optional<float> Offer(const Gate& g) const {
    if (g.BarricadeHitPoints() > 0) return std::nullopt;
    return m_Player.WorthInYears(autoplay::GateGain::Of(g.Data()->GateType, g.Data()->Value, m_Settings),
                                 g.GetTransform().Position().z, m_Runner.FireRate(), m_Runner.ProjectileRange);
  }
  std::string Describe(const Gate& g) const {
    if (g.BarricadeHitPoints() > 0) return "barricaded";
    char years[32];
    std::snprintf(years, sizeof years, " (%.1f y)", static_cast<double>(*Offer(g)));
    return autoplay::GateGain::Of(g.Data()->GateType, g.Data()->Value, m_Settings).Text() + years;
  }
  void Judge(Row& row, const Gate* passed) {
    if (row.judged) return;
    row.judged = true;
    std::string offers;
    for (const auto& ref : row.gates)
      if (const Gate* g = ref.Get()) offers += (offers.empty() ? "" : ", ") + Describe(*g) + (g == passed ? " taken" : "");
    row.offers = offers;
    const std::optional<float> taken = passed ? Offer(*passed) : std::nullopt;
    for (const auto& ref : row.gates) {
      const Gate* g = ref.Get();
      if (!g || g == passed) continue;
      const std::optional<float> other = Offer(*g);
      // Passing by is better than a gate that takes something away.
      const bool worthIt = other && (passed ? !taken || *taken < *other : *other >= 0.f);
      if (worthIt) row.verdict = "row at z " + std::to_string(static_cast<int>(row.z)) + ": " + offers +
                                 (passed ? "" : ", none taken");
    }
  }

  const GameSettings& m_Settings;
  const autoplay::AutoPlayer& m_Player;
  const PlayerCharacter& m_Runner;
  std::vector<Row> m_Rows;
  std::vector<host::Subscription> m_Passes;
};

// Steering pays on every level. The test player (auto_player.h) plays the level after a run
// straight down the middle of the same level, and
// - wins: it reaches the end, crosses the finish within half again the level's plain running
//   time, and no object knocks it back more than twice;
// - ends better off than the straight run: more than a year ahead (see Better);
// - takes the better gate of every row: of the gates a row offers when the runner passes it, none
//   is better than the one it took, and it passes a row by only when none is worth taking.
//   What a gate offers is what passing it would add by the gate rules, with its value as it
//   stands then (shots may have raised it), and nothing while its barricade stands. Offers of
//   different kinds compare by their worth in years to the run's end (AutoPlayer::WorthInYears):
//   years as they are, money at 30 to the year, and fire rate and range by the hits their extra
//   shots add to the year and money gates still ahead;
// - unlocks at least the middle sub-gate of every multi-gate, and is paid for it.
TEST_P(BuiltInLevelPlay, TheTestPlayerWinsBySteering) {
  const GameSettings& settings = *Config::Instance().GetGameSettings();
  RunEnd straight;
  std::string straightGates;
  {
    const autoplay::AutoPlayer reckoner(*level);
    GateRows straightRows(*level, settings, reckoner, Player());  // only to show what the straight run took
    straight = Play([] {}, [&] { straightRows.RunnerAt(At().z); });  // no touch: straight down the middle
    for (const GateRows::Row& row : straightRows.Rows())
      straightGates += " [z " + std::to_string(static_cast<int>(row.z)) + ": " + row.offers + "]";
  }
  ASSERT_TRUE(straight.passed) << "the straight run at z " << straight.z;
  Replay();
  if (HasFatalFailure()) return;

  const float plain = level->Distance / settings.ForwardSpeed;
  autoplay::AutoPlayer player(*level);
  GateRows rows(*level, settings, player, Player());
  std::vector<host::Ref<EvoMultiGate>> multiGates;
  for (const auto& lo : level->LevelObjects())
    if (lo)
      if (auto* g = lo->GetComponent<EvoMultiGate>()) multiGates.emplace_back(g);
  std::map<const EvoMultiGate*, std::pair<int, float>> passed;  // counter and years paid

  float daysBefore = 0.f;
  const RunEnd steered = Play(
      [&] {
        SteerTowards(player.DesiredX(Player()));
        daysBefore = Player().EvoDays();
      },
      [&] {
        rows.RunnerAt(At().z);
        for (const auto& ref : multiGates)
          if (EvoMultiGate* g = ref.Get(); g && g->Consumed() && !passed.count(g))
            passed[g] = {g->EvoYears(), (Player().EvoDays() - daysBefore) / PlayerCharacter::kDaysPerYear};
      });
  EXPECT_TRUE(steered.passed) << "at z " << steered.z;
  EXPECT_GT(steered.finish, 0.f) << "the finish line was crossed";
  EXPECT_LE(steered.finish, 1.5f * plain) << "plain running time " << plain << " s";
  std::string hits;
  for (const auto& [name, n] : player.Hits()) {
    hits += " " + name + " x" + std::to_string(n);
    EXPECT_LE(n, 2) << name;
  }
  EXPECT_TRUE(Better(steered, straight))
      << "steering ends with " << steered.days / PlayerCharacter::kDaysPerYear << " years and " << steered.money
      << " money, straight down the middle with " << straight.days / PlayerCharacter::kDaysPerYear << " and "
      << straight.money;
  for (const GateRows::Row& row : rows.Rows()) {
    EXPECT_TRUE(row.judged) << "row at z " << row.z << " never reached";
    EXPECT_EQ(row.verdict, "") << "a better gate was on offer";
  }
  const auto& needs = settings.EvoGate.GateUnlockLevelRequirements;
  const auto& rewards = settings.EvoGate.GateEvoRewards;
  std::string gates;
  for (const GateRows::Row& row : rows.Rows()) gates += " [z " + std::to_string(static_cast<int>(row.z)) + ": " + row.offers + "]";
  for (const auto& ref : multiGates) {
    const EvoMultiGate* g = ref.Get();
    ASSERT_TRUE(g && passed.count(g)) << "the multi-gate was passed";
    const auto [counter, years] = passed[g];
    gates += " counter " + std::to_string(counter) + " paid " + std::to_string(static_cast<int>(std::lround(years)));
    EXPECT_GE(counter, needs.at(1)) << "the middle sub-gate unlocked";
    EXPECT_GE(years, static_cast<float>(rewards.at(1)) - 0.01f) << "and paid";
  }
  std::printf("[ level %02d ] steered %.2f years %lld money, straight %.2f years %lld money; finish %.1f s of %.1f "
              "plain, %d knock-backs:%s;%s; %d collectors sent\n",
              GetParam(), static_cast<double>(steered.days / PlayerCharacter::kDaysPerYear),
              static_cast<long long>(steered.money), static_cast<double>(straight.days / PlayerCharacter::kDaysPerYear),
              static_cast<long long>(straight.money), static_cast<double>(steered.finish), static_cast<double>(plain),
              player.TotalHits(), hits.c_str(), gates.c_str(), sent);
  std::printf("[ level %02d ] straight took:%s\n", GetParam(), straightGates.c_str());
}

// Without a touch the runner runs straight down the middle, through what stands there, to the
// briefcases, sending no empty collector onto the belt and logging no error.
TEST_P(BuiltInLevelPlay, AStraightRunDownTheMiddleReachesTheEnd) {
  host::LogCapture log;
  const autoplay::AutoPlayer counter(*level);  // only counts the knock-backs
  const RunEnd end = PlayStraight();
  EXPECT_TRUE(end.passed) << "after " << end.frames << " frames at z " << end.z;
  EXPECT_GT(end.z, level->Distance) << "the run crossed the finish line";
  EXPECT_EQ(sentEmpty, 0) << "of " << sent << " collectors sent";
  std::printf("[ level %02d ] straight: %.1f s, %d knock-backs, %d collectors sent, %d empty\n", GetParam(),
              static_cast<float>(end.frames) / 60.f, counter.TotalHits(), sent, sentEmpty);
  Game().ProgressGame();  // on to the next level, in the menu
  EXPECT_EQ(Game().GameState(), GameState::MainMenu);
  for (const auto& e : log.Entries())
    if (e.level == host::LogLevel::Error) ADD_FAILURE() << e.text;
}

// Play follows only what the player does: a level run straight down the middle ends with the
// same years, money and gates taken when other levels were played before it in the process (its
// objects then come out of the pool, made in another order, at other addresses and ids).
class BuiltInLevelsInOneProcess : public real_game::RealGameTest {
 protected:
  struct Outcome {
    float years = 0.f;
    std::int64_t money = 0;
    std::vector<std::string> gates;  // each gate passed: where it stood, its kind and value
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };

  Outcome PlayStraight(int number) {
    GeneralManager::Instance()->GoToLevel(number);
    GameManager& game = *GameManager::Instance();
    EXPECT_EQ(game.GameState(), GameState::MainMenu);
    Level* level = LevelLoader::LoadedLevel();
    if (!level || !level->Player()) {
      ADD_FAILURE() << "level " << number << " not loaded";
      return {};
    }
    Outcome out;
    std::vector<host::Subscription> passes;
    for (const auto& ref : level->LevelObjects())
      if (Gate* gate = ref ? ref->GetComponent<Gate>() : nullptr)
        passes.push_back(gate->PlayerPassedThroughGate.Subscribe([&out, g = host::Ref<Gate>(gate)] {
          if (const Gate* p = g.Get()) {
            char text[96];
            const host::Vector3 at = p->GetTransform().Position();
            std::snprintf(text, sizeof text, "x %.2f z %.2f: %s %g", static_cast<double>(at.x), static_cast<double>(at.z),
                          GateTypeName(p->Data()->GateType).c_str(), static_cast<double>(p->Data()->Value));
            out.gates.emplace_back(text);
          }
        }));
    // Two seconds in the menu, as a player takes to tap: the first shot of a level waits out the
    // interval since the last shot of the level before.
    for (int i = 0; i < 120; ++i) runtime->RunFrame(1.0 / 60.0);
    // The same phase of the physics steps against the frames for every run (see Play above).
    for (int i = 0; i < 6 && host::Time::FrameCount() % 6 != 0; ++i) runtime->RunFrame(1.0 / 60.0);
    const std::int64_t money = GeneralManager::Instance()->Money();
    game.ProgressGame();
    for (int frame = 0; frame < 60 * 300 && game.GameState() == GameState::Playing; ++frame) runtime->RunFrame(1.0 / 60.0);
    EXPECT_EQ(game.GameState(), GameState::LevelPassed) << "level " << number;
    out.years = level->Player()->GetComponent<PlayerCharacter>()->EvoDays() / PlayerCharacter::kDaysPerYear;
    out.money = GeneralManager::Instance()->Money() - money;
    game.ProgressGame();  // back to a menu
    return out;
  }
};

TEST_F(BuiltInLevelsInOneProcess, ALevelEndsTheSameAfterOtherLevelsAsWhenPlayedFirst) {
  // Levels whose straight run passes rows on their seams, and a long one.
  const int levels[] = {9, 10, 22};
  std::map<int, Outcome> first;
  for (int n : levels) first[n] = PlayStraight(n);
  for (int n : {1, 2, 5}) PlayStraight(n);
  for (auto it = std::rbegin(levels); it != std::rend(levels); ++it) {
    const int n = *it;
    const Outcome again = PlayStraight(n);
    const Outcome& was = first[n];
    EXPECT_EQ(again.years, was.years) << "level " << n;
    EXPECT_EQ(again.money, was.money) << "level " << n;
    EXPECT_EQ(again.gates, was.gates) << "level " << n;
    std::printf("[ level %02d ] first %.2f years %lld money %zu gates, again %.2f years %lld money %zu gates\n", n,
                static_cast<double>(was.years), static_cast<long long>(was.money), was.gates.size(),
                static_cast<double>(again.years), static_cast<long long>(again.money), again.gates.size());
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, BuiltInLevelPlay, testing::Range(1, kBuiltInLevelCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
