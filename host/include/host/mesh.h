// Triangle meshes and the built-in primitive shapes.
#pragma once

#include "host/bounds.h"
#include "host/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Vertices with normals and texture coordinates, and one sub-mesh of triangles (three
// indices each). Edit the arrays, then call RecalculateBounds (and RecalculateNormals when the
// normals are not set by hand); the renderer re-uploads whenever the version changes.
class Mesh {
 public:
  Mesh();

  std::string name;  // for logs and tools only
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> triangles;

  // Indices pointing past the vertex array and a trailing partial triangle are dropped.
  void SetTriangles(std::vector<std::uint32_t> indices);
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return m_bounds; }
  // Call after editing the arrays so that the renderer uploads them again.
  void MarkChanged() { ++m_version; }
  std::uint64_t Version() const { return m_version; }
  std::uint64_t UniqueId() const { return m_id; }
  // Number of whole triangles whose indices are all in range.
  std::size_t ValidIndexCount() const;

 private:
  Bounds m_bounds;
  std::uint64_t m_version = 1;
  std::uint64_t m_id;
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Quad, Plane };

// Shared, unit-sized meshes (cube 1x1x1, sphere diameter 1, cylinder and capsule 2 high and 1 wide,
// quad 1x1 facing -z, plane 10x10 facing up), built once.
std::shared_ptr<Mesh> GetPrimitiveMesh(PrimitiveType type);

class GameObject;
class Transform;
// A new object with a MeshFilter and a MeshRenderer with one default material.
GameObject* CreatePrimitive(PrimitiveType type, Transform* parent = nullptr);

}  // namespace host
