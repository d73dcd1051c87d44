/*
 * Gives mesh renderers their own material copies on demand, sizes sprites in world units, picks
 * the main light and holds shared lighting defaults that callers can change through references.
 */
#include "host/renderers.h"

#include "host/runtime.h"

namespace host {

Material& MeshRenderer::GetMaterial(std::size_t index) {
  if (index >= sharedMaterials.size()) sharedMaterials.resize(index + 1);
  // The flags must match the list's length, which may have changed since the last call.
  m_instanced.resize(sharedMaterials.size(), false);
  auto& slot = sharedMaterials[index];
  if (!slot) {
    slot = std::make_shared<Material>();
    m_instanced[index] = true;
  } else if (!m_instanced[index]) {
    // Copied once, so edits do not reach other users of the shared material.
    slot = std::make_shared<Material>(*slot);
    m_instanced[index] = true;
  }
  return *slot;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  m_instanced.resize(sharedMaterials.size(), false);
  sharedMaterials[0] = std::move(material);
  // The next GetMaterial(0) copies again.
  m_instanced[0] = false;
}

Vector2 SpriteRenderer::Size() const {
  const float ppu = pixelsPerUnit > 1e-6f ? pixelsPerUnit : 100.f;
  if (!texture || texture->width <= 0 || texture->height <= 0) return {1.f, 1.f};
  const Vector2 uvSize = glm::abs(uvMax - uvMin);
  // 200 pixels across half the texture's width at 100 per unit give 1; abs allows flipped UVs.
  return Vector2(static_cast<float>(texture->width) * uvSize.x, static_cast<float>(texture->height) * uvSize.y) / ppu;
}

Light* Light::Main() {
  if (!Runtime::TryCurrent()) return nullptr;
  for (Light* l : FindObjectsOfType<Light>())
    if (l->Enabled()) return l;
  return nullptr;
}

Color& RenderSettings::AmbientColor() {
  static Color ambient{0.42f, 0.45f, 0.52f, 1.f};
  return ambient;
}

Vector3& RenderSettings::DefaultLightDirection() {
  static Vector3 dir = glm::normalize(Vector3(0.3f, -1.f, 0.6f));
  return dir;
}

}  // namespace host
