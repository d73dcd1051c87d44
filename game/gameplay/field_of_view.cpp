/*
 * Casts a fan of rays to shape the cone mesh and tests colliders to keep the list of seen targets.
 * The two jobs run apart: LateUpdate redraws the mesh, while a routine begun in Start, and again
 * in OnEnable, repeats FindVisibleTargets after a delay. Both take the centre, radius and obstacle
 * mask from the same helpers, so picture and search agree on what blocks the view. Start creates
 * the mesh, and until then DrawFieldOfView returns at once.
 */
#include "game/gameplay/field_of_view.h"

#include "host/log.h"
#include "host/physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Halvorn {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

bool SamePoint(const host::Vector3& a, const host::Vector3& b) {
  const host::Vector3 d = a - b;
  // Squared length, so points within about 0.00001 units count as the same.
  return glm::dot(d, d) < 1e-10f;
}

// Angle between two directions in degrees; 0 when either is (nearly) zero.
double AngleBetween(const host::Vector3& a, const host::Vector3& b) {
  // The arctangent of cross length and dot product needs no unit vectors and stays precise near 0
  // and 180 degrees. For (0, 0, 1) and (1, 0, 1) both are 1, which gives 45.
  const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
  const double dot = ax * bx + ay * by + az * bz;
  if (cross == 0.0 && dot == 0.0) return 0.0;
  return std::atan2(cross, dot) * (180.0 / std::numbers::pi);
}

std::uint32_t Mask(const std::vector<Layer>& layers) {
  return static_cast<std::uint32_t>(LayerHelper::Or(std::span<const Layer>(layers.data(), layers.size())));
}

}  // namespace

float FieldOfView::Radius() const { return std::isfinite(ViewRadius) && ViewRadius > 0.f ? ViewRadius : 0.f; }

host::Vector3 FieldOfView::Center() const {
  if (host::MeshFilter* holder = ViewMeshHolder.Get()) return holder->GetTransform().Position();
  return GetTransform().Position();
}

host::Vector3 FieldOfView::DirectionFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += GetTransform().EulerAngles().y;
  const float a = angleInDegrees * kDegToRad;
  return {std::sin(a), 0.f, std::cos(a)};
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
  const host::Vector3 center = Center();
  const host::Vector3 dir = DirectionFromAngle(globalAngle, true);
  const float radius = Radius();
  host::RaycastHit hit;
  if (host::Physics::Raycast(center, dir, hit, radius, Mask(m_ObstacleLayers)))
    return ViewCastInfo(true, hit.point, hit.distance, globalAngle);
  // A miss reports the full radius as its distance, so two misses differ by 0 and never look like
  // a step between surfaces.
  return ViewCastInfo(false, center + dir * radius, radius, globalAngle);
}

EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const {
  float a = minViewCast.Angle;
  float b = maxViewCast.Angle;
  // The world origin stands for "no point found on this side"; DrawFieldOfView drops such points.
  host::Vector3 pointA{0.f}, pointB{0.f};
  for (int i = 0; i < EdgeResolveIterations; ++i) {
    const float c = (a + b) / 2.f;
    const ViewCastInfo cast = ViewCast(c);
    // Compared with the first ray, not the latest one: a stays on the side that matches
    // minViewCast and b on the other. Five halvings of a 1 degree gap leave 1/32 degree between
    // them.
    const bool thresholdExceeded = std::abs(minViewCast.Distance - cast.Distance) > EdgeDistanceThreshold;
    if (cast.IsHit == minViewCast.IsHit && !thresholdExceeded) {
      a = c;
      pointA = cast.Point;
    } else {
      b = c;
      pointB = cast.Point;
    }
  }
  return EdgeInfo(pointA, pointB);
}

void FieldOfView::DrawFieldOfView() {
  host::MeshFilter* holder = ViewMeshHolder.Get();
  if (!holder || !m_ViewMesh) return;
  host::Transform& view = holder->GetTransform();

  // Keep only the turn about the vertical axis. A rotation with no y/w part at all (upside
  // down) has no meaningful turn left; it becomes no turn instead of an invalid quaternion.
  const host::Quaternion r = view.Rotation();
  host::Quaternion flat(r.w, 0.f, r.y, 0.f);
  const float len = std::sqrt(flat.w * flat.w + flat.y * flat.y);
  flat = len > 1e-6f ? host::Quaternion(flat.w / len, 0.f, flat.y / len, 0.f) : host::Identity();
  // Must come before the rays: the yaw and InverseTransformPoint below read the levelled
  // transform.
  view.SetRotation(flat);

  host::Mesh& mesh = *m_ViewMesh;
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.triangles.clear();

  // The step count is the nearest integer (halves to even), at least one and bounded; an
  // angle or resolution that is not a number gives no cone at all.
  const float wanted = ViewAngle * MeshResolution;
  if (std::isfinite(ViewAngle) && std::isfinite(wanted)) {
    // Clamped while still a float, because casting an out-of-range float to int is undefined. An
    // angle of 60 at resolution 1 gives 60 steps, hence 61 rays.
    const float rounded = std::nearbyint(std::clamp(wanted, 1.f, static_cast<float>(kMaxSteps)));
    const int steps = std::max(1, static_cast<int>(rounded));
    const float stepAngle = ViewAngle / static_cast<float>(steps);
    const float yaw = view.EulerAngles().y;

    std::vector<host::Vector3> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    ViewCastInfo previous;
    for (int i = 0; i <= steps; ++i) {
      // Multiplied out from the left border instead of summed, so rounding does not pile up. A yaw
      // of 90 and an angle of 60 sweep from 60 to 120 degrees.
      const float angle = yaw - ViewAngle / 2.f + stepAngle * static_cast<float>(i);
      const ViewCastInfo cast = ViewCast(angle);
      if (i > 0) {
        const bool thresholdExceeded = std::abs(previous.Distance - cast.Distance) > EdgeDistanceThreshold;
        // An edge lies between two rays when only one hits, or when both hit at clearly different
        // depths. PointA goes in before PointB to keep the outline in order of angle.
        if (previous.IsHit != cast.IsHit || (previous.IsHit && cast.IsHit && thresholdExceeded)) {
          const EdgeInfo edge = FindEdge(previous, cast);
          if (!SamePoint(edge.PointA, host::Vector3(0.f))) points.push_back(edge.PointA);
          if (!SamePoint(edge.PointB, host::Vector3(0.f))) points.push_back(edge.PointB);
        }
      }
      points.push_back(cast.Point);
      previous = cast;
    }

    mesh.vertices.reserve(points.size() + 1);
    // Vertex 0 is the tip of the fan: the rays start at the holder's position, which is the origin
    // of its local space.
    mesh.vertices.push_back(host::Vector3(0.f));
    for (const host::Vector3& p : points) mesh.vertices.push_back(view.InverseTransformPoint(p));
    std::vector<std::uint32_t> triangles;
    if (points.size() >= 2) {
      triangles.reserve((points.size() - 1) * 3);
      // Point k is vertex k + 1, so n points make n - 1 triangles; three points give (0, 1, 2) and
      // (0, 2, 3).
      for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        triangles.push_back(0);
        triangles.push_back(static_cast<std::uint32_t>(k + 1));
        triangles.push_back(static_cast<std::uint32_t>(k + 2));
      }
    }
    mesh.SetTriangles(std::move(triangles));
  }
  // Also reached when no cone was built, so the emptied mesh replaces the old shape.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}

void FieldOfView::FindVisibleTargets() {
  host::MeshFilter* holder = ViewMeshHolder.Get();
  const host::Transform& view = holder ? holder->GetTransform() : GetTransform();
  const host::Vector3 center = Center();
  const host::Vector3 forward = view.Forward();
  const float radius = Radius();
  const std::uint32_t obstacles = Mask(m_ObstacleLayers);

  std::vector<host::Ref<host::Transform>> found;
  if (radius > 0.f) {
    for (host::Collider* candidate : host::Physics::OverlapSphere(center, radius, Mask(m_TargetLayers))) {
      host::Transform& t = candidate->GetTransform();
      const host::Vector3 offset = t.Position() - center;
      const float distance = glm::length(offset);
      // A target on the centre has no direction; its zero vector makes AngleBetween return 0,
      // which passes any positive view angle.
      const host::Vector3 dir = distance > 0.00001f ? offset / distance : host::Vector3(0.f);
      // The angle is measured in space, so height counts too: an offset of 3 up and 3 ahead of a
      // level view is 45 degrees off, outside a 60 degree cone. Written as a negated "less than"
      // so that NaN is rejected.
      if (!(AngleBetween(forward, dir) < static_cast<double>(ViewAngle) / 2.0)) continue;
      // The ray ends at the target's position, so an obstacle behind it does not hide it.
      if (host::Physics::Raycast(center, dir, distance, obstacles)) continue;
      found.emplace_back(&t);
    }
  }

  auto contains = [](const std::vector<host::Ref<host::Transform>>& list, const host::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const host::Ref<host::Transform>& r) { return r.Get() == t; });
  };

  // Targets whose objects are gone have nothing left to announce; they just leave the list.
  std::erase_if(m_VisibleTargets, [](const host::Ref<host::Transform>& r) { return !r; });

  // Listeners may destroy targets or change what is found; every pass re-reads the list.
  for (;;) {
    auto it = std::find_if(m_VisibleTargets.begin(), m_VisibleTargets.end(),
                           [&](const host::Ref<host::Transform>& r) { return !r || !contains(found, r.Get()); });
    if (it == m_VisibleTargets.end()) break;
    host::Ref<host::Transform> gone = *it;
    // Removed before the event, so listeners see a list without the target and no iterator is held
    // across the call.
    m_VisibleTargets.erase(it);
    if (host::Transform* t = gone.Get()) TargetExit.Invoke(*t);
  }
  for (const host::Ref<host::Transform>& f : found) {
    host::Transform* t = f.Get();
    // Several colliders on one object put its transform in found more than once; this check still
    // announces it once.
    if (!t || contains(m_VisibleTargets, t)) continue;
    m_VisibleTargets.push_back(f);
    TargetEnter.Invoke(*t);
  }
}

host::Routine FieldOfView::FindTargetsWithDelay(float delay) {
  for (;;) {
    // Waits first, so the first search comes one delay after the routine starts.
    co_await host::Seconds{delay};
    FindVisibleTargets();
  }
}

void FieldOfView::Start() {
  m_ViewMesh = std::make_shared<host::Mesh>();
  m_ViewMesh->name = "View Mesh";
  if (host::MeshFilter* holder = ViewMeshHolder.Get())
    holder->mesh = m_ViewMesh;
  else
    host::Log::Warning("FieldOfView: no view mesh holder is set; the cone is not drawn");
  m_Started = true;
  m_Search = StartRoutine(FindTargetsWithDelay(kTargetSearchDelay));
}

void FieldOfView::OnEnable() {
  if (!m_Started) return;  // Start sets everything up the first time
  // Coming back after a disable: show the cone again and restart the search, which stops
  // when the object is deactivated.
  if (host::MeshFilter* holder = ViewMeshHolder.Get()) holder->GetGameObject().SetActive(true);
  // If the old search is still running, stopping it keeps two from running side by side.
  StopRoutine(m_Search);
  m_Search = StartRoutine(FindTargetsWithDelay(kTargetSearchDelay));
}

void FieldOfView::LateUpdate() { DrawFieldOfView(); }

void FieldOfView::OnDisable() {
  // The visible list is kept, so after coming back the first search announces only what differs
  // from it.
  if (host::MeshFilter* holder = ViewMeshHolder.Get()) holder->GetGameObject().SetActive(false);
}

}  // namespace Halvorn
