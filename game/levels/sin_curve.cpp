/*
 * Maps points between the world and a road whose centre line swings along z as a sine, and
 * describes the road beside them. Both queries convert their point first, then pass the world and
 * road forms of that one point to RoadInfoAt, which takes the heading from a second point further
 * on. The start position is subtracted on the way in and added on the way back.
 */
#include "game/levels/sin_curve.h"

#include <cmath>

namespace Halvorn {

namespace {

constexpr float kLookAhead = 2.f;
constexpr float kMinLength = 0.00001f;

// The negated comparison also catches a NaN length, so a degenerate vector gives zero.
host::Vector3 UnitOrZero(const host::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > kMinLength)) return host::Vector3(0.f);
  return v / length;
}

// Cross(up, forward) with up = (0, 1, 0).
host::Vector3 RightOf(const host::Vector3& forward) { return host::Vector3(forward.z, 0.f, -forward.x); }

}  // namespace

SinCurve::SinCurve(float amplitude, float frequency) : m_Amplitude(amplitude), m_Frequency(kTwoPi / frequency) {}

// Zero is not the only bad period: 1e-39 also fails, as 2π / 1e-39 exceeds the float range.
bool SinCurve::IsUsable(float amplitude, float frequency) {
  return std::isfinite(amplitude) && std::fabs(amplitude) <= kMaxAmplitude && std::isfinite(frequency) && frequency != 0.f && std::isfinite(kTwoPi / frequency);
}

// With amplitude 2, period 8 and the start at the origin, world (5, 0, 2) has swing 2 * sin(π/2) =
// 2 and gives road (3, 0, 2).
host::Vector3 SinCurve::ConvertToRoad(const host::Vector3& w) const {
  const host::Vector3 p = w - m_StartPosition;
  return host::Vector3(p.x - m_Amplitude * std::sin(m_Frequency * p.z), 0.f, p.z);
}

host::Vector3 SinCurve::ConvertToWorld(const host::Vector3& r) const {
  return host::Vector3(r.x + m_Amplitude * std::sin(m_Frequency * r.z), 0.f, r.z) + m_StartPosition;
}

// The road frame at world point w, which lies at road point r: the direction towards the point
// a little further along the road, its right-hand side, and the centre line beside w.
ICurve::RoadInfo SinCurve::RoadInfoAt(const host::Vector3& w, const host::Vector3& r) const {
  const host::Vector3 ahead = ConvertToWorld(r + host::Vector3(0.f, 0.f, kLookAhead));
  RoadInfo info;
  info.ForwardInWorldSpace = UnitOrZero(ahead - w);
  info.RightInWorldSpace = RightOf(info.ForwardInWorldSpace);
  info.RoadCenterPointInWorldSpace = w - r.x * info.RightInWorldSpace;
  return info;
}

ICurve::RoadResponse SinCurve::QueryRoad(const host::Vector3& p) {
  RoadResponse response;
  response.PointInRoadSpace = ConvertToRoad(p);
  response.RoadInfo = RoadInfoAt(p, response.PointInRoadSpace);
  return response;
}

ICurve::WorldResponse SinCurve::QueryWorld(const host::Vector3& r) {
  WorldResponse response;
  response.PointInWorldSpace = ConvertToWorld(r);
  response.RoadInfo = RoadInfoAt(response.PointInWorldSpace, r);
  return response;
}

}  // namespace Halvorn
