// Vector and rotation helpers over GLM. World axes: y up, +z forward, +x right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace host {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kUp{0.f, 1.f, 0.f};
inline constexpr Vector3 kForward{0.f, 0.f, 1.f};
inline constexpr Vector3 kRight{1.f, 0.f, 0.f};

inline Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }
// Rotation from Euler angles in degrees, applied z, then x, then y (the usual engine order).
Quaternion EulerDegrees(const Vector3& degrees);
inline Quaternion EulerDegrees(float x, float y, float z) { return EulerDegrees(Vector3(x, y, z)); }
// Euler angles in degrees (0..360) of a rotation, in the same convention.
Vector3 ToEulerDegrees(const Quaternion& q);
// Rotation that looks along forward with the given up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
float InverseLerp(float a, float b, float v);  // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace host
