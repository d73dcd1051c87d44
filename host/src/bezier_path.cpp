/*
 * Turns a list of points into a smooth cubic curve on the y = 0 plane, then into evenly spaced
 * points with tangents and normals. BezierPath keeps one anchor per accepted point and derives two
 * handles per anchor, so segment s runs from anchor s to anchor s + 1. VertexPath first walks the
 * curve as a fine polyline that measures length, then places its points at regular distances along
 * that polyline. Spacing applies before localToWorld, while the stored lengths and times are
 * measured after it.
 */
#include "host/bezier_path.h"

#include "host/log.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// In path units. Dropping points closer than this to the last kept anchor keeps neighbour
// distances above zero, which the divisions by dPrev and dNext rely on.
constexpr float kCoincident = 1e-5f;
constexpr float kHandleShare = 1.f / 3.f;

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
  const float len = glm::length(v);
  // A NaN length fails the first comparison and an overflowed one fails the second, so both end in
  // the fallback.
  return len > 1e-12f && std::isfinite(len) ? v / len : fallback;
}

}  // namespace

BezierPath::BezierPath(const std::vector<Vector3>& points) {
  bool skippedBad = false;
  for (const Vector3& raw : points) {
    if (!Finite(raw)) {
      skippedBad = true;
      continue;
    }
    // Height is dropped before the distance test, so two successive points that differ only in y
    // become one anchor.
    const Vector3 p(raw.x, 0.f, raw.z);
    if (!m_anchors.empty() && glm::length(p - m_anchors.back()) < kCoincident) continue;
    m_anchors.push_back(p);
  }
  if (skippedBad) Log::Warning("BezierPath: points that are not finite were left out");
  const std::size_t n = m_anchors.size();
  m_handlesAfter.assign(n, Vector3(0.f));
  m_handlesBefore.assign(n, Vector3(0.f));
  if (n < 2) return;

  // Inner anchors: handles along the line from the previous to the next neighbour.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const Vector3 toPrev = m_anchors[i - 1] - m_anchors[i];
    const Vector3 toNext = m_anchors[i + 1] - m_anchors[i];
    const float dPrev = glm::length(toPrev), dNext = glm::length(toNext);
    // A full turn back (next == previous) has no direction of its own: use the way in.
    const Vector3 dir = SafeNormalize(toNext / dNext - toPrev / dPrev, -toPrev / dPrev);
    // Each handle reaches a third of the way to its own neighbour, so uneven gaps keep their
    // shape. With previous (0,0,0), anchor (3,0,0) and next (3,0,6), dir is about (0.71,0,0.71);
    // the handles lie 1 unit behind and 2 units ahead of the anchor along it.
    m_handlesBefore[i] = m_anchors[i] - dir * dPrev * kHandleShare;
    m_handlesAfter[i] = m_anchors[i] + dir * dNext * kHandleShare;
  }
  // Ends: halfway towards the neighbour's handle (a straight line for two anchors).
  const Vector3 nextOfFirst = n > 2 ? m_handlesBefore[1] : m_anchors[1];
  // For two anchors at x = 0 and x = 6 both handles land on x = 3. The line is straight, but equal
  // steps of t do not cover equal distances, which is why VertexPath measures length.
  m_handlesAfter[0] = (m_anchors[0] + nextOfFirst) * 0.5f;
  const Vector3 prevOfLast = n > 2 ? m_handlesAfter[n - 2] : m_anchors[n - 2];
  m_handlesBefore[n - 1] = (m_anchors[n - 1] + prevOfLast) * 0.5f;
}

std::array<Vector3, 4> BezierPath::SegmentPoints(std::size_t s) const {
  // An index past the end means the last segment. The path needs at least one segment, or the
  // subtraction wraps around; the callers here test IsValid() first.
  s = std::min(s, NumSegments() - 1);
  return {m_anchors[s], m_handlesAfter[s], m_handlesBefore[s + 1], m_anchors[s + 1]};
}

Vector3 BezierPath::Evaluate(std::size_t segment, float t) const {
  if (!IsValid()) return Vector3(0.f);
  const auto p = SegmentPoints(segment);
  // A t that is not finite counts as the start of the segment; other values are held to its ends.
  t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
  const float u = 1.f - t;
  return u * u * u * p[0] + 3.f * u * u * t * p[1] + 3.f * u * t * t * p[2] + t * t * t * p[3];
}

// The result is the change per unit of t, not a unit vector, and it can be zero where control
// points coincide. VertexPath normalises it and supplies fallbacks.
Vector3 BezierPath::Derivative(std::size_t segment, float t) const {
  if (!IsValid()) return Vector3(0.f);
  const auto p = SegmentPoints(segment);
  t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
  const float u = 1.f - t;
  return 3.f * u * u * (p[1] - p[0]) + 6.f * u * t * (p[2] - p[1]) + 3.f * t * t * (p[3] - p[2]);
}

VertexPath::VertexPath(const BezierPath& path, float spacing, const Matrix4& localToWorld) {
  // Every early return in this constructor leaves the point arrays empty.
  if (!path.IsValid()) return;
  if (!std::isfinite(spacing) || spacing <= 0.f) {
    Log::WarningF("VertexPath: spacing {} is not above 0; the vertex path is empty", spacing);
    return;
  }

  // A fine polyline along the curve, remembering where on which segment each sample is.
  struct Sample {
    Vector3 p;
    std::size_t segment;
    float t;
    float distance;
  };
  std::vector<Sample> fine;
  // Only the first anchor is added by hand. Each segment then adds k = 1 to steps, so a shared
  // anchor appears once, tagged with the earlier segment at t = 1.
  fine.push_back({path.Anchor(0), 0, 0.f, 0.f});
  for (std::size_t s = 0; s < path.NumSegments(); ++s) {
    const auto c = path.SegmentPoints(s);
    // The control polygon is never shorter than the curve, so four steps per unit keep samples a
    // quarter unit apart or less on average until the cap. An estimate of 10 gives 40 steps; an
    // estimate of 1 is raised to 8.
    const float estimate = glm::length(c[1] - c[0]) + glm::length(c[2] - c[1]) + glm::length(c[3] - c[2]);
    // Huge (finite) anchors can overflow the estimate to inf or NaN: sample finely then.
    const int steps = std::isfinite(estimate) ? static_cast<int>(std::clamp(std::ceil(estimate * 4.f), 8.f, 512.f)) : 512;
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const Vector3 p = path.Evaluate(s, t);
      // The new sample is built before push_back runs, so fine.back() still means the previous
      // sample.
      fine.push_back({p, s, t, fine.back().distance + glm::length(p - fine.back().p)});
    }
  }
  const float total = fine.back().distance;
  if (!(total > 0.f) || !std::isfinite(total)) return;
  // The 2 allows for the point at distance 0 and the closing end point.
  if (total / spacing + 2.f > static_cast<float>(kMaxPoints)) {
    const float wider = total / static_cast<float>(kMaxPoints - 2);
    Log::WarningF("VertexPath: spacing {} needs too many points over length {}; using {}", spacing, total, wider);
    spacing = wider;
  }

  std::vector<Vector3> localPoints, localTangents;
  auto emit = [&](std::size_t i, float distance) {
    // Between fine samples i and i + 1 (or at the last one).
    const Sample& a = fine[i];
    const Sample& b = fine[std::min(i + 1, fine.size() - 1)];
    const float span = b.distance - a.distance;
    const float f = span > 0.f ? std::clamp((distance - a.distance) / span, 0.f, 1.f) : 0.f;
    const Vector3 p = a.p + (b.p - a.p) * f;
    const std::size_t seg = b.segment;
    // When the samples straddle an anchor, a.t is 1 on the previous segment, which is t = 0 on b's
    // segment. With b.t = 0.125 and f = 0.5 the result is 0.0625 on b's segment.
    const float t = a.segment == b.segment ? a.t + (b.t - a.t) * f : b.t * f;
    const Vector3 chord = b.p - a.p;
    localPoints.push_back(p);
    // If the derivative vanishes, the direction between the two samples is used, and kForward if
    // those coincide as well.
    localTangents.push_back(SafeNormalize(path.Derivative(seg, t), SafeNormalize(chord, kForward)));
  };
  // This index only moves forward because d grows with k. It stops at the second to last sample,
  // so a following sample exists.
  std::size_t i = 0;
  // With total 10 and spacing 3 the points fall at 0, 3, 6, 9 and then the end at 10. With spacing
  // 2.5 the regular point at 10 is skipped, so the end is not doubled.
  const std::size_t regular = static_cast<std::size_t>(std::floor(total / spacing));
  for (std::size_t k = 0; k <= regular; ++k) {
    const float d = static_cast<float>(k) * spacing;
    // A point right at the end is the end point itself.
    if (k > 0 && total - d < spacing * 1e-3f) break;
    while (i + 1 < fine.size() - 1 && fine[i + 1].distance < d) ++i;
    emit(i, d);
  }
  emit(fine.size() - 2, total);
  // Replaces the interpolated position with the exact last sample, so rounding cannot move the end
  // of the path.
  localPoints.back() = fine.back().p;

  // Taking the 3x3 part drops the translation, which must not affect directions.
  const glm::mat3 basis(localToWorld);
  const std::size_t n = localPoints.size();
  m_points.reserve(n);
  m_tangents.reserve(n);
  m_normals.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Vector3 tangent = localTangents[k];
    const Vector3 normal = SafeNormalize(glm::cross(kUp, tangent), kRight);
    m_points.push_back(Vector3(localToWorld * Vector4(localPoints[k], 1.f)));
    m_tangents.push_back(SafeNormalize(basis * tangent, tangent));
    m_normals.push_back(SafeNormalize(basis * normal, normal));
  }
  m_cumulative.assign(n, 0.f);
  for (std::size_t k = 1; k < n; ++k) m_cumulative[k] = m_cumulative[k - 1] + glm::length(m_points[k] - m_points[k - 1]);
  m_length = m_cumulative.back();
  m_times.resize(n);
  // If the transform collapses the path to zero length, times are spread evenly by index. The
  // start and end points are both emitted, so n - 1 is at least 1.
  for (std::size_t k = 0; k < n; ++k)
    m_times[k] = m_length > 0.f ? m_cumulative[k] / m_length : static_cast<float>(k) / static_cast<float>(n - 1);
  m_times.back() = 1.f;
}

}  // namespace host
