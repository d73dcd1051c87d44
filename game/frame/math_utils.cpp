/*
 * Evaluates a piecewise-linear curve and maps a value linearly from one range to another.
 */
#include "game/frame/math_utils.h"

#include "host/log.h"

#include <limits>
#include <stdexcept>

namespace Halvorn::MathUtils {

// The points must be in ascending order, since the first segment whose upper end is not below x is
// taken. With intervals {0, 10, 20} and values {0, 100, 50}, x = 15 gives 100 + 5 * -50 / 10 = 75,
// x = -5 gives -50 and x = 25 gives 50.
float Interpolate(float interval, std::span<const float> values, std::span<const float> intervals) {
  if (intervals.size() < 2 || intervals.size() != values.size()) {
    host::Log::Error(
        "Invalid input. The number of values must be equal to the number of intervals, and at least two "
        "intervals are required.");
    return 0.f;
  }
  const std::size_t n = intervals.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // A NaN x fails every comparison but must still take the first segment.
    if (interval <= intervals[i + 1] || (std::isnan(interval) && i == 0))
      return values[i] + ((interval - intervals[i]) * (values[i + 1] - values[i])) / (intervals[i + 1] - intervals[i]);
  }
  return values[n - 1];
}

float Remap(float value, float from1, float to1, float from2, float to2) {
  // The smallest positive float: a difference is below it only when it is zero, so very narrow
  // ranges still pass.
  constexpr float eps = std::numeric_limits<float>::denorm_min();
  if (std::fabs(from1 - to1) < eps || std::fabs(from2 - to2) < eps)
    throw std::invalid_argument("Invalid range specified. Division by zero.");
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace Halvorn::MathUtils
