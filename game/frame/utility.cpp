#include "game/frame/utility.h"

#include "game/frame/number_text.h"

#include <fmt/format.h>

#include <cmath>

namespace Halvorn::Utility {

std::string GetRankSuffix(int rank) {
  switch (rank % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string ShortenNumber(std::int64_t amount, bool kConvert) {
  struct Row {
    std::int64_t threshold;
    double divisor;
    const char* suffix;
  };
  static constexpr Row rows[] = {
      {1'000'000'000'000'000'000, 1e18, "E"}, {1'000'000'000'000'000, 1e15, "Q"}, {1'000'000'000'000, 1e12, "T"},
      {1'000'000'000, 1e9, "B"},               {1'000'000, 1e6, "M"},
  };
  for (const Row& r : rows)
    if (amount >= r.threshold) return NumberText::Fixed(static_cast<double>(amount) / r.divisor, 2, true) + r.suffix;
  if (amount >= 10'000 && kConvert) return NumberText::Fixed(static_cast<double>(amount) / 1e3, 2, true) + "K";
  return fmt::format("{}", amount);
}

bool CompareFloatEquality(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

}  // namespace Halvorn::Utility
