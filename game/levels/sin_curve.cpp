#include "game/levels/sin_curve.h"

#include <cmath>

namespace Halvorn {

namespace {

constexpr float kLookAhead = 2.f;
constexpr float kMinLength = 0.00001f;

host::Vector3 UnitOrZero(const host::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > kMinLength)) return host::Vector3(0.f);
  return v / length;
}

// Cross(up, forward) with up = (0, 1, 0).
host::Vector3 RightOf(const host::Vector3& forward) { return host::Vector3(forward.z, 0.f, -forward.x); }

}  // namespace

SinCurve::SinCurve(float amplitude, float frequency) : m_Amplitude(amplitude), m_Frequency(kTwoPi / frequency) {}

bool SinCurve::IsUsable(float amplitude, float frequency) {
  return std::isfinite(amplitude) && std::fabs(amplitude) <= kMaxAmplitude && std::isfinite(frequency) && frequency != 0.f && std::isfinite(kTwoPi / frequency);
}

host::Vector3 SinCurve::ConvertToRoad(const host::Vector3& w) const {
  const host::Vector3 p = w - m_StartPosition;
  return host::Vector3(p.x - m_Amplitude * std::sin(m_Frequency * p.z), 0.f, p.z);
}

host::Vector3 SinCurve::ConvertToWorld(const host::Vector3& r) const {
  return host::Vector3(r.x + m_Amplitude * std::sin(m_Frequency * r.z), 0.f, r.z) + m_StartPosition;
}

ICurve::RoadResponse SinCurve::QueryRoad(const host::Vector3& p) {
  RoadResponse response;
  const host::Vector3 q = ConvertToRoad(p);
  response.PointInRoadSpace = q;
  const host::Vector3 ahead = ConvertToWorld(q + host::Vector3(0.f, 0.f, kLookAhead));
  const host::Vector3 forward = UnitOrZero(ahead - p);
  const host::Vector3 right = RightOf(forward);
  response.RoadInfo.ForwardInWorldSpace = forward;
  response.RoadInfo.RightInWorldSpace = right;
  response.RoadInfo.RoadCenterPointInWorldSpace = p - q.x * right;
  return response;
}

ICurve::WorldResponse SinCurve::QueryWorld(const host::Vector3& r) {
  WorldResponse response;
  const host::Vector3 w = ConvertToWorld(r);
  response.PointInWorldSpace = w;
  const host::Vector3 ahead = ConvertToWorld(r + host::Vector3(0.f, 0.f, kLookAhead));
  const host::Vector3 forward = UnitOrZero(ahead - w);
  const host::Vector3 right = RightOf(forward);
  response.RoadInfo.ForwardInWorldSpace = forward;
  response.RoadInfo.RightInWorldSpace = right;
  response.RoadInfo.RoadCenterPointInWorldSpace = w - r.x * right;
  return response;
}

}  // namespace Halvorn
