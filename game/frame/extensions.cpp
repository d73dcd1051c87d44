/*
 * Changes layers over whole object trees, tests mask bits and builds short texts for money and
 * vectors. Both CashToString overloads choose a unit by size and leave the split into whole part
 * and hundredths to WithHundredths. No state is kept between calls.
 */
#include "game/frame/extensions.h"

#include "game/frame/number_text.h"

#include <fmt/format.h>

namespace Halvorn::Extensions {

void SetLayerRecursively(host::GameObject& obj, int layer) {
  obj.SetLayer(layer);
  for (host::Transform* child : obj.GetTransform().Children()) SetLayerRecursively(child->GetGameObject(), layer);
}

bool Contains(int mask, int layer) {
  // The & 31 keeps the shift below the width of the mask, where a larger shift would be undefined:
  // layer 33 tests bit 1.
  return (static_cast<unsigned>(mask) & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
}

namespace {

// q, then ".hh" when the hundredths are not zero, then the suffix.
std::string WithHundredths(std::int64_t amount, std::int64_t unit, const char* suffix) {
  const std::int64_t q = amount / unit;
  // Integer division drops what is below a hundredth: 1,059 with unit 1,000 leaves 59, and 59 / 10
  // gives 5, so "1.05K". The unit must be at least 100, or this divides by zero.
  const std::int64_t hundredths = (amount % unit) / (unit / 100);
  if (hundredths == 0) return fmt::format("{}{}", q, suffix);
  return fmt::format("{}.{:02}{}", q, hundredths, suffix);
}

}  // namespace

std::string CashToString(std::int32_t amount) {
  // Negative amounts also end here and are printed in full, without a suffix.
  if (amount <= 999) return fmt::format("{}", amount);
  if (amount <= 999'999) return WithHundredths(amount, 1'000, "K");
  return WithHundredths(amount, 1'000'000, "M");
}

std::string CashToString(std::int64_t amount) {
  if (amount <= 999) return fmt::format("{}", amount);
  if (amount <= 999'999) return WithHundredths(amount, 1'000, "K");
  if (amount <= 999'999'999) return WithHundredths(amount, 1'000'000, "M");
  if (amount < 1'000'000'000'000) return WithHundredths(amount, 1'000'000'000, "B");
  if (amount < 1'000'000'000'000'000) return WithHundredths(amount, 1'000'000'000'000, "t");
  if (amount < 1'000'000'000'000'000'000) return WithHundredths(amount, 1'000'000'000'000'000, "q");
  return WithHundredths(amount, 1'000'000'000'000'000'000, "Q");
}

std::string ToString2(const host::Vector3& v) {
  return NumberText::Fixed(v.x, 4, false) + " -" + NumberText::Fixed(v.y, 4, false) + " - " +
         NumberText::Fixed(v.z, 4, false);
}

}  // namespace Halvorn::Extensions
