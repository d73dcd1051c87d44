#include "game/content/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

namespace Halvorn::UiSprites {

namespace {

using host::Color;

// Signed distances (negative inside), in pixels.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - (hw - r);
  const float qy = std::abs(y - cy) - (hh - r);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Paints layers over a transparent image: each layer gives a distance and a colour.
struct Painter {
  int w, h;
  std::vector<Color> px;
  Painter(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, Color(0.f)) {}
  void Fill(const std::function<float(float, float)>& shape, const std::function<Color(float, float)>& color) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float fx = x + 0.5f, fy = y + 0.5f;
        const float a = Coverage(shape(fx, fy));
        if (a <= 0.f) continue;
        Color c = color(fx, fy);
        c.a *= a;
        Color& d = px[static_cast<size_t>(y) * w + x];
        const float outA = c.a + d.a * (1.f - c.a);
        if (outA > 0.f) {
          const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.f - c.a)) / outA;
          d = Color(rgb, outA);
        }
      }
  }
  host::SpritePtr Make() const { return FromPixels(w, h, px); }
};

Color Solid(Color c) { return c; }

}  // namespace

host::SpritePtr FromPixels(int width, int height, const std::vector<Color>& pixels) {
  auto tex = std::make_shared<host::Texture>();
  tex->width = width;
  tex->height = height;
  tex->rgba.resize(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int k = 0; k < 4; ++k)
      tex->rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels[i][k], 0.f, 1.f) * 255.f));
  auto sprite = std::make_shared<host::Sprite>();
  sprite->texture = std::move(tex);
  return sprite;
}

host::SpritePtr RoundedRect(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, host::SpritePtr> cache;
  width = std::clamp(width, 2, 2048);
  height = std::clamp(height, 2, 2048);
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  auto& slot = cache[{width, height, radius}];
  if (slot) return slot;
  // White with the box's coverage as alpha: the pixels the painter gives for one white layer
  // over a transparent image, written straight into the texture. Panels are painted at their
  // full size in canvas units, so this runs over large images at start-up. The square root
  // is needed only in the corners, where both overshoots are positive, and rounding only at
  // the rim.
  auto tex = std::make_shared<host::Texture>();
  tex->width = width;
  tex->height = height;
  tex->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const float hw = width * 0.5f, hh = height * 0.5f, r = static_cast<float>(radius);
  const float ex = (hw - 0.5f) - r, ey = (hh - 0.5f) - r;
  // The box is symmetric about both centre lines (the distances from the centre are exact
  // halves), so one quarter is worked out and written to all four.
  std::uint8_t* px = tex->rgba.data();
  const auto put = [px, width](int x, int y, std::uint8_t alpha) {
    std::uint8_t* p = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha;
  };
  for (int y = 0; y < (height + 1) / 2; ++y) {
    const float qy = std::abs((y + 0.5f) - hh) - ey;
    const float oy = std::max(qy, 0.f);
    for (int x = 0; x < (width + 1) / 2; ++x) {
      const float qx = std::abs((x + 0.5f) - hw) - ex;
      const float ox = std::max(qx, 0.f);
      const float outside = ox == 0.f ? oy : oy == 0.f ? ox : std::hypot(ox, oy);
      const float a = Coverage(outside + std::min(std::max(qx, qy), 0.f) - r);
      if (a <= 0.f) continue;
      const std::uint8_t alpha = a >= 1.f ? 255 : static_cast<std::uint8_t>(std::lround(a * 255.f));
      put(x, y, alpha);
      put(width - 1 - x, y, alpha);
      put(x, height - 1 - y, alpha);
      put(width - 1 - x, height - 1 - y, alpha);
    }
  }
  auto sprite = std::make_shared<host::Sprite>();
  sprite->texture = std::move(tex);
  slot = std::move(sprite);
  return slot;
}

host::SpritePtr RoundedRing(int width, int height, int radius, int thickness) {
  static std::map<std::tuple<int, int, int, int>, host::SpritePtr> cache;
  width = std::clamp(width, 2, 2048);
  height = std::clamp(height, 2, 2048);
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  thickness = std::clamp(thickness, 1, std::min(width, height) / 2);
  auto& slot = cache[{width, height, radius, thickness}];
  if (slot) return slot;
  Painter p(width, height);
  const float hw = width * 0.5f, hh = height * 0.5f, half = thickness * 0.5f;
  // The band of the rounded rectangle's edge, `thickness` wide, inside its outline.
  p.Fill([&](float x, float y) {
    return std::abs(Box(x, y, hw, hh, hw - 0.5f, hh - 0.5f, static_cast<float>(radius)) + half) - half;
  }, [](float, float) { return Solid(Color(1.f)); });
  slot = p.Make();
  return slot;
}

host::SpritePtr Disc() {
  static host::SpritePtr s = [] {
    Painter p(128, 128);
    p.Fill([](float x, float y) { return Circle(x, y, 64.f, 64.f, 63.f); }, [](float, float) { return Color(1.f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr Coin() {
  static host::SpritePtr s = [] {
    const int n = 128;
    const float c = n * 0.5f;
    Painter p(n, n);
    const Color rim{0.80f, 0.52f, 0.05f, 1.f}, face{1.f, 0.80f, 0.16f, 1.f}, inner{0.95f, 0.66f, 0.08f, 1.f};
    p.Fill([&](float x, float y) { return Circle(x, y, c, c, c - 1.f); }, [&](float, float) { return rim; });
    p.Fill([&](float x, float y) { return Circle(x, y, c, c - 3.f, c - 10.f); },
           [&](float, float y) { return glm::mix(Color(1.f, 0.9f, 0.45f, 1.f), face, std::clamp(y / n * 1.6f, 0.f, 1.f)); });
    // An embossed ring and a bar in the middle.
    p.Fill([&](float x, float y) { return std::abs(Circle(x, y, c, c - 3.f, c - 30.f)) - 4.f; },
           [&](float, float) { return inner; });
    p.Fill([&](float x, float y) { return Box(x, y, c, c - 3.f, 9.f, 26.f, 6.f); }, [&](float, float) { return inner; });
    // A highlight at the top left.
    p.Fill([&](float x, float y) { return Circle(x, y, c - 26.f, c - 30.f, 9.f); },
           [](float, float) { return Color(1.f, 1.f, 1.f, 0.7f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr Hand() {
  static host::SpritePtr s = [] {
    const int n = 160;
    Painter p(n, n);
    // Index finger pointing up, a fist below it; outline first, then the white body.
    auto shape = [](float x, float y, float grow) {
      const float finger = Box(x, y, 62.f, 52.f, 15.f + grow, 44.f + grow, 15.f + grow);
      const float fist = Box(x, y, 82.f, 112.f, 42.f + grow, 36.f + grow, 20.f + grow);
      const float thumb = Box(x, y, 40.f, 106.f, 16.f + grow, 22.f + grow, 14.f + grow);
      return std::min({finger, fist, thumb});
    };
    p.Fill([&](float x, float y) { return shape(x, y, 6.f); }, [](float, float) { return Color(0.12f, 0.12f, 0.16f, 1.f); });
    p.Fill([&](float x, float y) { return shape(x, y, 0.f); }, [](float, float) { return Color(1.f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr Gear() {
  static host::SpritePtr s = [] {
    const int n = 128;
    const float c = n * 0.5f;
    Painter p(n, n);
    p.Fill(
        [&](float x, float y) {
          const float angle = std::atan2(y - c, x - c);
          const float teeth = std::clamp(std::cos(angle * 8.f) * 3.f, -1.f, 1.f);  // 8 flat teeth
          const float outer = std::hypot(x - c, y - c) - (48.f + teeth * 9.f);
          const float hole = 20.f - std::hypot(x - c, y - c);
          return std::max(outer, hole);
        },
        [](float, float) { return Color(1.f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr ShopBag() {
  static host::SpritePtr s = [] {
    const int n = 128;
    Painter p(n, n);
    p.Fill([](float x, float y) { return std::abs(Circle(x, y, 64.f, 46.f, 22.f)) - 6.f + (y > 50.f ? 100.f : 0.f); },
           [](float, float) { return Color(1.f); });
    p.Fill([](float x, float y) { return Box(x, y, 64.f, 80.f, 46.f, 38.f, 10.f); }, [](float, float) { return Color(1.f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr Star() {
  static host::SpritePtr s = [] {
    const int n = 128;
    const float c = n * 0.5f;
    Painter p(n, n);
    p.Fill(
        [&](float x, float y) {
          // Exact distance to a five-pointed star (point up), outer radius r, inner ratio rf.
          const float r = 60.f, rf = 0.45f;
          const glm::vec2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
          glm::vec2 q{std::abs(x - c), (c + 4.f) - y};
          q -= 2.f * std::max(glm::dot(k1, q), 0.f) * k1;
          q -= 2.f * std::max(glm::dot(k2, q), 0.f) * k2;
          q.x = std::abs(q.x);
          q.y -= r;
          const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.f, 1.f);
          const float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.f, r);
          const float side = q.y * ba.x - q.x * ba.y;
          return glm::length(q - ba * h) * (side < 0.f ? -1.f : 1.f);
        },
        [](float, float) { return Color(1.f); });
    return p.Make();
  }();
  return s;
}

host::SpritePtr VerticalFade() {
  static host::SpritePtr s = [] {
    Painter p(4, 256);
    p.Fill([](float, float) { return -1.f; }, [](float, float y) { return Color(1.f, 1.f, 1.f, y / 256.f); });
    // Cut a texel off each end, so that filtering never wraps the opaque end onto the clear one.
    auto sprite = std::const_pointer_cast<host::Sprite>(p.Make());
    sprite->rect = {{0.f, 2.f}, {4.f, 252.f}};
    return host::SpritePtr(sprite);
  }();
  return s;
}

}  // namespace Halvorn::UiSprites
