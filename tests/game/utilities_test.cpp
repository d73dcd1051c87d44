// Interpolation, remapping, number texts, shuffles and layer operations.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <stdexcept>
#include <vector>

#include "game/frame/extensions.h"
#include "game/frame/math_utils.h"
#include "game/frame/utility.h"
#include "host/log.h"
#include "host/random.h"
#include "support/host_fixture.h"

using namespace Halvorn;

// The first argument is looked up among the intervals (third) and the result comes from the values
// (second). Above the last interval the result stays at the last value, so 15 gives 10; below the
// first, the opening segment's slope carries on, so -5 gives -5.
TEST(Utilities, InterpolateIsPiecewiseLinear) {
  const std::vector<float> v2{0.f, 10.f}, i2{0.f, 10.f};
  EXPECT_FLOAT_EQ(MathUtils::Interpolate(5.f, v2, i2), 5.f);
  EXPECT_FLOAT_EQ(MathUtils::Interpolate(15.f, v2, i2), 10.f);
  EXPECT_FLOAT_EQ(MathUtils::Interpolate(-5.f, v2, i2), -5.f);
  EXPECT_TRUE(std::isnan(MathUtils::Interpolate(std::nanf(""), v2, i2)));
  const std::vector<float> v3{0.f, 100.f, 100.f}, i3{0.f, 10.f, 20.f};
  EXPECT_FLOAT_EQ(MathUtils::Interpolate(10.f, v3, i3), 100.f);
  // The multi-gate slider: years against three unlock requirements.
  const std::vector<float> fill{0.f, 0.33f, 0.66f, 1.f}, years{0.f, 10.f, 20.f, 40.f};
  // 30 lies halfway between 20 and 40, so the result is halfway between 0.66 and 1.
  EXPECT_FLOAT_EQ(MathUtils::Interpolate(30.f, fill, years), 0.83f);

  host::LogCapture log;
  const std::vector<float> one{1.f};
  // Three values against two intervals, then a single pair: each call returns 0 and logs one
  // error.
  EXPECT_EQ(MathUtils::Interpolate(1.f, v3, i2), 0.f);
  EXPECT_EQ(MathUtils::Interpolate(1.f, one, one), 0.f);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                           "Invalid input. The number of values must be equal to the number of intervals, and at "
                           "least two intervals are required."));
}

TEST(Utilities, RemapExtrapolatesAndRefusesEmptyRanges) {
  EXPECT_FLOAT_EQ(MathUtils::Remap(0.f, -1.f, 1.f, -1.75f, 1.75f), 0.f);
  EXPECT_FLOAT_EQ(MathUtils::Remap(1.f, -1.f, 1.f, -1.75f, 1.75f), 1.75f);
  // 2 lies 1.5 range widths from -1, and -1.75 + 1.5 * 3.5 = 3.5: input beyond the range is not
  // clamped.
  EXPECT_FLOAT_EQ(MathUtils::Remap(2.f, -1.f, 1.f, -1.75f, 1.75f), 3.5f);
  // The first set has an empty input range, the second an empty output range; both are refused
  // with the same message.
  for (auto args : {std::vector<float>{1.f, 1.f, 0.f, 1.f}, std::vector<float>{0.f, 1.f, 5.f, 5.f}}) {
    try {
      MathUtils::Remap(0.5f, args[0], args[1], args[2], args[3]);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid range specified. Division by zero.");
    }
  }
}

TEST(Utilities, SetPosWithPhysicsMovesByVelocityOrJumps) {
  struct Body {
    host::Vector3 position{0.f}, velocity{9.f};
    host::Vector3 Position() const { return position; }
    void SetPosition(const host::Vector3& p) { position = p; }
    void SetVelocity(const host::Vector3& v) { velocity = v; }
  } body;
  // A target about 0.71 away turns into velocity and leaves the position alone; the one 3 away
  // below sets the position and clears the velocity, so no old motion is left over.
  MathUtils::SetPosWithPhysics({0.5f, 0.f, 0.5f}, body);
  EXPECT_EQ(body.velocity, host::Vector3(0.5f, 0.f, 0.5f));
  EXPECT_EQ(body.position, host::Vector3(0.f));
  MathUtils::SetPosWithPhysics({3.f, 0.f, 0.f}, body);
  EXPECT_EQ(body.velocity, host::Vector3(0.f));
  EXPECT_EQ(body.position, host::Vector3(3.f, 0.f, 0.f));
}

TEST(Utilities, RankSuffixes) {
  struct Case {
    int rank;
    const char* suffix;
  } cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {10, "th"}, {21, "st"}, {11, "st"},
               {12, "nd"}, {13, "rd"}, {0, "th"}, {-1, "th"}, {INT_MIN, "th"}, {INT_MAX, "th"}};
  // Zero and negative ranks read "th", down to INT_MIN, whose sign cannot be flipped within an
  // int.
  for (const auto& c : cases) EXPECT_EQ(Utility::GetRankSuffix(c.rank), c.suffix) << c.rank;
}

TEST(Utilities, ShortenNumberTexts) {
  struct Case {
    std::int64_t amount;
    // k allows the K form, which starts at 10'000; millions and above are shortened either way. Up
    // to two decimals are kept, trailing zeros are dropped, and negative amounts are written in
    // full.
    bool k;
    const char* text;
  } cases[] = {
      {1'234'567, false, "1.23M"},
      {2'000'000, true, "2M"},
      {12'000, true, "12K"},
      {12'000, false, "12000"},
      {9'999, true, "9999"},
      {10'000, true, "10K"},
      {12'345, true, "12.35K"},     // rounded, not truncated
      {1'125'000, false, "1.13M"},  // an exact half rounds away from zero
      {1'999'999, false, "2M"},
      {999'999, true, "1000K"},
      {1'500'000'000, false, "1.5B"},
      {2'000'000'000'000, false, "2T"},
      {3'450'000'000'000'000, false, "3.45Q"},
      {INT64_MAX, false, "9.22E"},
      {-5'000'000, true, "-5000000"},
      {INT64_MIN, true, "-9223372036854775808"},
      {0, true, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utility::ShortenNumber(c.amount, c.k), c.text) << c.amount;
}

TEST(Utilities, CompareFloatEqualityIsStrict) {
  EXPECT_TRUE(Utility::CompareFloatEquality(1.f, 1.005f, 0.01f));
  EXPECT_FALSE(Utility::CompareFloatEquality(1.f, 1.02f, 0.01f));
  // The difference must be below the tolerance, so a tolerance of 0 rejects even equal values.
  EXPECT_FALSE(Utility::CompareFloatEquality(1.f, 1.f, 0.f));
  EXPECT_FALSE(Utility::CompareFloatEquality(std::nanf(""), std::nanf(""), 1.f));
}

// Cash is cut to two decimals, not rounded: 999'999 reads 999.99K and 1'009 reads 1K. The decimals
// go only when both are zero, so 1'500 reads 1.50K.
TEST(Utilities, CashTexts) {
  struct Case32 {
    std::int32_t amount;
    const char* text;
  } cases32[] = {{999, "999"},       {1'000, "1K"},       {1'005, "1K"},          {1'009, "1K"},
                 {1'010, "1.01K"},   {1'050, "1.05K"},    {1'500, "1.50K"},       {999'999, "999.99K"},
                 {1'000'000, "1M"},  {25'999'999, "25.99M"}, {INT32_MAX, "2147.48M"}, {-5'000, "-5000"},
                 {INT32_MIN, "-2147483648"}, {0, "0"}};
  // The amount's type picks the overload: the 32-bit one stops at M, so INT32_MAX reads 2147.48M,
  // while the 64-bit one goes on to B, t, q and Q.
  for (const auto& c : cases32) EXPECT_EQ(Extensions::CashToString(c.amount), c.text) << c.amount;

  struct Case64 {
    std::int64_t amount;
    const char* text;
  } cases64[] = {
      {999, "999"},
      {1'050, "1.05K"},
      {25'999'999, "25.99M"},
      {3'000'000'000, "3B"},
      {999'999'999'999, "999.99B"},
      {1'234'000'000'000, "1.23t"},
      {5'000'000'000'000'000, "5q"},
      {1'000'000'000'000'000'000, "1Q"},
      {INT64_MAX, "9.22Q"},
      {-5'000, "-5000"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases64) EXPECT_EQ(Extensions::CashToString(c.amount), c.text) << c.amount;
}

TEST(Utilities, VectorText) {
  // The first separator has no space after its dash, so a negative second number shows two dashes
  // in a row. Numbers are rounded to four decimals.
  EXPECT_EQ(Extensions::ToString2({1.f, -2.5f, 0.123456f}), "1.0000 --2.5000 - 0.1235");
  EXPECT_EQ(Extensions::ToString2({0.f, 0.f, 1234.5f}), "0.0000 -0.0000 - 1234.5000");
}

TEST(Utilities, ShuffleAndRandomPick) {
  // One entry draws no random number.
  host::Random::Seed(42);
  const std::uint64_t expectedNext = host::Random::Next();
  host::Random::Seed(42);
  std::vector<int> single{5};
  Extensions::Shuffle(single);
  EXPECT_EQ(host::Random::Next(), expectedNext);
  EXPECT_EQ(single, std::vector<int>{5});

  std::vector<int> empty;
  Extensions::Shuffle(empty);
  // An empty list gives 0, the default int, instead of reading an entry.
  EXPECT_EQ(Extensions::GetRandom(empty), 0);

  // Fisher-Yates from the end: for n = 8 .. 2, k = Range(0, n) and entries k and n - 1 swap.
  // The order for seed 9 is pinned, so a change of draws or swaps shows.
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  host::Random::Seed(9);
  Extensions::Shuffle(a);
  EXPECT_EQ(a, (std::vector<int>{1, 7, 6, 2, 5, 4, 3, 8}));
  host::Random::Seed(9);
  std::vector<int> byHand{1, 2, 3, 4, 5, 6, 7, 8};
  // Range leaves out its upper end, so k stays within 0 .. n - 1 and an entry may swap with
  // itself. Seeding with 9 again gives this loop the same draws Shuffle had.
  for (int n = 8; n > 1; --n) std::swap(byHand[host::Random::Range(0, n)], byHand[n - 1]);
  EXPECT_EQ(a, byHand);

  const std::vector<std::string> names{"a", "b", "c"};
  host::Random::Seed(3);
  std::string picks;
  for (int i = 0; i < 12; ++i) picks += Extensions::GetRandom(names);
  EXPECT_EQ(picks, "cbbbcccabbaa");
  host::Random::Seed(3);
  std::string byIndex;
  for (int i = 0; i < 12; ++i) byIndex += names[host::Random::Range(0, 3)];
  EXPECT_EQ(picks, byIndex) << "every entry has its index's chance, the last one included";
}

TEST(Utilities, ShopNamesUpperCaseByCodePointNeverSplittingACharacter) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"ascii", "red cap 2", "RED CAP 2"},
      {"latin-1", "caf\u00e9 cr\u00e8me \u00e0\u00f6\u00fe", "CAF\u00c9 CR\u00c8ME \u00c0\u00d6\u00de"},
      {"latin-1 without a capital of its own", "\u00df \u00f7 \u00aa", "\u00df \u00f7 \u00aa"},
      {"y with diaeresis and micro", "\u00ff\u00b5", "\u0178\u039c"},
      {"latin extended-a", "\u0101\u0107\u0142\u0144\u0151\u0161\u017a\u017e\u0131\u017f",
       "\u0100\u0106\u0141\u0143\u0150\u0160\u0179\u017dIS"},
      {"capitals stay", "\u00c9\u0141\u0178", "\u00c9\u0141\u0178"},
      {"greek and cyrillic", "\u03b1\u03c2 \u0436\u0451", "\u0391\u03a3 \u0416\u0401"},
      {"outside the tables", "\u4e2d\U0001F600", "\u4e2d\U0001F600"},
      {"broken bytes stay as they are", "a\xC3 \xE2\x82 \xC0\xAF \xED\xA0\x80 b",
       "A\xC3 \xE2\x82 \xC0\xAF \xED\xA0\x80 B"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::ToUpperInvariant(c.in), c.out) << c.name;

  // The empty string and Unicode spaces such as the no-break space count as blank.
  for (const char* blank : {"", "  \t\n", "\u00a0", "\u2003\u3000 "}) EXPECT_TRUE(Utility::IsBlank(blank)) << blank;
  // The bytes C2 and A0 together encode the no-break space, but either one alone is malformed and
  // counts as text.
  for (const char* text : {"a", " \u00e9 ", "\xC2", "\xA0"}) EXPECT_FALSE(Utility::IsBlank(text)) << text;
}

using UtilitiesOnObjects = testing_support::HostTest;
TEST_F(UtilitiesOnObjects, SetLayerRecursivelyReachesEveryDescendant) {
  auto* root = host::GameObject::Create("Root");
  auto* child = host::GameObject::Create("Child", &root->GetTransform());
  auto* grandchild = host::GameObject::Create("Grandchild", &child->GetTransform());
  // The walk has to visit inactive objects too, or the child and the grandchild below it would
  // miss the new layer.
  child->SetActive(false);
  Extensions::SetLayerRecursively(*root, 9);
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(child->Layer(), 9);
  EXPECT_EQ(grandchild->Layer(), 9);
}
