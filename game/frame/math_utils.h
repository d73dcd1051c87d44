// Piecewise-linear interpolation, range remapping and a physics positioning step.
#pragma once

#include "host/math.h"

#include <cmath>
#include <span>

namespace Halvorn::MathUtils {

// Maps x through the points (intervals[k], values[k]): linear between points, extended along
// the first segment below intervals[0], flat past the last point. Fewer than two intervals or
// counts that differ log an error and give 0.
float Interpolate(float interval, std::span<const float> values, std::span<const float> intervals);

// (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped. An empty range throws
// std::invalid_argument("Invalid range specified. Division by zero.").
float Remap(float value, float from1, float to1, float from2, float to2);

// Moves a body towards targetPosition through its velocity; a step longer than 1 unit stops
// the body and places it at the target at once. Body needs Position(), SetPosition(v) and
// SetVelocity(v).
template <class Body>
void SetPosWithPhysics(const host::Vector3& targetPosition, Body& rb) {
  const host::Vector3 delta = targetPosition - rb.Position();
  if (glm::length(delta) > 1.f) {
    rb.SetVelocity(host::Vector3(0.f));
    rb.SetPosition(targetPosition);
  } else {
    rb.SetVelocity(delta);
  }
}

}  // namespace Halvorn::MathUtils
