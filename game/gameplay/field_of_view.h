// A horizontal cone of vision for a scene object.
//
// Every frame the cone mesh on ViewMeshHolder is rebuilt to show the part of the cone that
// obstacle colliders do not hide; every 0.2 s of game time the targets inside the cone that
// are in plain sight are worked out, and those coming into or going out of view are announced.
// The holder's position is the cone's centre; its turn about y orients the cone (any tilt is
// taken off every frame). See docs/field_of_view.md.
#pragma once

#include "game/frame/layer.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/mesh.h"
#include "host/object.h"
#include "host/renderers.h"
#include "host/routine.h"

#include <memory>
#include <vector>

namespace Halvorn {

struct ViewCastInfo {
  bool IsHit = false;
  host::Vector3 Point{0.f};  // world
  float Distance = 0.f;
  float Angle = 0.f;  // degrees
  ViewCastInfo() = default;
  ViewCastInfo(bool hit, const host::Vector3& point, float distance, float angle)
      : IsHit(hit), Point(point), Distance(distance), Angle(angle) {}
};

struct EdgeInfo {
  host::Vector3 PointA{0.f};  // world
  host::Vector3 PointB{0.f};
  EdgeInfo() = default;
  EdgeInfo(const host::Vector3& pointA, const host::Vector3& pointB) : PointA(pointA), PointB(pointB) {}
};

class FieldOfView final : public host::Component {
 public:
  static constexpr float kTargetSearchDelay = 0.2f;
  // Upper bound on the rays of one mesh, so that a huge resolution cannot stall a frame.
  static constexpr int kMaxSteps = 3600;

  float ViewRadius = 6.f;             // units
  float ViewAngle = 60.f;             // full opening, degrees
  float MeshResolution = 1.f;         // rays per degree
  int EdgeResolveIterations = 5;      // bisection steps placing an edge between two rays
  float EdgeDistanceThreshold = 1.f;  // hit distances further apart than this meet different surfaces
  host::Ref<host::MeshFilter> ViewMeshHolder;

  // Targets in view, in the order they came into view. Entries read null once their object
  // is gone; they are dropped at the next search without an exit event.
  const std::vector<host::Ref<host::Transform>>& VisibleTargets() const { return m_VisibleTargets; }
  const std::shared_ptr<host::Mesh>& ViewMesh() const { return m_ViewMesh; }

  void SetObstacleLayers(std::vector<Layer> layers) { m_ObstacleLayers = std::move(layers); }
  void SetTargetLayers(std::vector<Layer> layers) { m_TargetLayers = std::move(layers); }
  const std::vector<Layer>& ObstacleLayers() const { return m_ObstacleLayers; }
  const std::vector<Layer>& TargetLayers() const { return m_TargetLayers; }

  host::Event<host::Transform&> TargetExit;
  host::Event<host::Transform&> TargetEnter;

  // World position of the holder's object (this object's position while there is no holder).
  host::Vector3 Center() const;
  // (sin a, 0, cos a): 0 degrees is +z, 90 is +x. Not global: this object's turn about y is added.
  host::Vector3 DirectionFromAngle(float angleInDegrees, bool angleIsGlobal) const;
  // One ray of ViewRadius from Center against the obstacle layers.
  ViewCastInfo ViewCast(float globalAngle) const;
  // Bisects between two rays for the edge where what they meet changes.
  EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
  void FindVisibleTargets();
  void DrawFieldOfView();

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  host::Routine FindTargetsWithDelay(float delay);
  // ViewRadius when finite and not negative, else 0.
  float Radius() const;

  std::vector<host::Ref<host::Transform>> m_VisibleTargets;
  std::shared_ptr<host::Mesh> m_ViewMesh;
  std::vector<Layer> m_ObstacleLayers;
  std::vector<Layer> m_TargetLayers;
  host::RoutineHandle m_Search;
  bool m_Started = false;
};

}  // namespace Halvorn
