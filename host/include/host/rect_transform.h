// Rectangle layout of screen UI objects.
//
// A RectTransform places its object relative to the parent's rectangle: the anchors are
// fractions of the parent rectangle (min = max pins a point, min != max stretches), the
// anchored position moves the pivot from the anchor reference point, and sizeDelta is the
// size beyond the anchors' span. Layout writes the result into the object's Transform local
// position (x, y; z is kept), so ordinary transform scale, rotation and world queries apply.
// Moving the Transform directly (a tween on local or world position) moves the anchored
// position by the same amount at the next layout.
//
// Canvas units are y up. Screen points are pixels with the origin at the bottom-left, as
// Input reports them.
#pragma once

#include "host/game_object.h"
#include "host/math.h"

#include <array>

// The tween engine animates anything that carries an anchored position.
#include "host/tween.h"

namespace host {

struct Rect {
  Vector2 min{0.f};
  Vector2 size{0.f};
  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// What a world-space canvas needs of a camera: OpenGL-style matrices (view space looks down
// -z, clip space -1..1). The screen is the current Input screen size.
struct UiCamera {
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
};

// Components that place their object's children (grids, pagers) implement this; layout calls
// it after the object's own rectangle is known and before the children are laid out.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ArrangeChildren() = 0;
};

class RectTransform : public Component
    , public AnchoredPositionCarrier
{
 public:
  Vector2 AnchorMin() const { return m_anchorMin; }
  Vector2 AnchorMax() const { return m_anchorMax; }
  Vector2 Pivot() const { return m_pivot; }
  Vector2 AnchoredPosition() const { return m_anchoredPosition; }
  Vector2 SizeDelta() const { return m_sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v)
      override
      ;
  void SetSizeDelta(Vector2 v);

  // For tweens and other animators of screen positions.
  Vector2 GetAnchoredPosition() const
      override
  {
    return AnchoredPosition();
  }

  // Fills the parent (anchors 0..1, no size delta, no offset).
  void Stretch();
  // Sets the rectangle's size keeping the anchors (changes sizeDelta).
  void SetSize(Vector2 size);

  // The rectangle in this object's local space (pivot at the origin), as of the last layout.
  Rect GetRect() const { return m_rect; }
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;

  // Lays out this rectangle against its parent's current rectangle, then its children.
  // Setters do this at once, so world positions are right straight after a change.
  void LayoutNow();

  // While one lives, setters only store their values (layout controllers use it while they
  // set many children at once; the layout that follows places them).
  struct DeferLayout {
    DeferLayout();
    ~DeferLayout();
    DeferLayout(const DeferLayout&) = delete;
    DeferLayout& operator=(const DeferLayout&) = delete;
  };

 private:
  friend class UiModule;
  friend class Canvas;
  void Apply(const Rect& parentRect);
  void Relayout();

  Vector2 m_anchorMin{0.5f};
  Vector2 m_anchorMax{0.5f};
  Vector2 m_pivot{0.5f};
  Vector2 m_anchoredPosition{0.f};
  Vector2 m_sizeDelta{100.f};
  Rect m_rect{{-50.f, -50.f}, {100.f, 100.f}};
  Vector2 m_appliedLocal{0.f};
  bool m_applied = false;
};

// The object's RectTransform, added when missing.
RectTransform& EnsureRectTransform(GameObject& object);

// A ray in world space.
struct UiRay {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
};

// The ray through a screen point: straight into the screen without a camera (overlay
// canvases), through the camera's frustum with one.
UiRay ScreenPointToRay(const UiCamera* camera, Vector2 screenPoint);
// The screen point of a world position: x, y of the world position without a camera.
// False (and the point unchanged) when the position is behind the camera.
bool WorldToScreenPoint(const UiCamera* camera, const Vector3& world, Vector2& screenPoint);
inline Vector2 WorldToScreenPoint(const UiCamera* camera, const Vector3& world) {
  Vector2 p{0.f};
  WorldToScreenPoint(camera, world, p);
  return p;
}
// The point in rect's local space (pivot at the origin) under a screen point. False when the
// ray misses the rectangle's plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const UiCamera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const UiCamera* camera);

}  // namespace host
