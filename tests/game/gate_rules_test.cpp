// Gate arithmetic and texts: money truncation and refusal, evolution days per kind, value and
// change texts, the obstacle's years text, band timing and the plank break index.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/frame/number_text.h"
#include "game/gameplay/gate_rules.h"
#include "game/gameplay/obstacle_rules.h"

using namespace Halvorn;

// A year counts 365 days, so 2 years give 730, and the sign passes through, so -400 days stay
// -400. Kinds that change something other than the evolution date give a false result instead of a
// day count.
TEST(GateRules, EvoDaysPerKind) {
  EXPECT_EQ(GateRules::EvoDaysAdded(GateType::EvoYears, 2.f), 730.f);
  EXPECT_EQ(GateRules::EvoDaysAdded(GateType::EvoMonths, 6.f), 180.f);  // months are 30 days
  EXPECT_EQ(GateRules::EvoDaysAdded(GateType::EvoDays, -400.f), -400.f);
  EXPECT_FALSE(GateRules::EvoDaysAdded(GateType::FireRate, 1.f));
  EXPECT_FALSE(GateRules::EvoDaysAdded(GateType::Money, 1.f));
  // 9 matches no named kind and must get the same false result as FireRate and Money.
  EXPECT_FALSE(GateRules::EvoDaysAdded(static_cast<GateType>(9), 1.f));
}

// The value loses its fraction before it is added: 5 and -2.5 give 5 - 2 = 3, whereas truncating
// the sum 2.5 would give 2. For the same reason -0.9 counts as 0 and is accepted on an empty
// balance.
TEST(GateRules, MoneyTruncatesTowardZeroAndRefusesBelowZero) {
  struct Case {
    std::int64_t money;
    float v;
    std::optional<std::int64_t> after;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // An empty result means refusal. NaN, the infinities and 1e30 have no 64-bit integer value, and
  // converting them would be undefined behaviour, so they must be caught before the cast.
  const Case cases[] = {
      {0, 10.7f, 10},   {8, -5.f, 3},   {3, -5.f, std::nullopt}, {5, -2.5f, 3},
      {0, -0.9f, 0},    {0, 0.f, 0},    {0, nan, std::nullopt},  {0, inf, std::nullopt},
      {0, -inf, std::nullopt}, {0, 1e30f, std::nullopt},
      {std::numeric_limits<std::int64_t>::max(), 1.f, std::nullopt},  // refused, not wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.money << " + " << c.v);
    EXPECT_EQ(GateRules::MoneyAfterGate(c.money, c.v), c.after);
  }
}

TEST(GateRules, Texts) {
  EXPECT_EQ(GateRules::MoneyText(10.7f), "+ 10.7 $");
  EXPECT_EQ(GateRules::MoneyText(-5.f), "- 5 $");
  EXPECT_EQ(GateRules::MoneyText(0.f), "+ 0 $");
  // Eight digits exceed the seven kept, so the text switches to exponent form and rounds the last
  // digit up.
  EXPECT_EQ(GateRules::MoneyText(12345678.f), "+ 1.234568E+07 $");

  EXPECT_EQ(GateRules::ValueText(12.f), "12");
  EXPECT_EQ(GateRules::ValueText(12.5f), "12.5");
  EXPECT_EQ(GateRules::ValueText(-0.5f), "-0.5");
  EXPECT_EQ(GateRules::ValueText(-1.f), "-1");
  // 0.25 is exact in binary, so this is a true tie. Whether a decimal is shown depends on the
  // value before rounding: 12 prints bare, but 12.96 prints as 13.0.
  EXPECT_EQ(GateRules::ValueText(0.25f), "0.3");  // one decimal, half away from zero
  EXPECT_EQ(GateRules::ValueText(-0.25f), "-0.3");
  EXPECT_EQ(GateRules::ValueText(12.96f), "13.0");

  EXPECT_EQ(GateRules::ChangeText(1.f), "1");
  EXPECT_EQ(GateRules::ChangeText(0.25f), "0.2");  // ties to even
  EXPECT_EQ(GateRules::ChangeText(0.35f), "0.3");  // 0.35f lies below 0.35
  EXPECT_EQ(GateRules::ChangeText(-1.f), "-1");
  EXPECT_EQ(GateRules::ChangeText(12.f), "12");
  EXPECT_EQ(GateRules::ChangeText(-0.5f), "-0.5");

  // A negative value alone is not enough: -0.5 keeps the positive model and -1 switches it. NaN
  // stays on the positive side.
  EXPECT_FALSE(GateRules::ShowsNegativeModel(-0.5f));
  EXPECT_TRUE(GateRules::ShowsNegativeModel(-1.f));
  EXPECT_FALSE(GateRules::ShowsNegativeModel(0.f));
  EXPECT_TRUE(GateRules::ShowsNegativeModel(-std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(GateRules::ShowsNegativeModel(std::numeric_limits<float>::quiet_NaN()));
}

TEST(NumberTextGeneral, SignificantDigitsAndExponents) {
  EXPECT_EQ(NumberText::General(12.0, 7), "12");
  EXPECT_EQ(NumberText::General(0.0001, 7), "0.0001");
  EXPECT_EQ(NumberText::General(0.00001, 7), "1E-05");
  EXPECT_EQ(NumberText::General(1234567.0, 7), "1234567");
  // Rounding to seven digits carries this into an eighth digit, so the choice of exponent form has
  // to follow the rounding.
  EXPECT_EQ(NumberText::General(9999999.5, 7), "1E+07");
  EXPECT_EQ(NumberText::General(1048576.5, 7), "1048577");  // an exact tie goes away from zero
  EXPECT_EQ(NumberText::General(-2.5, 7), "-2.5");
  EXPECT_EQ(NumberText::General(-0.0, 7), "0");
  EXPECT_EQ(NumberText::General(static_cast<float>(0.1f), 7), "0.1");
  EXPECT_EQ(NumberText::General(1e300, 7), "1E+300");
}

TEST(ObstacleRules, YearsLostText) {
  EXPECT_EQ(ObstacleRules::YearsLostText(-365), "- 1 years");
  EXPECT_EQ(ObstacleRules::YearsLostText(-30), "- 0 years");
  EXPECT_EQ(ObstacleRules::YearsLostText(-547), "- 1 years");
  EXPECT_EQ(ObstacleRules::YearsLostText(-548), "- 2 years");
  EXPECT_EQ(ObstacleRules::YearsLostText(-730), "- 2 years");
  EXPECT_EQ(ObstacleRules::YearsLostText(-912), "- 2 years");  // 2.4986
  // 2147483648 / 365 is about 5883516.84, which rounds up. The magnitude of the lowest int does
  // not fit in an int, so negating it in that type would overflow.
  EXPECT_EQ(ObstacleRules::YearsLostText(std::numeric_limits<int>::min()), "- 5883517 years");
}

// The first argument must exceed the second by more than 1.5: a gap of exactly 1.5 is refused, and
// so is 3 - 2 = 1. The multiplier is one plus the argument, so -1 brings the speed to zero.
TEST(ObstacleRules, BandWindowIsStrict) {
  EXPECT_FALSE(ObstacleRules::BandMayAct(1.5f, 0.f));
  EXPECT_TRUE(ObstacleRules::BandMayAct(1.52f, 0.f));
  EXPECT_FALSE(ObstacleRules::BandMayAct(3.f, 2.f));
  EXPECT_FLOAT_EQ(ObstacleRules::BandSpeedMultiplier(0.5f), 1.5f);
  EXPECT_FLOAT_EQ(ObstacleRules::BandSpeedMultiplier(-0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ObstacleRules::BandSpeedMultiplier(0.f), 1.f);
  EXPECT_FLOAT_EQ(ObstacleRules::BandSpeedMultiplier(-1.f), 0.f);
}

// The first argument is the share of integrity left: 1 gives the first plank and 0 the last.
// Values outside 0 to 1 are clamped, NaN gives index 0, and a count of zero gives -1 because there
// is no plank to name.
TEST(ObstacleRules, PlankBreakIndexEdges) {
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(0.5f, 0), -1);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(0.f, 4), 3);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(1.f, 4), 0);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(-5.f, 4), 3);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(1e30f, 4), 0);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(std::numeric_limits<float>::quiet_NaN(), 4), 0);
  EXPECT_EQ(ObstacleRules::PlankBreakIndex(0.f, 1), 0);
}
