// The visible road: a flat ribbon laid along the level's curve. Level data sets its length,
// width, vertex spacing and material name ("D" of "Road"). The mesh is built when the object
// is enabled and rebuilt only when something it depends on has changed since the last build:
// the four settings or the road's shape along the curve (a pooled road reused by a level with
// another curve is rebuilt; one reused for an equal road costs nothing).
#pragma once

#include "game/levels/curve.h"
#include "game/levels/level_object.h"
#include "host/material.h"
#include "host/mesh.h"
#include "host/object.h"
#include "host/renderers.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvorn {

class Road final : public LevelObjectSerialization, public ILevelObjectEvents {
  HOST_FIELDS(Road, Distance, Width, VertexSpacing, Material)

 public:
  // Number of points sampled along the curve per build.
  static constexpr int kSampleCount = 100;
  // Settings closer than this to the last build's count as unchanged.
  static constexpr float kTolerance = 0.01f;

  // Extent of the road along road-space z.
  float Distance = 50.f;
  float Width = 5.f;
  // Spacing of the vertex rows along the road; <= 0 builds no ribbon.
  float VertexSpacing = 20.f;
  // Name of a road material in the game resources; empty for none.
  std::string Material;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LevelObjectsReadyEditor(Level& level, LevelObject& levelObject) override;

  // Takes the object's mesh filter and renderer (adding them when missing) and makes the
  // road's mesh once.
  void Setup();
  // Builds along the current level's curve, or a straight line on +z without one.
  void Generate();
  // Builds along roadSpline with the material named by Material.
  void Generate(ICurve& roadSpline);
  // The build itself; m may be null (the renderer then has no material).
  void Generate(float distance, float width, ICurve& spline, const std::shared_ptr<const host::Material>& m);
  // Replaces the road's own material copy by a copy of m whose texture tiles along the road's
  // length; null clears the renderer's material.
  void SetMaterial(const std::shared_ptr<const host::Material>& m);

  const std::shared_ptr<host::Mesh>& GetMesh() const { return m_Mesh; }
  const std::shared_ptr<host::Material>& GetMaterialCopy() const { return m_Material; }
  // Number of builds that went past the skip test (tests and tools).
  int BuildCount() const { return m_BuildCount; }

 private:
  bool NothingChanged(const std::vector<host::Vector3>& samples) const;

  float m_SavedDistance = 0.f;
  float m_SavedWidth = 0.f;
  float m_SavedVertexSpacing = 0.f;
  std::string m_SavedMaterial;
  bool m_HasSaved = false;
  // The curve points of the last build, so that a changed curve is noticed.
  std::vector<host::Vector3> m_SavedSamples;
  host::Matrix4 m_SavedPlacement{1.f};

  host::Ref<host::MeshFilter> m_MeshFilter;
  host::Ref<host::MeshRenderer> m_MeshRenderer;
  std::shared_ptr<host::Mesh> m_Mesh;
  std::shared_ptr<host::Material> m_Material;
  int m_BuildCount = 0;
};

}  // namespace Halvorn
