/*
 * Turns the level's curve into a ribbon mesh with its own material copy and shows both through the
 * object's filter and renderer. The shorter Generate overloads choose a curve and a material, then
 * end in the longest one, which samples the curve, compares the result with the m_Saved values and
 * rebuilds only on a difference.
 */
#include "game/levels/road.h"

#include "game/frame/utility.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/line_curve.h"
#include "game/levels/road_generator.h"

namespace Halvorn {

void Road::Awake() {
  LevelObjectSerialization::Awake();
  Setup();
}

void Road::OnEnable() { Generate(); }

void Road::LevelObjectsReadyEditor(Level& /*level*/, LevelObject& /*levelObject*/) { Generate(); }

void Road::OnDestroy() {
  // The filter and renderer are cleared only if they still show this road's own mesh and material,
  // so a replacement set by other code survives. The comparisons need m_Mesh and m_Material, hence
  // the resets come last.
  if (auto* filter = m_MeshFilter.Get(); filter && filter->mesh == m_Mesh) filter->mesh.reset();
  if (auto* renderer = m_MeshRenderer.Get(); renderer && m_Material && renderer->DrawMaterial() == m_Material.get()) {
    renderer->SetSharedMaterial(nullptr);
  }
  m_Mesh.reset();
  m_Material.reset();
}

void Road::Setup() {
  host::GameObject& object = GetGameObject();
  auto* filter = object.GetComponent<host::MeshFilter>();
  if (!filter) filter = object.AddComponent<host::MeshFilter>();
  auto* renderer = object.GetComponent<host::MeshRenderer>();
  if (!renderer) renderer = object.AddComponent<host::MeshRenderer>();
  m_MeshFilter = filter;
  m_MeshRenderer = renderer;
  if (!m_Mesh) m_Mesh = std::make_shared<host::Mesh>();
}

void Road::Generate() {
  Level* level = LevelLoader::LoadedLevel();
  if (level && level->Curve()) {
    // Held for the build: the level may hand its curve on while we sample it.
    const std::shared_ptr<ICurve> curve = level->CurvePtr();
    Generate(*curve);
    return;
  }
  LineCurve line;
  Generate(line);
}

void Road::Generate(ICurve& roadSpline) {
  Generate(Distance, Width, roadSpline, GameResources::Instance().GetMaterial(Material));
}

// Settings are compared within kTolerance, but curve points and placement exactly. Placement
// counts because the vertices are stored relative to the object: moving it would otherwise carry
// the ribbon off the curve.
bool Road::NothingChanged(const std::vector<host::Vector3>& samples) const {
  return m_HasSaved && Utility::CompareFloatEquality(m_SavedDistance, Distance, kTolerance) &&
         Utility::CompareFloatEquality(m_SavedWidth, Width, kTolerance) &&
         Utility::CompareFloatEquality(m_SavedVertexSpacing, VertexSpacing, kTolerance) && m_SavedMaterial == Material &&
         m_SavedSamples == samples && m_SavedPlacement == GetGameObject().GetTransform().WorldToLocal();
}

void Road::Generate(float distance, float width, ICurve& spline, const std::shared_ptr<const host::Material>& m) {
  // The curve is sampled first: the skip test compares the road's shape as well as its
  // settings, so a road reused under another curve never keeps the old level's shape.
  std::vector<host::Vector3> samples(kSampleCount);
  // 100 points enclose 99 gaps: a distance of 50 gives steps of about 0.505, and the last point
  // lands at road z 50.
  const float step = distance / static_cast<float>(kSampleCount - 1);
  for (int i = 0; i < kSampleCount; ++i) {
    samples[static_cast<std::size_t>(i)] =
        spline.QueryWorld(host::Vector3(0.f, 0.f, step * static_cast<float>(i))).PointInWorldSpace;
  }
  if (NothingChanged(samples)) return;

  Setup();
  // The samples are world points, so this matrix brings them into the object's own space.
  const host::Matrix4 placement = GetGameObject().GetTransform().WorldToLocal();
  RoadGenerator::CreateRoadMesh(*m_Mesh, placement, samples, width, VertexSpacing);
  SetMaterial(m);
  if (auto* filter = m_MeshFilter.Get()) filter->mesh = m_Mesh;

  m_SavedMaterial = Material;
  m_SavedDistance = Distance;
  m_SavedWidth = Width;
  m_SavedVertexSpacing = VertexSpacing;
  m_SavedSamples = std::move(samples);
  m_SavedPlacement = placement;
  // Until this is set the skip test fails, so the first call builds even if the settings equal the
  // zeroed saved values.
  m_HasSaved = true;
  ++m_BuildCount;
}

void Road::SetMaterial(const std::shared_ptr<const host::Material>& m) {
  m_Material.reset();
  if (m) {
    // The scale depends on this road's length, so it goes on a copy and the shared material stays
    // unchanged. A y scale of 0.1 on a road of Distance 50 becomes 5.
    m_Material = std::make_shared<host::Material>(*m);
    m_Material->textureScale = {m->textureScale.x, m->textureScale.y * Distance};
  }
  if (auto* renderer = m_MeshRenderer.Get()) renderer->SetSharedMaterial(m_Material);
}

}  // namespace Halvorn
