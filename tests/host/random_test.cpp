// The seedable random source and its ranges.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <climits>
#include <set>

#include "host/random.h"

namespace {

// The generator's state is shared by all callers of the static methods, so seeding again with 42
// must replay the same 20 draws.
TEST(Random, SameSeedSameSequence) {
  host::Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(host::Random::Range(0, 1000));
  host::Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(host::Random::Range(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
  host::Random::Seed(7);
  struct Case {
    int lo, hi;
  };
  // The widths are 2, 6, 1, 4294967295 and 1; the fourth does not fit in an int, and the last sits
  // against the top of the type.
  for (const Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = host::Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Widened before subtracting, since INT_MAX - INT_MIN overflows int. For a width of at most 6,
    // 2000 draws should hit every value: -3 to 3 gives six, -3 through 2.
    if (static_cast<long long>(c.hi) - c.lo <= 6) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo));
    }
  }
  EXPECT_EQ(host::Random::Range(4, 4), 4);  // empty range
  // A reversed range yields its first argument, unlike the float overload, which accepts either
  // order.
  EXPECT_EQ(host::Random::Range(9, 2), 9);
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
  host::Random::Seed(3);
  for (int i = 0; i < 5000; ++i) {
    const float v = host::Random::Range(-1.f, 2.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 2.f);
    const float r = host::Random::Range(2.f, -1.f);
    ASSERT_GE(r, -1.f);
    ASSERT_LE(r, 2.f);
    const float u = host::Random::Value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  EXPECT_EQ(host::Random::Range(3.f, 3.f), 3.f);
  // A NaN bound must not spread into the result.
  EXPECT_EQ(host::Random::Range(std::numeric_limits<float>::quiet_NaN(), 1.f), 1.f);
}

TEST(Random, PointsInsideTheUnitSphereAndCircle) {
  host::Random::Seed(11);
  for (int i = 0; i < 1000; ++i) {
    // The slack above 1 allows for float rounding in the length.
    ASSERT_LE(glm::length(host::Random::InsideUnitSphere()), 1.0001f);
    ASSERT_LE(glm::length(host::Random::InsideUnitCircle()), 1.0001f);
  }
}

}  // namespace
