// Bezier paths on the ground and their evenly spaced vertex paths.
#include "host/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace host;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The road's way of sampling a straight line: 100 points from z 0 to z length.
std::vector<Vector3> StraightSamples(float length) {
  std::vector<Vector3> pts;
  const float step = length / 99.f;
  for (int i = 0; i < 100; ++i) pts.emplace_back(0.f, 0.f, step * static_cast<float>(i));
  return pts;
}

}  // namespace

TEST(BezierPathTest, StraightLineVertexPath) {
  for (const auto& points : {std::vector<Vector3>{Vector3(0.f), Vector3(0.f, 0.f, 50.f)}, StraightSamples(50.f)}) {
    SCOPED_TRACE(points.size());
    const VertexPath vp(BezierPath(points), 20.f);
    ASSERT_EQ(vp.NumPoints(), 4u);
    const float z[] = {0.f, 20.f, 40.f, 50.f};
    const float t[] = {0.f, 0.4f, 0.8f, 1.f};
    for (std::size_t i = 0; i < 4; ++i) {
      ExpectNear(vp.Points()[i], Vector3(0.f, 0.f, z[i]), 1e-3f);
      ExpectNear(vp.Tangents()[i], kForward, 1e-4f);
      ExpectNear(vp.Normals()[i], kRight, 1e-4f);  // right of travel along +z
      EXPECT_NEAR(vp.Times()[i], t[i], 1e-4f);
      EXPECT_NEAR(vp.CumulativeLengths()[i], z[i], 1e-3f);
    }
    EXPECT_NEAR(vp.Length(), 50.f, 1e-3f);
    EXPECT_FALSE(vp.IsClosedLoop());
  }
  // Shorter than one spacing: its two ends.
  const VertexPath shortPath(BezierPath({Vector3(0.f), Vector3(0.f, 0.f, 5.f)}), 20.f);
  ASSERT_EQ(shortPath.NumPoints(), 2u);
  ExpectNear(shortPath.Points()[1], Vector3(0.f, 0.f, 5.f), 1e-5f);
}

TEST(BezierPathTest, CurvedLineVertexPath) {
  // A quarter circle of radius 10 turning right: from the origin heading +z to (10, 0, 10)
  // heading +x, around the centre (10, 0, 0).
  const Vector3 centre(10.f, 0.f, 0.f);
  std::vector<Vector3> pts;
  for (int deg = 0; deg <= 90; deg += 10) {
    const float a = glm::radians(static_cast<float>(deg));
    pts.emplace_back(10.f - 10.f * std::cos(a), 0.f, 10.f * std::sin(a));
  }
  const BezierPath path(pts);
  EXPECT_EQ(path.NumSegments(), 9u);
  const float spacing = 1.f;
  const VertexPath vp(path, spacing);
  ASSERT_EQ(vp.NumPoints(), 17u);  // 15.7 units: 0, 1, ..., 15 and the end
  EXPECT_NEAR(vp.Length(), 10.f * glm::half_pi<float>(), 0.05f);
  ExpectNear(vp.Points().front(), Vector3(0.f), 1e-5f);
  ExpectNear(vp.Points().back(), Vector3(10.f, 0.f, 10.f), 1e-4f);
  for (std::size_t i = 0; i < vp.NumPoints(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = vp.Points()[i], tan = vp.Tangents()[i], nrm = vp.Normals()[i];
    EXPECT_NEAR(glm::length(p - centre), 10.f, 0.02f);
    EXPECT_NEAR(glm::length(tan), 1.f, 1e-5f);
    EXPECT_NEAR(glm::length(nrm), 1.f, 1e-5f);
    EXPECT_NEAR(glm::dot(tan, nrm), 0.f, 1e-5f);
    EXPECT_EQ(nrm.y, 0.f);
    // Turning right: the right-hand normal points at the centre.
    EXPECT_GT(glm::dot(nrm, glm::normalize(centre - p)), 0.999f);
    if (i > 0) {
      const float step = glm::length(p - vp.Points()[i - 1]);
      if (i + 1 < vp.NumPoints())
        EXPECT_NEAR(step, spacing, 2e-3f);
      else
        EXPECT_LE(step, spacing + 1e-3f);
      EXPECT_GT(vp.Times()[i], vp.Times()[i - 1]);
    }
  }
  // Free ends: the automatic end handles follow the neighbour, within a few degrees.
  ExpectNear(vp.Tangents().front(), kForward, 0.05f);
  ExpectNear(vp.Tangents().back(), kRight, 0.05f);
  EXPECT_EQ(vp.Times().front(), 0.f);
  EXPECT_EQ(vp.Times().back(), 1.f);
}

TEST(BezierPathTest, PlacedByATransform) {
  const Matrix4 m = glm::translate(Matrix4(1.f), Vector3(5.f, 1.f, 0.f)) * glm::mat4_cast(EulerDegrees(0.f, 90.f, 0.f));
  const VertexPath vp(BezierPath({Vector3(0.f), Vector3(0.f, 0.f, 10.f)}), 5.f, m);
  ASSERT_EQ(vp.NumPoints(), 3u);
  ExpectNear(vp.Points()[2], Vector3(15.f, 1.f, 0.f), 1e-4f);
  ExpectNear(vp.Tangents()[1], kRight, 1e-5f);               // +z turned to +x
  ExpectNear(vp.Normals()[1], Vector3(0.f, 0.f, -1.f), 1e-5f);  // still right of travel
}

TEST(BezierPathTest, DegenerateInputGivesAnEmptyOrCleanedPath) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* label;
    std::vector<Vector3> points;
    float spacing;
    std::size_t expected;
  };
  const Case cases[] = {
      {"no points", {}, 1.f, 0},
      {"one point", {Vector3(1.f)}, 1.f, 0},
      {"coincident points", {Vector3(2.f), Vector3(2.f), Vector3(2.f)}, 1.f, 0},
      {"spacing 0", {Vector3(0.f), Vector3(0.f, 0.f, 10.f)}, 0.f, 0},
      {"negative spacing", {Vector3(0.f), Vector3(0.f, 0.f, 10.f)}, -1.f, 0},
      {"NaN spacing", {Vector3(0.f), Vector3(0.f, 0.f, 10.f)}, nan, 0},
      {"infinite spacing", {Vector3(0.f), Vector3(0.f, 0.f, 10.f)}, inf, 0},
      {"NaN points left out", {Vector3(0.f), Vector3(nan, 0.f, 3.f), Vector3(0.f, 0.f, 10.f)}, 5.f, 3},
      {"repeated points left out", {Vector3(0.f), Vector3(0.f), Vector3(0.f, 0.f, 10.f), Vector3(0.f, 0.f, 10.f)}, 5.f, 3},
      {"only the vertical moves", {Vector3(0.f), Vector3(0.f, 5.f, 0.f)}, 1.f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const VertexPath vp(BezierPath(c.points), c.spacing);
    EXPECT_EQ(vp.NumPoints(), c.expected);
    EXPECT_EQ(vp.Times().size(), c.expected);
    EXPECT_EQ(vp.Normals().size(), c.expected);
    for (const Vector3& p : vp.Points()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
  }
  // Heights are flattened onto the ground.
  const VertexPath raised(BezierPath({Vector3(0.f, 3.f, 0.f), Vector3(0.f, 7.f, 10.f)}), 5.f);
  for (const Vector3& p : raised.Points()) EXPECT_EQ(p.y, 0.f);
  // A spacing far too small for the length still finishes, with a bounded point count.
  const VertexPath dense(BezierPath({Vector3(0.f), Vector3(0.f, 0.f, 1000.f)}), 1e-9f);
  EXPECT_LE(dense.NumPoints(), VertexPath::kMaxPoints);
  EXPECT_GT(dense.NumPoints(), VertexPath::kMaxPoints / 2);
  EXPECT_NEAR(dense.Length(), 1000.f, 0.5f);
  // A path that turns straight back on itself keeps finite tangents.
  const VertexPath back(BezierPath({Vector3(0.f), Vector3(0.f, 0.f, 10.f), Vector3(0.f)}), 2.f);
  for (const Vector3& t : back.Tangents()) EXPECT_NEAR(glm::length(t), 1.f, 1e-4f);
}
