// Serializable float vectors used by level data and camera settings. A ground position is a
// Vec2 holding world x and world z.
#pragma once

#include "host/math.h"

namespace Halvorn {

struct Vec2 {
  float X = 0.f;
  float Y = 0.f;

  Vec2() = default;
  Vec2(float x, float y) : X(x), Y(y) {}
  // Y takes v.z when useZ, else v.y.
  Vec2(const host::Vector3& v, bool useZ) : X(v.x), Y(useZ ? v.z : v.y) {}

  // (X, 0, Y) when useZ, else (X, Y, 0).
  host::Vector3 ToVector3(bool useZ) const { return useZ ? host::Vector3(X, 0.f, Y) : host::Vector3(X, Y, 0.f); }

  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float X = 0.f;
  float Y = 0.f;
  float Z = 0.f;

  Vec3() = default;
  Vec3(float x, float y, float z) : X(x), Y(y), Z(z) {}
  explicit Vec3(const host::Vector3& v) : X(v.x), Y(v.y), Z(v.z) {}

  host::Vector3 ToVector3() const { return {X, Y, Z}; }

  friend bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace Halvorn
