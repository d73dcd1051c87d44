/*
 * Converts between Euler degrees and quaternions, builds look rotations and eases scalars towards
 * targets. Both Euler functions rely on the same axis order, so changing it in one breaks the
 * round trip. SmoothDamp keeps its state in the caller's velocity, which must be passed back at
 * each step.
 */
#include "host/math.h"

#include <cmath>

namespace host {

Quaternion EulerDegrees(const Vector3& d) {
  const Vector3 r = glm::radians(d);
  // z first, then x, then y: q = qy * qx * qz.
  const Quaternion qx = glm::angleAxis(r.x, kRight);
  const Quaternion qy = glm::angleAxis(r.y, kUp);
  const Quaternion qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
  const Matrix4 m = glm::mat4_cast(q);
  // Column-major: m[col][row].
  const float sinX = -m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees either way, y and z turn about the same axis and cannot be told
  // apart; the other branch sets z to 0 and gives y the whole turn.
  if (std::fabs(sinX) < 0.9999f) {
    x = std::asin(glm::clamp(sinX, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0) w += 360.f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 after the addition above; this
    // returns it to 0.
    if (w >= 360.f) w -= 360.f;
    return w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  // The negated test also catches a NaN length.
  if (!(len > 1e-6f)) return Identity();
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // Looking straight along up gives no right vector, so +z replaces up, then a fixed +x if that
  // fails too.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays within 0..1 for x >= 0, so a long step does not blow up.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  change = glm::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the real target: the result stops there with zero velocity.
  if ((original - current > 0.f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.f;
  }
  return out;
}

}  // namespace host
