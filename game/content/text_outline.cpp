#include "game/content/text_outline.h"

#include "host/camera.h"

#include <cmath>
#include <string>

namespace Halvorn {

namespace {

// The eight directions of the copies: the four sides and the four diagonals.
constexpr float kDiagonal = 0.70710678f;
constexpr float kDirections[TextMeshOutline::kCopies][2] = {
    {1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f},
    {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};

// How far behind the text, along the line of sight, the copies stand, in edge widths. The
// sideways shift can bring a copy at most one width nearer the camera, so two keep every copy
// farther than the text, and the blended pass draws the far ones first.
constexpr float kSetBack = 2.f;

}  // namespace

TextMeshOutline* TextMeshOutline::Add(host::TextMesh& text, host::Color color, float width) {
  host::GameObject& owner = text.GetGameObject();
  auto* outline = owner.AddComponent<TextMeshOutline>();
  outline->m_Text = &text;
  outline->m_Color = color;
  outline->m_Width = std::isfinite(width) && width > 0.f ? width : 0.f;
  for (auto& copy : outline->m_Copies) {
    host::GameObject* edge = host::GameObject::Create(kCopyName, &owner.GetTransform());
    copy = edge->AddComponent<host::TextMesh>();
  }
  outline->LateUpdate();
  return outline;
}

void TextMeshOutline::LateUpdate() {
  host::TextMesh* text = m_Text.Get();
  if (!text) return;
  host::Transform& t = text->GetTransform();
  // Font pixels to the text's local units, as the renderer lays the glyphs out.
  const float unit = (std::isfinite(text->characterSize) ? text->characterSize : 0.1f) * 0.1f;
  const float shift = m_Width * unit;
  // The line of sight through the text, in its local space; without a camera, its back.
  host::Vector3 back(0.f, 0.f, 1.f);
  const host::Vector3 at = t.Position();
  if (const host::Camera* cam = host::Camera::Main()) {
    const host::Vector3 sight = at - cam->GetTransform().Position();
    const float length = glm::length(sight);
    if (std::isfinite(length) && length > 1e-4f) {
      const host::Vector3 local = t.InverseTransformPoint(at + sight / length) - t.InverseTransformPoint(at);
      const float l = glm::length(local);
      if (std::isfinite(l) && l > 1e-6f) back = local / l;
    }
  }
  host::Color color = m_Color;
  color.a *= text->color.a;
  for (int i = 0; i < kCopies; ++i) {
    host::TextMesh* copy = m_Copies[static_cast<std::size_t>(i)].Get();
    if (!copy) continue;
    if (copy->text != text->text) copy->text = text->text;
    copy->fontSize = text->fontSize;
    copy->characterSize = text->characterSize;
    copy->lineSpacing = text->lineSpacing;
    copy->anchor = text->anchor;
    copy->color = color;
    const host::Vector3 side(kDirections[i][0] * shift, kDirections[i][1] * shift, 0.f);
    copy->GetTransform().SetLocalPosition(side + back * (kSetBack * shift));
  }
}

}  // namespace Halvorn
