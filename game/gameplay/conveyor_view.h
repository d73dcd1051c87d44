// The belt of a conveyor: copies of one segment template laid end to end along the local z
// axis of a parent.
#pragma once

#include "host/game_object.h"
#include "host/object.h"
#include "host/resources.h"

#include <optional>
#include <string>

namespace Halvorn {

class ConveyorView final : public host::Component {
 public:
  // More segments than this are never laid (a far-off gate in level data would otherwise
  // build millions).
  static constexpr int kMaxSegments = 2000;

  // Host prefab of one segment; it carries a mesh renderer whose bounds give its length in z.
  std::string ConveyorSegmentPrefab;
  host::Ref<host::Transform> ConveyorSegmentsParent;

  // Lays ceil(length / segment length) segments (none for a negative length or no number).
  void SetLength(float length);
  // The segment count for a belt length; none when the segment length gives no belt.
  static std::optional<int> SegmentCount(float length, float segmentLength);
  // Length along z of one segment, from its template; none (logged) when it has no mesh
  // renderer with a positive size in z.
  std::optional<float> SegmentLength();

 private:
  std::optional<float> m_SegmentLength;
};

}  // namespace Halvorn
