// The straight road along +z: road space and world space coincide.
#pragma once

#include "game/levels/curve.h"

namespace Halvorn {

class LineCurve final : public ICurve {
 public:
  LineCurve() = default;

  host::Vector3 StartPosition() const override { return m_StartPosition; }
  void SetStartPosition(const host::Vector3& start) override { m_StartPosition = start; }
  bool IsGenerated() const override { return false; }
  // The start is subtracted from world points and added to road points.
  RoadResponse QueryRoad(const host::Vector3& pointInWorldSpace) override;
  WorldResponse QueryWorld(const host::Vector3& pointInRoadSpace) override;

 private:
  host::Vector3 m_StartPosition{0.f};
};

}  // namespace Halvorn
