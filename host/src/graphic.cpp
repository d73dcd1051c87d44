/*
 * Turns sprites and UI rectangles into textured quads in screen pixels. Image::Populate takes the
 * rectangle of its RectTransform, shrinks it to the sprite's shape if asked, and hands it to
 * UiDrawContext::AddLocalRect, which transforms the corners and adds one quad to the draw list.
 * Sprite supplies the texture coordinates and the aspect ratio.
 */
#include "host/graphic.h"

#include <algorithm>
#include <cmath>

namespace host {

// An empty rect stands for the whole texture: this returns 0,0 and UvMax returns 1,1 under the
// same test, so the two conditions must stay alike. A rect starting at x 64 in a texture 256 wide
// gives 0.25.
Vector2 Sprite::UvMin() const {
  if (!texture || texture->width <= 0 || texture->height <= 0 || rect.size.x <= 0.f || rect.size.y <= 0.f) return {0.f, 0.f};
  return {rect.min.x / static_cast<float>(texture->width), rect.min.y / static_cast<float>(texture->height)};
}

Vector2 Sprite::UvMax() const {
  if (!texture || texture->width <= 0 || texture->height <= 0 || rect.size.x <= 0.f || rect.size.y <= 0.f) return {1.f, 1.f};
  const Vector2 m = rect.Max();
  return {m.x / static_cast<float>(texture->width), m.y / static_cast<float>(texture->height)};
}

float Sprite::Aspect() const {
  Vector2 size = rect.size;
  if ((size.x <= 0.f || size.y <= 0.f) && texture) size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  // The fallback of 1 keeps Populate's division by the aspect away from zero.
  return size.x > 0.f && size.y > 0.f ? size.x / size.y : 1.f;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Grid(std::shared_ptr<const Texture> texture, int columns, int rows) {
  auto sheet = std::make_shared<SpriteSheet>();
  if (!texture || columns <= 0 || rows <= 0) return sheet;
  const float cw = static_cast<float>(texture->width) / static_cast<float>(columns);
  const float ch = static_cast<float>(texture->height) / static_cast<float>(rows);
  // Row by row, so the sprite at column c of row r has index r * columns + c.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      sheet->sprites.push_back(Sprite{texture, Rect{{static_cast<float>(c) * cw, static_cast<float>(r) * ch}, {cw, ch}}});
  return sheet;
}

void UiDrawContext::AddLocalRect(const Rect& local, const Color& color, std::shared_ptr<const Texture> texture,
                                 Vector2 uvMin, Vector2 uvMax) {
  if (!m_list || color.a <= 0.f) return;
  const Vector2 a = local.min, b = local.Max();
  // Corners clockwise from top-left on screen: local (min.x, max.y) is the top-left (y up).
  const Vector3 corners[4] = {{a.x, b.y, 0.f}, {b.x, b.y, 0.f}, {b.x, a.y, 0.f}, {a.x, a.y, 0.f}};
  const Matrix4 viewProj = m_camera ? m_camera->projection * m_camera->view : Matrix4(1.f);
  DrawQuad q;
  for (int i = 0; i < 4; ++i) {
    const Vector4 w = m_toWorld * Vector4(corners[i], 1.f);
    Vector2 s;
    if (m_camera) {
      const Vector4 clip = viewProj * w;
      // The negated comparison refuses a NaN w too; one such corner drops the whole quad.
      if (!(clip.w > 1e-6f)) return;  // behind the camera
      const Vector2 ndc = Vector2(clip) / clip.w;
      s = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(m_screenWidth), (ndc.y * 0.5f + 0.5f) * static_cast<float>(m_screenHeight)};
    } else {
      s = {w.x, w.y};
    }
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
    // The draw list counts y from the top, so y 0 becomes the screen height.
    q.corners[i] = {s.x, static_cast<float>(m_screenHeight) - s.y};
  }
  q.SetUvRect(uvMin, uvMax);
  q.color = color;
  q.texture = std::move(texture);
  q.clip = m_clip;
  m_list->Add(std::move(q));
}

bool Graphic::HitTest(Vector2 localPoint) const {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  return rt && rt->GetRect().Contains(localPoint);
}

void Image::Populate(UiDrawContext& ctx) {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->GetRect();
  if (m_sprite && m_preserveAspect && r.size.x > 0.f && r.size.y > 0.f) {
    const float aspect = m_sprite->Aspect();
    // A 200 by 100 rect with aspect 1 is too wide (2 > 1), so it keeps its height and becomes 100
    // by 100, centred.
    const Vector2 fitted = (r.size.x / r.size.y > aspect) ? Vector2(r.size.y * aspect, r.size.y) : Vector2(r.size.x, r.size.x / aspect);
    r = Rect{r.Center() - fitted * 0.5f, fitted};
  }
  if (m_sprite && m_sprite->texture)
    ctx.AddLocalRect(r, DrawColor(), m_sprite->texture, m_sprite->UvMin(), m_sprite->UvMax());
  else
    ctx.AddLocalRect(r, DrawColor());
}

}  // namespace host
