// What the screen UI hands the renderer each frame: textured, coloured quads in draw order.
// The UI fills it during BeforeRender; a GL platform draws it over the 3D scene, the headless
// platform ignores it (tests read it to see what would be drawn).
#pragma once

#include "host/math.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace host {

using Color = glm::vec4;  // linear RGBA, 0..1

// A CPU-side RGBA8 image. The renderer uploads it on first use and again whenever version
// changes; owners bump version after editing pixels.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
  std::uint64_t version = 1;
  bool filterNearest = false;
  // Textures seen far away at a slant (a road) want mipmaps, or they shimmer.
  bool mipmaps = false;
};

// One quad in screen pixels (origin top-left, y down). Corners go clockwise from top-left.
struct DrawQuad {
  Vector2 corners[4];
  Vector2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  Color color{1.f};
  std::shared_ptr<const Texture> texture;  // null draws plain colour
  // Clip rectangle in screen pixels (x, y, width, height); width <= 0 means no clipping.
  Vector4 clip{0.f, 0.f, 0.f, 0.f};

  // Maps an axis-aligned texture rectangle onto the corners in their clockwise order.
  void SetUvRect(Vector2 uvMin, Vector2 uvMax) {
    uv[0] = uvMin;
    uv[1] = {uvMax.x, uvMin.y};
    uv[2] = uvMax;
    uv[3] = {uvMin.x, uvMax.y};
  }
};

class DrawList {
 public:
  void Clear() { m_quads.clear(); }
  void Add(DrawQuad quad) { m_quads.push_back(std::move(quad)); }
  // Axis-aligned rectangle helper.
  void AddRect(Vector2 min, Vector2 max, const Color& color, std::shared_ptr<const Texture> texture = nullptr,
               Vector2 uvMin = {0.f, 0.f}, Vector2 uvMax = {1.f, 1.f}, Vector4 clip = {0.f, 0.f, 0.f, 0.f}) {
    DrawQuad q;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.SetUvRect(uvMin, uvMax);
    q.color = color;
    q.texture = std::move(texture);
    q.clip = clip;
    m_quads.push_back(std::move(q));
  }
  const std::vector<DrawQuad>& Quads() const { return m_quads; }

  // The list the screen UI draws into this frame (one per runtime process).
  static DrawList& Screen();

 private:
  std::vector<DrawQuad> m_quads;
};

}  // namespace host
