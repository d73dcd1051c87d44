// The road curve: converts between world space and road space. Road space is (lateral
// offset to the right of the centreline, height on the straight road or 0 on the sine road,
// position along the road measured as world z).
#pragma once

#include "host/math.h"

namespace Halvorn {

class ICurve {
 public:
  struct RoadInfo {
    host::Vector3 ForwardInWorldSpace{0.f};  // unit direction of the road, or zero
    host::Vector3 RightInWorldSpace{0.f};    // unit direction to its right, or zero
    host::Vector3 RoadCenterPointInWorldSpace{0.f};
  };
  struct RoadResponse {
    ICurve::RoadInfo RoadInfo;
    host::Vector3 PointInRoadSpace{0.f};
  };
  struct WorldResponse {
    ICurve::RoadInfo RoadInfo;
    host::Vector3 PointInWorldSpace{0.f};
  };

  virtual ~ICurve() = default;

  virtual host::Vector3 StartPosition() const = 0;
  virtual void SetStartPosition(const host::Vector3& start) = 0;
  virtual bool IsGenerated() const = 0;
  virtual RoadResponse QueryRoad(const host::Vector3& pointInWorldSpace) = 0;
  virtual WorldResponse QueryWorld(const host::Vector3& pointInRoadSpace) = 0;
};

}  // namespace Halvorn
