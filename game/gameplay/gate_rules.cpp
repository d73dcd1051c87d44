#include "game/gameplay/gate_rules.h"

#include "game/frame/number_text.h"

#include <cmath>
#include <limits>

namespace Halvorn::GateRules {

std::optional<float> EvoDaysAdded(GateType type, float v) {
  switch (type) {
    case GateType::EvoYears: return v * 365.f;
    case GateType::EvoMonths: return v * 30.f;
    case GateType::EvoDays: return v;
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> MoneyAfterGate(std::int64_t money, float v) {
  const double whole = std::trunc(static_cast<double>(v));
  // 2^63 is exact in double; anything at or past it (and NaN) has no 64-bit value.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(whole > -kLimit && whole < kLimit)) return std::nullopt;
  const auto change = static_cast<std::int64_t>(whole);
  std::int64_t total = 0;
  if (__builtin_add_overflow(money, change, &total)) return std::nullopt;
  if (total < 0) return std::nullopt;
  return total;
}

std::string MoneyText(float v) {
  if (v >= 0.f) return "+ " + NumberText::General(v, 7) + " $";
  return "- " + NumberText::General(std::fabs(v), 7) + " $";
}

std::string ValueText(float v) {
  const bool whole = std::isfinite(v) && std::fmod(v, 1.f) == 0.f;
  return NumberText::Fixed(v, whole ? 0 : 1, false);
}

std::string ChangeText(float c) {
  // Ties to even, as the default floating-point rounding mode does.
  const double rounded = std::nearbyint(static_cast<double>(c) * 10.0) / 10.0;
  return NumberText::General(static_cast<float>(rounded), 7);
}

bool ShowsNegativeModel(float v) {
  return v <= -1.f;  // trunc(v) < 0 without converting out-of-range values to int
}

}  // namespace Halvorn::GateRules
