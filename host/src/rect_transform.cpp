/*
 * Lays out a tree of rectangles, each against its parent's rectangle, and converts points between
 * screen, world and rectangle space. The setters store finite values and ask for a layout, which
 * fixes the rectangle itself, lets its layout controllers arrange the children, then descends.
 * Parents must be settled first, because a child's placement reads the parent's finished
 * rectangle.
 */
#include "host/rect_transform.h"

#include "host/input.h"

#include <cmath>

namespace host {

namespace {
// A count rather than a flag, so the end of an inner scope does not switch layout back on inside
// an outer one.
int g_deferLayout = 0;
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Looks at the direct parent only: a plain transform in between makes the rectangle below it a
// root.
RectTransform* ParentRect(const RectTransform& rt) {
  Transform* p = rt.GetTransform().Parent();
  return p ? p->GetGameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

RectTransform::DeferLayout::DeferLayout() { ++g_deferLayout; }
// Leaving the scope runs no layout. Setters called inside it only stored their values, so a layout
// must still be run afterwards.
RectTransform::DeferLayout::~DeferLayout() { --g_deferLayout; }

void RectTransform::Relayout() {
  if (g_deferLayout == 0) LayoutNow();
}

RectTransform& EnsureRectTransform(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) { if (Finite(v)) { m_anchorMin = v; Relayout(); } }
void RectTransform::SetAnchorMax(Vector2 v) { if (Finite(v)) { m_anchorMax = v; Relayout(); } }
// Both anchors are checked before either is stored, and the pair costs one layout instead of two.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!Finite(min) || !Finite(max)) return;
  m_anchorMin = min;
  m_anchorMax = max;
  Relayout();
}
void RectTransform::SetPivot(Vector2 v) { if (Finite(v)) { m_pivot = v; Relayout(); } }
void RectTransform::SetAnchoredPosition(Vector2 v) { if (Finite(v)) { m_anchoredPosition = v; Relayout(); } }
void RectTransform::SetSizeDelta(Vector2 v) { if (Finite(v)) { m_sizeDelta = v; Relayout(); } }

void RectTransform::Stretch() {
  m_anchorMin = Vector2(0.f);
  m_anchorMax = Vector2(1.f);
  m_sizeDelta = Vector2(0.f);
  m_anchoredPosition = Vector2(0.f);
  Relayout();
}

// Solves Apply's size formula for the size delta. With anchors 0 to 1 and a parent 800 wide, a
// width of 300 stores -500, and Apply gets 800 - 500 = 300. With anchors apart, the size still
// follows later changes of the parent.
void RectTransform::SetSize(Vector2 size) {
  if (!Finite(size)) return;
  const RectTransform* parent = ParentRect(*this);
  const Vector2 parentSize = parent ? parent->m_rect.size : Vector2(0.f);
  m_sizeDelta = size - (m_anchorMax - m_anchorMin) * parentSize;
  Relayout();
}

// Corner order is (min, min), (min, max), (max, max), (max, min), going round the edge.
std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Transform& t = GetTransform();
  const Vector2 a = m_rect.min, b = m_rect.Max();
  return {t.TransformPoint({a.x, a.y, 0.f}), t.TransformPoint({a.x, b.y, 0.f}), t.TransformPoint({b.x, b.y, 0.f}),
          t.TransformPoint({b.x, a.y, 0.f})};
}

void RectTransform::Apply(const Rect& parentRect) {
  Transform& t = GetTransform();
  const Vector3 local = t.LocalPosition();
  // Someone moved the transform since our last layout: carry it into the anchored position.
  if (m_applied) {
    // The threshold keeps float rounding from creeping into the anchored position. Before the
    // first layout there is nothing to compare with, so the transform's own x and y are replaced.
    const Vector2 moved = Vector2(local.x, local.y) - m_appliedLocal;
    if (Finite(moved) && (std::fabs(moved.x) > 1e-4f || std::fabs(moved.y) > 1e-4f)) m_anchoredPosition += moved;
  }
  // Example in x: parent from -400, 800 wide, anchors 0 to 1, pivot 0.5, size delta -20. The span
  // is 800, the size 780, the reference point -400 + 0 + 400 = 0, and the rectangle starts at
  // -390.
  const Vector2 span = (m_anchorMax - m_anchorMin) * parentRect.size;
  const Vector2 size = span + m_sizeDelta;
  const Vector2 anchorRef = parentRect.min + parentRect.size * m_anchorMin + span * m_pivot;
  const Vector2 pos = anchorRef + m_anchoredPosition;
  // Kept in local space with the pivot at the origin, which is why children add parentRect.min.
  m_rect = Rect{-m_pivot * size, size};
  m_appliedLocal = pos;
  m_applied = true;
  if (pos.x != local.x || pos.y != local.y) t.SetLocalPosition({pos.x, pos.y, local.z});
}

namespace {
void LayoutChildren(Transform& t) {
  for (Transform* c : t.Children()) {
    if (auto* rt = c->GetGameObject().GetComponent<RectTransform>()) rt->LayoutNow();
  }
}
}  // namespace

void RectTransform::LayoutNow() {
  // A rectangle without a rectangle parent (a canvas root) keeps its own placement; its size
  // is its sizeDelta.
  if (const RectTransform* parent = ParentRect(*this))
    Apply(parent->m_rect);
  else
    m_rect = Rect{-m_pivot * m_sizeDelta, m_sizeDelta};
  GameObject& g = GetGameObject();
  if (g.ActiveInHierarchy()) {
    // Controllers that use the setters would start a layout for each change; the children are laid
    // out together below instead. LayoutNow itself ignores the count.
    DeferLayout defer;
    for (auto* c : g.GetComponents<LayoutController>())
      if (auto* comp = dynamic_cast<Component*>(c); comp && comp->Enabled()) c->ArrangeChildren();
  }
  LayoutChildren(GetTransform());
}

// ---- conversions ----

namespace {
Vector2 ScreenSize() { return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())}; }
}  // namespace

// Without a camera, screen pixels are world units and the ray runs along +z from far in front.
UiRay ScreenPointToRay(const UiCamera* camera, Vector2 p) {
  if (!camera) return UiRay{{p.x, p.y, -10000.f}, {0.f, 0.f, 1.f}};
  const Vector2 screen = ScreenSize();
  if (screen.x <= 0.f || screen.y <= 0.f) return UiRay{};
  // Maps pixels to -1..1: x = 480 on a screen 1920 wide gives -0.5.
  const Vector2 ndc{p.x / screen.x * 2.f - 1.f, p.y / screen.y * 2.f - 1.f};
  const Matrix4 inv = glm::inverse(camera->projection * camera->view);
  Vector4 n = inv * Vector4(ndc, -1.f, 1.f);
  Vector4 f = inv * Vector4(ndc, 1.f, 1.f);
  if (std::fabs(n.w) < 1e-12f || std::fabs(f.w) < 1e-12f) return UiRay{};
  const Vector3 a = Vector3(n) / n.w, b = Vector3(f) / f.w;
  const Vector3 d = b - a;
  const float len = glm::length(d);
  // Written as a negation so that NaN is refused too.
  if (!(len > 0.f) || !std::isfinite(len)) return UiRay{};
  return UiRay{a, d / len};
}

bool WorldToScreenPoint(const UiCamera* camera, const Vector3& world, Vector2& out) {
  if (!camera) {
    out = {world.x, world.y};
    return true;
  }
  const Vector4 clip = camera->projection * camera->view * Vector4(world, 1.f);
  // At or behind the camera the divide would fail or mirror the point; out is left untouched.
  if (!(clip.w > 1e-6f)) return false;
  const Vector2 screen = ScreenSize();
  const Vector2 ndc = Vector2(clip) / clip.w;
  out = {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y};
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const UiCamera* camera,
                                        Vector2& localPoint) {
  const UiRay ray = ScreenPointToRay(camera, screenPoint);
  const Transform& t = rect.GetTransform();
  const Vector3 origin = t.Position();
  const Vector3 normal = t.Rotation() * Vector3(0.f, 0.f, 1.f);
  const float denom = glm::dot(ray.direction, normal);
  // The ray runs along the rectangle's plane, so there is no single hit.
  if (std::fabs(denom) < 1e-8f) return false;
  const float dist = glm::dot(origin - ray.origin, normal) / denom;
  // A hit behind the start counts only without a camera, where the start depth is arbitrary.
  if (!std::isfinite(dist) || (camera && dist < 0.f)) return false;
  const Vector3 hit = ray.origin + ray.direction * dist;
  const Vector3 local = t.InverseTransformPoint(hit);
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const UiCamera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace host
