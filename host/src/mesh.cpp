/*
 * Maintains mesh geometry and generates the primitive shapes. Build adds vertices and triangles
 * through Builder, GetPrimitiveMesh keeps each finished shape after its first request, and
 * CreatePrimitive puts that mesh on a new game object. Objects of one primitive type therefore
 * share a mesh, and editing its vertices changes them all. Indices are read in threes, and
 * triangles that point past the vertex array are dropped or skipped.
 */
#include "host/mesh.h"

#include "host/game_object.h"
#include "host/renderers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace host {

namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;
}  // namespace

Mesh::Mesh() : m_id(g_nextMeshId++) {}

// Checks against the vertices present now, so fill those first; with none, every triangle is
// dropped.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
  // Cuts a trailing partial triangle: 8 indices become 6.
  indices.resize(indices.size() - indices.size() % 3);
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  const auto n = vertices.size();
  for (std::size_t i = 0; i < indices.size(); i += 3)
    if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n) kept.insert(kept.end(), &indices[i], &indices[i] + 3);
  triangles = std::move(kept);
  MarkChanged();
}

// Repeats the range test of SetTriangles because both arrays can be changed directly afterwards.
// With 4 vertices, the indices 0 1 2 2 3 4 count as 3.
std::size_t Mesh::ValidIndexCount() const {
  const auto n = vertices.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    if (triangles[i] < n && triangles[i + 1] < n && triangles[i + 2] < n) count += 3;
  return count;
}

// Face vectors are summed without normalising them first. Their length is twice the triangle's
// area, so large triangles pull a shared vertex's normal harder than small ones.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.f));
  const auto n = vertices.size();
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    // Front faces wind clockwise as seen from the front (y up, +z forward).
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (auto& v : normals) {
    const float len = glm::length(v);
    // A vertex used by no triangle, or whose faces cancel out, has no direction to normalise and
    // gets straight up.
    v = len > 1e-12f ? v / len : Vector3(0.f, 1.f, 0.f);
  }
  MarkChanged();
}

// Neither SetTriangles nor RecalculateNormals does this, so call it after editing vertices.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    m_bounds = {};
    return;
  }
  // Starts inside out so that the first vertex sets both corners. It has to be lowest(), since
  // min() is the smallest positive float.
  Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  m_bounds = Bounds::FromMinMax(lo, hi);
}

namespace {

// Grows positions, normals and uvs together, so that one index is valid in all three.
struct Builder {
  Mesh& m;
  std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
  }
  // A triangle, turned so that it faces along its vertices' normals.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const Vector3 avg = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding, so callers may list them either way round,
    // provided the normals are already set.
    if (glm::dot(face, avg) < 0.f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
  }
  // The corners must follow the outline, because the split runs along the a-c diagonal.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat face centred at c with normal n, half sizes along r and u (r x u facing n).
  void Face(Vector3 c, Vector3 n, Vector3 u, float halfR, float halfU, int divisions = 1, Vector2 uvScale = {1.f, 1.f}) {
    // For n = (0, 0, -1) and u = (0, 1, 0) this gives (1, 0, 0), so the first texture coordinate
    // grows towards +x.
    const Vector3 r = glm::cross(u, -n);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= divisions; ++j)
      for (int i = 0; i <= divisions; ++i) {
        // Divides by divisions, which must be at least 1.
        const float s = static_cast<float>(i) / static_cast<float>(divisions), t = static_cast<float>(j) / static_cast<float>(divisions);
        Add(c + r * ((s * 2.f - 1.f) * halfR) + u * ((t * 2.f - 1.f) * halfU), n, Vector2(s, t) * uvScale);
      }
    // Each side has one more vertex than cells: 10 divisions make 121 vertices and 100 quads.
    const auto row = static_cast<std::uint32_t>(divisions + 1);
    for (int j = 0; j < divisions; ++j)
      for (int i = 0; i < divisions; ++i) {
        const auto a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
        Quad(a, a + row, a + row + 1, a + 1);
      }
  }
};

// Latitude rings from the top pole to the bottom; rings above the equator move up by
// stretch, those below move down, which turns a sphere into a capsule.
void LatLong(Builder& b, float radius, float stretch, int slices, int stacks) {
  const auto base = static_cast<std::uint32_t>(b.m.vertices.size());
  const float totalHeight = 2.f * radius + 2.f * stretch;
  std::vector<std::pair<float, float>> rings;  // angle from the top, vertical shift
  for (int j = 0; j <= stacks; ++j) {
    const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
    // A capsule emits its equator twice, shifted up and down, and the band between the two rings
    // is the straight wall. This needs an even stacks: 16 gives 18 rings, against 17 for the
    // sphere.
    if (stretch > 0.f && j * 2 == stacks) {
      rings.emplace_back(theta, stretch);
      rings.emplace_back(theta, -stretch);
    } else {
      rings.emplace_back(theta, j * 2 < stacks ? stretch : -stretch);
    }
  }
  for (const auto& [theta, shift] : rings) {
    const float y = std::cos(theta), s = std::sin(theta);
    // The first column is repeated at the end with texture coordinate 1; sharing it would squeeze
    // the whole texture backwards into the last strip.
    for (int i = 0; i <= slices; ++i) {
      const float phi = 2.f * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const Vector3 n(s * std::cos(phi), y, s * std::sin(phi));
      const Vector3 p = n * radius + Vector3(0.f, shift, 0.f);
      b.Add(p, n, Vector2(static_cast<float>(i) / static_cast<float>(slices), 0.5f + p.y / totalHeight));
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  const auto last = rings.size() - 1;
  for (std::size_t j = 0; j < last; ++j)
    for (int i = 0; i < slices; ++i) {
      const auto a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      // All vertices of a pole ring coincide, so one triangle of each cell there would have no
      // area and is left out. The sphere gets (16 * 2 - 2) * 24 = 720 triangles.
      if (j != 0) b.Tri(a, a + 1, a + row);
      if (j != last - 1) b.Tri(a + 1, a + row + 1, a + row);
    }
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
  auto mesh = std::make_shared<Mesh>();
  Builder b{*mesh};
  switch (type) {
    case PrimitiveType::Cube: {
      const std::array<std::pair<Vector3, Vector3>, 6> faces{{{{0, 0, -1}, {0, 1, 0}},
                                                              {{0, 0, 1}, {0, 1, 0}},
                                                              {{1, 0, 0}, {0, 1, 0}},
                                                              {{-1, 0, 0}, {0, 1, 0}},
                                                              {{0, 1, 0}, {0, 0, 1}},
                                                              {{0, -1, 0}, {0, 0, -1}}}};
      // Faces share no vertices, which gives 24 in all and keeps the normals sharp at the edges.
      for (const auto& [n, u] : faces) b.Face(n * 0.5f, n, u, 0.5f, 0.5f);
      break;
    }
    case PrimitiveType::Sphere: LatLong(b, 0.5f, 0.f, 24, 16); break;
    // Half a unit of radius plus half a unit of stretch each way makes it 2 units tall.
    case PrimitiveType::Capsule: LatLong(b, 0.5f, 0.5f, 24, 16); break;
    case PrimitiveType::Cylinder: {
      const int slices = 24;
      const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
      for (int i = 0; i <= slices; ++i) {
        const float phi = 2.f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const Vector3 n(std::cos(phi), 0.f, std::sin(phi));
        const float u = static_cast<float>(i) / static_cast<float>(slices);
        b.Add(n * 0.5f + Vector3(0, 1, 0), n, {u, 1.f});
        b.Add(n * 0.5f - Vector3(0, 1, 0), n, {u, 0.f});
      }
      for (int i = 0; i < slices; ++i) {
        // Wall vertices were added in top and bottom pairs, so column i starts at base + 2 * i.
        const auto a = base + static_cast<std::uint32_t>(i) * 2;
        b.Quad(a, a + 2, a + 3, a + 1);
      }
      // Each cap has its own ring: the positions match the wall's, but the normals point along y.
      for (float side : {1.f, -1.f}) {
        const Vector3 n(0, side, 0);
        // The normal doubles as the position, since the caps lie at y = 1 and y = -1.
        const auto centre = b.Add(n, n, {0.5f, 0.5f});
        const auto ring = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int i = 0; i <= slices; ++i) {
          const float phi = 2.f * kPi * static_cast<float>(i) / static_cast<float>(slices);
          const Vector3 d(std::cos(phi), 0.f, std::sin(phi));
          b.Add(d * 0.5f + n, n, Vector2(0.5f) + Vector2(d.x, d.z) * 0.5f);
        }
        for (int i = 0; i < slices; ++i) b.Tri(centre, ring + static_cast<std::uint32_t>(i), ring + static_cast<std::uint32_t>(i) + 1);
      }
      break;
    }
    case PrimitiveType::Quad: b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f); break;
    // Spans 10 by 10 units in 10 divisions, so each cell is one unit wide.
    case PrimitiveType::Plane: b.Face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5.f, 5.f, 10); break;
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> GetPrimitiveMesh(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  // The enum value is the index, so a new primitive type needs a larger array here and a name in
  // CreatePrimitive.
  auto& slot = cache[static_cast<std::size_t>(type)];
  if (!slot) slot = Build(type);
  return slot;
}

GameObject* CreatePrimitive(PrimitiveType type, Transform* parent) {
  static const char* names[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Quad", "Plane"};
  GameObject* g = GameObject::Create(names[static_cast<int>(type)], parent);
  g->AddComponent<MeshFilter>()->mesh = GetPrimitiveMesh(type);
  // The mesh is shared but the material is new, so changing one object's material leaves the
  // others alone.
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
  return g;
}

}  // namespace host
