/*
 * Lays a flat ribbon along a path and writes it into an existing mesh, replacing its contents. The
 * first overload makes evenly spaced path points from the given ones; the second gives each path
 * point two vertices, one on either side, and joins neighbouring pairs with two triangles.
 */
#include "game/levels/road_generator.h"

#include <cmath>
#include <cstdint>

namespace Halvorn {

void RoadGenerator::CreateRoadMesh(host::Mesh& mesh, const host::Matrix4& pointsToMesh,
                                   const std::vector<host::Vector3>& points, float roadWidth, float vertexSpacing) {
  const host::BezierPath path(points);
  const host::VertexPath vertexPath(path, vertexSpacing, pointsToMesh);
  CreateRoadMesh(mesh, vertexPath, roadWidth * 0.5f);
}

void RoadGenerator::CreateRoadMesh(host::Mesh& mesh, const host::VertexPath& path, float halfWidth) {
  const std::size_t n = path.NumPoints();
  const bool closed = path.IsClosedLoop();
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.triangles.clear();
  // A single point (or none) spans no ribbon; an open path of one point would also ask for a
  // negative number of triangles.
  if (n < 2) {
    // The mesh is still marked changed, so a ribbon from an earlier build disappears.
    mesh.SetTriangles({});
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    return;
  }

  // A negative width would swap the two edges and reverse the triangles' winding while the normals
  // stayed as they were.
  const float h = std::fabs(halfWidth);
  const std::size_t vertexCount = 2 * n;
  // A closed path needs one more segment, from the last point back to the first.
  const std::size_t segments = closed ? n : n - 1;
  mesh.vertices.resize(vertexCount);
  mesh.normals.resize(vertexCount);
  mesh.uv.resize(vertexCount);
  std::vector<std::uint32_t> triangles(6 * segments);

  const auto& positions = path.Points();
  const auto& tangents = path.Tangents();
  const auto& normals = path.Normals();
  const auto& times = path.Times();
  // Corners 0 and 1 are this point's pair, 2 and 3 the next one's; both triangles wind the same
  // way.
  static constexpr std::size_t kCorner[6] = {0, 2, 1, 1, 2, 3};
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t v = 2 * i;
    mesh.vertices[v] = positions[i] - h * normals[i];
    mesh.vertices[v + 1] = positions[i] + h * normals[i];
    mesh.uv[v] = {0.f, times[i]};
    mesh.uv[v + 1] = {1.f, times[i]};
    const host::Vector3 up = glm::cross(tangents[i], normals[i]);
    mesh.normals[v] = up;
    mesh.normals[v + 1] = up;
    if (i < segments) {
      // The modulo matters only for the closing segment: with 4 points, v = 6 gives 6, 0, 7, 7, 0,
      // 1.
      for (std::size_t c = 0; c < 6; ++c) triangles[6 * i + c] = static_cast<std::uint32_t>((v + kCorner[c]) % vertexCount);
    }
  }
  mesh.SetTriangles(std::move(triangles));
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}

}  // namespace Halvorn
