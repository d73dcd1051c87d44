// Things the screen UI draws and hits: the Graphic base, images with sprites, an invisible hit
// area, and a rectangular mask.
#pragma once

#include "host/draw_list.h"
#include "host/rect_transform.h"

#include <memory>
#include <vector>

namespace host {

// A region of a texture, in texture pixels (origin top-left).
struct Sprite {
  std::shared_ptr<const Texture> texture;
  Rect rect;  // empty: the whole texture
  // Texture coordinates of the region (top-left, bottom-right).
  Vector2 UvMin() const;
  Vector2 UvMax() const;
  // Width divided by height of the region (1 when unknown).
  float Aspect() const;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Numbered icons cut from one texture, used by inline sprite tags in text.
struct SpriteSheet {
  std::vector<Sprite> sprites;
  // A sheet of equal cells, row by row from the top-left.
  static std::shared_ptr<SpriteSheet> Grid(std::shared_ptr<const Texture> texture, int columns, int rows);
};

// One surface in canvas-local terms handed to graphics while they emit their quads.
class UiDrawContext {
 public:
  // Adds the local rectangle (in the graphic's own local space) with texture coordinates.
  void AddLocalRect(const Rect& local, const Color& color, std::shared_ptr<const Texture> texture = nullptr,
                    Vector2 uvMin = {0.f, 0.f}, Vector2 uvMax = {1.f, 1.f});

 private:
  friend class UiModule;
  DrawList* m_list = nullptr;
  Matrix4 m_toWorld{1.f};
  const UiCamera* m_camera = nullptr;
  Vector4 m_clip{0.f};
  int m_screenHeight = 0;
  int m_screenWidth = 0;
};

class Graphic : public Component, public ColorCarrier {
 public:
  Color GetColor() const override { return m_color; }
  void SetColor(const Color& color) override { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  // Whether pointer ray casts can hit this graphic.
  bool RaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }

  // A multiplier a control applies for its state (pressed, disabled); 1 otherwise.
  void SetStateTint(const Color& tint) { m_stateTint = tint; }
  Color DrawColor() const { return m_color * m_stateTint; }

  RectTransform& GetRectTransform() { return EnsureRectTransform(GetGameObject()); }

  // Emits this graphic's quads.
  virtual void Populate(UiDrawContext&) {}
  // Whether a point in local space hits this graphic (inside its rectangle by default).
  virtual bool HitTest(Vector2 localPoint) const;

  void Awake() override { EnsureRectTransform(GetGameObject()); }

 private:
  Color m_color{1.f};
  Color m_stateTint{1.f};
  bool m_raycastTarget = true;
};

class Image : public Graphic {
 public:
  const SpritePtr& GetSprite() const { return m_sprite; }
  void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
  // Keep the sprite's aspect inside the rectangle (centred).
  bool PreserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool on) { m_preserveAspect = on; }
  void Populate(UiDrawContext& ctx) override;

 private:
  SpritePtr m_sprite;
  bool m_preserveAspect = false;
};

// Draws nothing but takes pointer hits over its rectangle.
class HitArea : public Graphic {
 public:
  void Populate(UiDrawContext&) override {}
};

// Clips the graphics below it to its rectangle (axis-aligned on screen) for drawing and hits.
class RectMask : public Component {
 public:
  void Awake() override { EnsureRectTransform(GetGameObject()); }
};

}  // namespace host
