#include "game/frame/weighted_value.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Halvorn {

WeightedValue::WeightedValue(int size) : m_WeightedValues(size > 0 ? static_cast<std::size_t>(size) : 0u, 0.f) {}

void WeightedValue::AddWeightedValue(float value, float weight) {
  const std::int64_t size = static_cast<std::int64_t>(m_WeightedValues.size());
  if (size < 1) return;
  const double product = std::trunc(static_cast<double>(size - 1) * static_cast<double>(weight));
  // Only a product that fits an int gives a count; huge, infinite or NaN products write nothing.
  if (!std::isfinite(product) || product < static_cast<double>(std::numeric_limits<int>::min()) ||
      product > static_cast<double>(std::numeric_limits<int>::max()))
    return;
  const std::int64_t count = static_cast<std::int64_t>(product) + 1;
  if (count < 1) return;
  // Writing more than size slots only wraps around with the same value: write each slot once
  // and move the index on by the full count.
  const std::int64_t writes = count < size ? count : size;
  for (std::int64_t i = 0; i < writes; ++i)
    m_WeightedValues[static_cast<std::size_t>((m_WeightedValuesIndex + i) % size)] = value;
  m_WeightedValuesIndex = static_cast<int>((m_WeightedValuesIndex + count % size) % size);
}

float WeightedValue::GetWeightedValue() const {
  if (m_WeightedValues.empty()) return 0.f;
  float sum = 0.f;
  for (float v : m_WeightedValues) sum += v;
  return sum / static_cast<float>(m_WeightedValues.size());
}

}  // namespace Halvorn
