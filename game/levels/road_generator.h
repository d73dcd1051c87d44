// Builds the road's ribbon mesh from points along the road.
#pragma once

#include "host/bezier_path.h"
#include "host/math.h"
#include "host/mesh.h"

#include <vector>

namespace Halvorn {

class RoadGenerator {
 public:
  RoadGenerator() = delete;

  // Lays a smooth open path on the ground through points (in order), spaces vertices
  // vertexSpacing apart along it, and fills mesh with a ribbon roadWidth wide. pointsToMesh
  // takes the points into the mesh's own space (the road object's world-to-local matrix).
  // Fewer than two distinct points, or a spacing <= 0, give an empty mesh.
  static void CreateRoadMesh(host::Mesh& mesh, const host::Matrix4& pointsToMesh, const std::vector<host::Vector3>& points,
                             float roadWidth, float vertexSpacing);

  // Fills mesh with a ribbon halfWidth (its absolute value) to each side of the vertex path:
  // two vertices per path point (left edge, right edge), u 0 on the left and 1 on the right,
  // v the point's path fraction, normals up for a level road. A path of fewer than two points
  // gives an empty mesh.
  static void CreateRoadMesh(host::Mesh& mesh, const host::VertexPath& path, float halfWidth);
};

}  // namespace Halvorn
