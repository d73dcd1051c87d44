/*
 * Checks the road curves that convert between world and road space, and the least-recently-used
 * memo that stands in front of them. SinCurve and LineCurve are compared with values worked out by
 * hand. LRUCache is tested alone first, then inside CachedRoadSpline, where CountingCurve shows
 * which queries got past the memo. Each test builds its own curve and cache, so no state passes
 * between them, but within a cache test the order of calls decides what is evicted.
 */
#include "game/levels/cached_road_spline.h"
#include "game/levels/line_curve.h"
#include "game/levels/lru_cache.h"
#include "game/levels/sin_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Halvorn;
using host::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Counts the queries that reach the wrapped curve.
struct CountingCurve {
  // A hit in the memo leaves these counts alone, so a rise means exactly one miss. The answers
  // themselves come from the straight line.
  int roadQueries = 0;
  int worldQueries = 0;
  LineCurve line;
  Vector3 StartPosition() const { return line.StartPosition(); }
  void SetStartPosition(const Vector3& v) { line.SetStartPosition(v); }
  bool IsGenerated() const { return false; }
  ICurve::RoadResponse QueryRoad(const Vector3& p) {
    ++roadQueries;
    return line.QueryRoad(p);
  }
  ICurve::WorldResponse QueryWorld(const Vector3& r) {
    ++worldQueries;
    return line.QueryWorld(r);
  }
};

}  // namespace

TEST(SinCurve, CheckValuesOfAThirtyByThousandRoad) {
  SinCurve curve(30.f, 1000.f);
  // The rate is 2π / 1000 and the centre line is x = 30 sin(rate * z): a quarter period, z 250,
  // gives 30, and half a period, z 500, gives 0.
  EXPECT_EQ(curve.Rate(), 0.0062831854f);
  ExpectNear(curve.ConvertToWorld({0, 0, 250}), {30, 0, 250});
  EXPECT_NEAR(curve.ConvertToWorld({0, 0, 500}).x, 0.f, 1e-3f);
  // The centre at z 250 is x 30, so the road x is 30 - 30 = 0; the height 5 is dropped.
  ExpectNear(curve.ConvertToRoad({30, 5, 250}), {0, 0, 250});

  const auto world = curve.QueryWorld({0, 0, 0});
  ExpectNear(world.PointInWorldSpace, {0, 0, 0});
  // The slope at z 0 is 30 * 0.0062832 = 0.1885. Normalising (0.1885, 0, 1) by its length 1.0176
  // gives the forward vector, and right is the same vector turned a quarter in the ground plane:
  // (z, 0, -x).
  ExpectNear(world.RoadInfo.ForwardInWorldSpace, {0.18523f, 0, 0.98270f});
  ExpectNear(world.RoadInfo.RightInWorldSpace, {0.98270f, 0, -0.18523f});
  ExpectNear(world.RoadInfo.RoadCenterPointInWorldSpace, {0, 0, 0});
}

TEST(SinCurve, RoadQueryDropsHeightAndFindsTheCentre) {
  SinCurve curve(30.f, 1000.f);
  const auto road = curve.QueryRoad({32, 0, 250});
  // World x 32 lies 2 to the right of the centre at 30.
  ExpectNear(road.PointInRoadSpace, {2, 0, 250}, 1e-3f);
  ExpectNear(road.RoadInfo.RoadCenterPointInWorldSpace, {30, 0, 250}, 1e-2f);
  // A point high above the road looks down to the look-ahead point at height 0.
  const auto high = curve.QueryRoad({30, 10, 250});
  EXPECT_LT(high.RoadInfo.ForwardInWorldSpace.y, -0.5f);
  EXPECT_NEAR(glm::length(high.RoadInfo.ForwardInWorldSpace), 1.f, 1e-5f);
}

TEST(SinCurve, UsableOnlyWithAFiniteRate) {
  EXPECT_TRUE(SinCurve::IsUsable(30, 1000));
  // A negative frequency only reverses the sign of the rate, so it is accepted; zero would divide
  // by zero.
  EXPECT_TRUE(SinCurve::IsUsable(30, -400));
  EXPECT_FALSE(SinCurve::IsUsable(30, 0));
  EXPECT_FALSE(SinCurve::IsUsable(30, 1e-45f));  // 2π / f overflows
  EXPECT_FALSE(SinCurve::IsUsable(std::numeric_limits<float>::infinity(), 1000));
}

// A usable curve answers every query with finite points and directions; an amplitude near
// the float limit would make the look-ahead difference overflow into NaN directions.
TEST(SinCurve, UsableCurvesGiveFiniteAnswersAndHugeSwingsAreRefused) {
  const auto finite = [](const host::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  struct Case {
    float amplitude, frequency;
    bool usable;
  };
  // 3e38 fits a float, but the difference between two opposite swings, 6e38, does not. 1e30 fits
  // as well, yet its square, as a vector length takes it, is beyond the float range. The limit
  // itself is usable with either sign.
  const Case cases[] = {{30.f, 1000.f, true},   {SinCurve::kMaxAmplitude, 1000.f, true}, {-SinCurve::kMaxAmplitude, 7.f, true},
                        {3e38f, 1000.f, false}, {-2e38f, 10.f, false},                  {1e30f, 3.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amplitude << " / " << c.frequency);
    EXPECT_EQ(SinCurve::IsUsable(c.amplitude, c.frequency), c.usable);
    if (!c.usable) continue;
    SinCurve curve(c.amplitude, c.frequency);
    // A quarter and three quarters of the period are the two extremes of the swing, where the
    // coordinates are largest; 1e6 is a point far along the road.
    for (float z : {0.f, 1.f, 0.25f * c.frequency, 0.75f * c.frequency, 1e6f}) {
      const auto world = curve.QueryWorld({1.f, 0.f, z});
      EXPECT_TRUE(finite(world.PointInWorldSpace));
      EXPECT_TRUE(finite(world.RoadInfo.ForwardInWorldSpace));
      EXPECT_TRUE(finite(world.RoadInfo.RoadCenterPointInWorldSpace));
      // The world point just computed goes back in, so the inverse conversion meets the same
      // extreme coordinates.
      const auto road = curve.QueryRoad(world.PointInWorldSpace);
      EXPECT_TRUE(finite(road.PointInRoadSpace));
      EXPECT_TRUE(finite(road.RoadInfo.RightInWorldSpace));
    }
  }
}

TEST(LineCurve, RoadAndWorldSpaceCoincide) {
  LineCurve curve;
  const auto road = curve.QueryRoad({2, 1, 7});
  ExpectNear(road.PointInRoadSpace, {2, 1, 7});
  // The centre is x 0 at the point's own height and z; unlike the sine road, the line keeps y.
  ExpectNear(road.RoadInfo.RoadCenterPointInWorldSpace, {0, 1, 7});
  ExpectNear(road.RoadInfo.ForwardInWorldSpace, {0, 0, 1});
  ExpectNear(road.RoadInfo.RightInWorldSpace, {1, 0, 0});
  const auto world = curve.QueryWorld({-3, 2, 9});
  ExpectNear(world.PointInWorldSpace, {-3, 2, 9});
  ExpectNear(world.RoadInfo.RoadCenterPointInWorldSpace, {0, 2, 9});
  EXPECT_FALSE(curve.IsGenerated());
}

TEST(LRUCache, EvictsTheLeastRecentlyUsedAndRefreshesOnHit) {
  LRUCache<int, int> cache(3);
  cache.Add(1, 10);
  cache.Add(2, 20);
  cache.Add(3, 30);
  int value = -1;
  // The hit moves 1 to the recent end, which leaves 2 as the oldest.
  ASSERT_TRUE(cache.TryGetValue(1, value));  // 1 is now the most recent
  EXPECT_EQ(value, 10);
  cache.Add(4, 40);  // evicts 2
  EXPECT_FALSE(cache.Contains(2));
  // Contains must not refresh an entry. After these calls the order from the oldest is 3, 1, 4;
  // had this call refreshed 1, the later Add(5) would evict 4 instead.
  EXPECT_TRUE(cache.Contains(1));
  EXPECT_EQ(cache.Count(), 3);

  cache.Add(3, 33);  // replace: count unchanged, 3 most recent
  EXPECT_EQ(cache.Count(), 3);
  cache.Add(5, 50);  // evicts 1, the least recent now
  EXPECT_FALSE(cache.Contains(1));
  ASSERT_TRUE(cache.TryGetValue(3, value));
  EXPECT_EQ(value, 33);

  // A miss overwrites the output with a default value, so a caller cannot go on using what was
  // there before.
  value = 99;
  EXPECT_FALSE(cache.TryGetValue(42, value));
  EXPECT_EQ(value, 0);
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  // A capacity of zero is refused at construction.
  EXPECT_THROW((LRUCache<int, int>(0)), std::invalid_argument);

  VectorLRUCache<ICurve::RoadResponse> responses(2);
  ICurve::RoadResponse out;
  // Non-zero contents first, so that the zeros after the miss are known to have been written by
  // it.
  out.PointInRoadSpace = {1, 2, 3};
  out.RoadInfo.ForwardInWorldSpace = {0, 0, 1};
  EXPECT_FALSE(responses.TryGetValue({0, 0, 0}, out));
  EXPECT_EQ(out.PointInRoadSpace, Vector3(0.f));
  EXPECT_EQ(out.RoadInfo.ForwardInWorldSpace, Vector3(0.f));
}

TEST(CachedRoadSpline, HundredOneQueriesEvictTheFirstThenTheSecond) {
  CachedRoadSpline<CountingCurve> spline{CountingCurve{}};
  // Fills the memo to its capacity of 100 with distinct keys, each one a miss.
  for (int i = 0; i < 100; ++i) spline.QueryWorld({0, 0, static_cast<float>(i)});
  EXPECT_EQ(spline.Inner().worldQueries, 100);
  spline.QueryWorld({0, 0, 0});  // hit, refreshes point 0
  EXPECT_EQ(spline.Inner().worldQueries, 100);
  spline.QueryWorld({0, 0, 100});  // evicts point 1, not point 0
  EXPECT_TRUE(spline.WorldCache().Contains({0, 0, 0}));
  EXPECT_FALSE(spline.WorldCache().Contains({0, 0, 1}));
  // 100 first queries, then point 100, then point 1 again make 102 calls to the curve. Storing
  // point 1 evicts point 2, the oldest by now, so the count stays at 100.
  spline.QueryWorld({0, 0, 1});  // recomputed
  EXPECT_EQ(spline.Inner().worldQueries, 102);
  EXPECT_EQ(spline.WorldCache().Count(), 100);
  EXPECT_EQ(spline.Inner().roadQueries, 0);  // the two memos are separate
}

TEST(CachedRoadSpline, KeysAreExactBitPatterns) {
  CachedRoadSpline<CountingCurve> spline{CountingCurve{}};
  spline.QueryWorld({0, 0, 0.5f});
  // The next float above 0.5, so even neighbouring values get entries of their own.
  spline.QueryWorld({0, 0, 0.50000006f});
  EXPECT_EQ(spline.WorldCache().Count(), 2);
  spline.QueryRoad({0, 0, 0.f});
  // 0 and -0 compare equal but differ in the sign bit, so they are two keys.
  spline.QueryRoad({0, 0, -0.f});
  EXPECT_EQ(spline.RoadCache().Count(), 2);
  // NaN is not equal to itself, so a key compared with == would miss every time and add an entry
  // per query. Compared by bits, the second query hits: 0, -0 and NaN make three calls.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  spline.QueryRoad({nan, 0, 0});
  spline.QueryRoad({nan, 0, 0});  // a NaN key finds itself
  EXPECT_EQ(spline.Inner().roadQueries, 3);
  EXPECT_EQ(spline.RoadCache().Count(), 3);
}

TEST(CachedRoadSpline, SettingTheStartClearsBothMemos) {
  CachedRoadSpline<CountingCurve> spline{CountingCurve{}};
  spline.QueryRoad({1, 0, 1});
  spline.QueryWorld({1, 0, 1});
  // The memo is cleared even when the start does not change; stored answers depend on the start
  // and would be stale if it did.
  spline.SetStartPosition(spline.StartPosition());  // unchanged value
  EXPECT_EQ(spline.RoadCache().Count(), 0);
  EXPECT_EQ(spline.WorldCache().Count(), 0);
  // The same point as before reaches the curve again, which shows that the entry is really gone.
  spline.QueryRoad({1, 0, 1});
  EXPECT_EQ(spline.Inner().roadQueries, 2);
  spline.ClearCache();
  EXPECT_EQ(spline.RoadCache().Count(), 0);
}

TEST(CachedRoadSpline, AnswersLikeTheWrappedCurve) {
  CachedRoadSpline<SinCurve> spline{SinCurve(30.f, 1000.f)};
  SinCurve plain(30.f, 1000.f);
  // The first pass computes and stores, the second reads from the memo. Both must equal the plain
  // curve exactly, without a tolerance.
  for (int pass = 0; pass < 2; ++pass) {
    const auto cached = spline.QueryWorld({1, 0, 123});
    const auto direct = plain.QueryWorld({1, 0, 123});
    EXPECT_EQ(cached.PointInWorldSpace, direct.PointInWorldSpace);
    EXPECT_EQ(cached.RoadInfo.ForwardInWorldSpace, direct.RoadInfo.ForwardInWorldSpace);
  }
  // Passed on from the wrapped curve: SinCurve is generated, LineCurve is not.
  EXPECT_TRUE(spline.IsGenerated());
}
