/*
 * Converts points between world and road space by a shift of the start position, without rotation,
 * so the two queries undo each other.
 */
#include "game/levels/line_curve.h"

namespace Halvorn {

ICurve::RoadResponse LineCurve::QueryRoad(const host::Vector3& p) {
  RoadResponse r;
  r.PointInRoadSpace = p - m_StartPosition;
  r.RoadInfo.ForwardInWorldSpace = host::kForward;
  r.RoadInfo.RightInWorldSpace = host::kRight;
  // With the start at (2, 0, 0), world point (5, 1, 30) has centre (2, 1, 30) and road point (3,
  // 1, 30).
  r.RoadInfo.RoadCenterPointInWorldSpace = host::Vector3(m_StartPosition.x, p.y, p.z);
  return r;
}

ICurve::WorldResponse LineCurve::QueryWorld(const host::Vector3& r) {
  WorldResponse w;
  w.PointInWorldSpace = r + m_StartPosition;
  w.RoadInfo.ForwardInWorldSpace = host::kForward;
  w.RoadInfo.RightInWorldSpace = host::kRight;
  w.RoadInfo.RoadCenterPointInWorldSpace =
      host::Vector3(m_StartPosition.x, w.PointInWorldSpace.y, w.PointInWorldSpace.z);
  return w;
}

}  // namespace Halvorn
