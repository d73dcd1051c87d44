// Shared value types: vectors, ranges, the weighted ring and layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/frame/equality_data.h"
#include "game/frame/extensions.h"
#include "game/frame/layer.h"
#include "game/frame/min_max_pair.h"
#include "game/frame/vec.h"
#include "game/frame/weighted_value.h"
#include "host/random.h"

using namespace Halvorn;

TEST(Values, VectorsConvertAndReadFromJson) {
  const host::Vector3 v(1.f, 2.f, 3.f);
  EXPECT_EQ(Vec2(v, true).ToVector3(true), host::Vector3(1.f, 0.f, 3.f));
  EXPECT_EQ(Vec2(v, false).ToVector3(false), host::Vector3(1.f, 2.f, 0.f));
  EXPECT_EQ(Vec3(v).ToVector3(), v);

  EXPECT_EQ(host::Json::parse(R"({"X": 4})").get<Vec2>(), Vec2(4.f, 0.f));
  EXPECT_EQ(host::Json::parse(R"({"Y": 5, "Z": "bad"})").get<Vec3>(), Vec3(0.f, 5.f, 0.f));
  EXPECT_EQ(host::Json::parse("null").get<Vec3>(), Vec3());
  EXPECT_EQ(host::Json(Vec3(1.f, 2.f, 3.f)).dump(), R"({"X":1.0,"Y":2.0,"Z":3.0})");
  EXPECT_EQ(Extensions::DeepCloneWithJson(Vec3(7.f, 8.f, 9.f)), Vec3(7.f, 8.f, 9.f));
}

TEST(Values, MinMaxPairClamp) {
  const MinMaxPair p(2, 5);
  EXPECT_TRUE(p.IsInt);
  EXPECT_FALSE(MinMaxPair(2.f, 5.f).IsInt);
  struct Case {
    float in, out;
  } cases[] = {{7.f, 5.f}, {1.f, 2.f}, {3.5f, 3.5f}, {std::nanf(""), 2.f},
               {std::numeric_limits<float>::infinity(), 5.f}, {-std::numeric_limits<float>::infinity(), 2.f}};
  for (const auto& c : cases) EXPECT_EQ(p.Clamp(c.in), c.out) << c.in;
  // Reversed ends: everything at or above Min gives Max.
  const MinMaxPair r(5.f, 2.f);
  EXPECT_EQ(r.Clamp(6.f), 2.f);
  EXPECT_EQ(r.Clamp(5.f), 2.f);
  EXPECT_EQ(r.Clamp(4.f), 5.f);

  host::Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    const float x = p.RandomValue();
    EXPECT_GE(x, 2.f);
    EXPECT_LE(x, 5.f);
  }
}

TEST(Values, WeightedValueFillsSlotsByWeight) {
  WeightedValue w(5);
  w.AddWeightedValue(10.f, 0.5f);  // (4 * 0.5) + 1 = 3 slots
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 6.f);
  EXPECT_EQ(w.NextIndex(), 3);
  w.AddWeightedValue(0.f, 0.f);  // one slot
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 6.f);
  EXPECT_EQ(w.NextIndex(), 4);
  w.AddWeightedValue(5.f, 1.f);  // every slot once, index back where it was
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 5.f);
  EXPECT_EQ(w.NextIndex(), 4);
  w.AddWeightedValue(1.f, 2.f);  // 9 slots: wraps, index moves on by 9
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 1.f);
  EXPECT_EQ(w.NextIndex(), 3);
}

TEST(Values, WeightedValueIgnoresWeightsWithoutACount) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float weight : {inf, -inf, std::nanf(""), 1e30f, -1e30f, -1.f}) {
    WeightedValue w(5);
    w.AddWeightedValue(10.f, weight);
    EXPECT_EQ(w.GetWeightedValue(), 0.f) << weight;
    EXPECT_EQ(w.NextIndex(), 0) << weight;
  }
  // A huge count that still fits finishes at once and moves the index on by the count.
  WeightedValue w(2);
  w.AddWeightedValue(4.f, 2147483520.f);  // the largest float below 2^31: 2147483521 slots
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 4.f);
  EXPECT_EQ(w.NextIndex(), 1);
  // 2147483646 rounds to 2^31 as a float, which no int holds: nothing is written.
  w.AddWeightedValue(8.f, 2147483646.f);
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 4.f);

  // No slots: both operations do nothing.
  for (int size : {0, -3}) {
    WeightedValue empty(size);
    empty.AddWeightedValue(3.f, 1.f);
    EXPECT_EQ(empty.GetWeightedValue(), 0.f);
  }
  // A ring of one takes every value.
  WeightedValue one(1);
  one.AddWeightedValue(9.f, 1e9f);
  EXPECT_EQ(one.GetWeightedValue(), 9.f);
}

TEST(Values, LayersAndMasks) {
  EXPECT_EQ(LayerHelper::Or({Layer::Ground, Layer::ShopPlatform}), 768);
  EXPECT_EQ(LayerHelper::Or({}), 0);
  EXPECT_TRUE(Extensions::Contains(768, 9));
  EXPECT_FALSE(Extensions::Contains(768, 7));
  EXPECT_TRUE(Extensions::Contains(1 << 8, 40));  // 40 & 31 = 8
  EXPECT_TRUE(Extensions::Contains(INT_MIN, 31));

  EqualityData<int> d;
  EXPECT_EQ(d.Data, 0);
  EXPECT_EQ(d.EqualityType, EqualityType::LessThan);
  EXPECT_EQ(d.LogicType, LogicType::And);
}
