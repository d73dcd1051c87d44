// The built-in level pack as content: readable whole, every level shaped as the game expects
// (road, runner, level end at the finish line), and every kind of object used somewhere.
#include "game/levels/level_pack.h"
#include "host/resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace Halvorn;

namespace {

float Member(const LevelObjectData& o, const char* component, const char* member, float fallback) {
  const LevelObjectComponentData* c = o.GetComponentByType(component);
  if (!c || !c->D.is_object() || !c->D.contains(member)) return fallback;
  return c->D.at(member).get<float>();
}

TEST(BuiltInLevels, EveryLevelHasRoadRunnerAndLevelEndAndThePackUsesEveryKind) {
  const auto text = host::Resources::LoadText("LevelRepository");
  ASSERT_TRUE(text);
  const LevelPackReadResult read = ReadLevelPack(*text);
  ASSERT_EQ(read.status, LevelPackReadResult::Status::Parsed) << read.error;
  EXPECT_TRUE(read.skipped.empty());
  ASSERT_GE(read.pack.Levels.size(), 10u);

  std::set<int> gateTypes, barricades;
  std::set<std::string> types;
  bool fast = false, slow = false, straight = false, sine = false;
  float lastDistance = 0.f;
  for (const auto& levelPtr : read.pack.Levels) {
    const LevelData& level = *levelPtr;
    SCOPED_TRACE(level.Id.value_or("?"));
    EXPECT_GE(level.Distance, lastDistance) << "levels grow longer";
    lastDistance = level.Distance;

    const LevelObjectData* road = level.GetObjectByName(level.CurveObject);
    ASSERT_NE(road, nullptr);
    ASSERT_TRUE(road->T);
    const bool isSine = *road->T == "SinRoad";
    EXPECT_TRUE(isSine || *road->T == "LineRoad");
    (isSine ? sine : straight) = true;
    // The road reaches past the level end's last row (136 past the finish line).
    EXPECT_GE(Member(*road, "Road", "Distance", 0.f), level.Distance + 140.f);
    // The runner steers between x -1.75 and 1.75: that band stays on the road at every swing.
    const float amplitude = isSine ? Member(*road, "SinCurveProvider", "Amplitude", 30.f) : 0.f;
    EXPECT_GE(Member(*road, "Road", "Width", 5.f) * 0.5f - std::abs(amplitude), 2.2f);

    const LevelObjectData* player = level.GetObjectByName(level.PlayerObject);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->T, "Player");
    ASSERT_FALSE(level.Objects.empty());
    const LevelObjectData& end = level.Objects.back();
    EXPECT_EQ(end.T, "LevelEnd");
    EXPECT_EQ(end.P.Y, level.Distance);

    for (const LevelObjectData& o : level.Objects) {
      ASSERT_TRUE(o.T);
      types.insert(*o.T);
      if (*o.T != "LevelEnd" && &o != road && &o != player) {
        EXPECT_LE(o.P.Y, level.Distance - 8.f) << *o.T << " too close to the finish line";
        EXPECT_LE(std::abs(o.P.X), 1.75f) << *o.T << " outside the runner's reach";
      }
      if (*o.T == "Gate") {
        gateTypes.insert(static_cast<int>(Member(o, "GateData", "GateType", 0.f)));
        if (Member(o, "GateData", "m_BarricadeHitPointsMax", 0.f) > 0.f)
          barricades.insert(static_cast<int>(Member(o, "GateData", "m_BarricadeType", 0.f)));
      }
      if (*o.T == "Band") (Member(o, "BandData", "SpeedEffect", 0.f) >= 0.f ? fast : slow) = true;
    }
  }
  EXPECT_EQ(gateTypes, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(barricades, (std::set<int>{0, 1, 2}));
  for (const char* kind : {"AxeObstacle", "SlidingObstacle", "SpinnerObstacle", "Band", "Gate", "Conveyor",
                           "ProjectileCollector", "EvoMultiGate"})
    EXPECT_TRUE(types.count(kind)) << kind;
  EXPECT_TRUE(fast && slow);
  EXPECT_TRUE(straight && sine);
}

}  // namespace
