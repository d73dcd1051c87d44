// A smooth open path through points on the ground (x-z plane), and its evenly spaced
// vertex path, as roads and other ribbons along a curve need them.
//
// The path is a chain of cubic Bezier segments, one between each two neighbouring
// anchors, with control points placed automatically: each anchor's handles lie along the
// direction from its previous to its next neighbour, a third of the way to each (the end
// handles point at their neighbour's handle). Points are flattened to y = 0; points that are
// not finite, or that coincide with the point before them, are skipped.
#pragma once

#include "host/math.h"

#include <array>
#include <vector>

namespace host {

class BezierPath {
 public:
  BezierPath() = default;
  explicit BezierPath(const std::vector<Vector3>& points);

  // False when fewer than two distinct points were left: such a path has no segments.
  bool IsValid() const { return m_anchors.size() >= 2; }
  std::size_t NumAnchors() const { return m_anchors.size(); }
  std::size_t NumSegments() const { return m_anchors.size() < 2 ? 0 : m_anchors.size() - 1; }
  const Vector3& Anchor(std::size_t i) const { return m_anchors[i]; }
  // Anchor, handle, handle, anchor of a segment (index below NumSegments()).
  std::array<Vector3, 4> SegmentPoints(std::size_t segment) const;
  Vector3 Evaluate(std::size_t segment, float t) const;    // t in 0..1, clamped
  Vector3 Derivative(std::size_t segment, float t) const;  // d/dt of Evaluate

 private:
  std::vector<Vector3> m_anchors;
  std::vector<Vector3> m_handlesAfter;   // per anchor, towards the next
  std::vector<Vector3> m_handlesBefore;  // per anchor, towards the previous
};

// Points along a path, a fixed distance apart along it (the last step may be shorter, so
// that the path ends at its last anchor).
class VertexPath {
 public:
  static constexpr std::size_t kMaxPoints = 100000;

  VertexPath() = default;
  // spacing <= 0 or not finite, or an invalid path, gives an empty vertex path. A spacing
  // that would need more than kMaxPoints points is widened to fit (with a warning).
  // Positions, tangents and normals are placed by localToWorld.
  VertexPath(const BezierPath& path, float spacing, const Matrix4& localToWorld = Matrix4(1.f));

  std::size_t NumPoints() const { return m_points.size(); }
  bool IsClosedLoop() const { return false; }
  float Length() const { return m_length; }  // along the vertices, after placing

  const std::vector<Vector3>& Points() const { return m_points; }
  // Unit direction of travel at each point.
  const std::vector<Vector3>& Tangents() const { return m_tangents; }
  // Unit vector in the ground plane, to the right of travel (+x when travelling along +z).
  const std::vector<Vector3>& Normals() const { return m_normals; }
  // 0 at the first point, 1 at the last, growing with the length travelled.
  const std::vector<float>& Times() const { return m_times; }
  // Length travelled from the first point to each point.
  const std::vector<float>& CumulativeLengths() const { return m_cumulative; }

 private:
  std::vector<Vector3> m_points, m_tangents, m_normals;
  std::vector<float> m_times, m_cumulative;
  float m_length = 0.f;
};

}  // namespace host
