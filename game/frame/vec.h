// Serializable float vectors used by level data and camera settings.
//
// A ground position is stored as a Vec2 of world x and world z and lies at height 0.
#pragma once

#include "host/json.h"
#include "host/math.h"

namespace Halvorn {

struct Vec2 {
  float X = 0.f;
  float Y = 0.f;  // world z for a ground position, world y otherwise

  Vec2() = default;
  Vec2(float x, float y) : X(x), Y(y) {}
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

// JSON: objects with numeric members "X", "Y" (and "Z"). A missing or non-numeric member
// keeps its current value (0 for a new vector).
void to_json(host::Json& j, const Vec2& v);
void from_json(const host::Json& j, Vec2& v);
void to_json(host::Json& j, const Vec3& v);
void from_json(const host::Json& j, Vec3& v);
void to_json(host::OrderedJson& j, const Vec2& v);
void to_json(host::OrderedJson& j, const Vec3& v);

}  // namespace Halvorn
