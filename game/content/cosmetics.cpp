/*
 * Draws every look twice from one colour table: as a 160-pixel icon and as a model of primitives.
 * The icon comes from filling signed distance shapes over one another in a pixel buffer, the model
 * from hanging coloured primitives below a root object. Both switch on the look's kind and take
 * its main and accent colours, so a colour changed in the table changes both. An icon is painted
 * on its first request and then shared by later ones, while the models are registered as builder
 * functions under the prefix and the look's name.
 */
#include "game/content/cosmetics.h"

#include "game/content/ui_sprites.h"

#include "host/material.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace Halvorn::Cosmetics {

namespace {

using host::Color;
using host::Vector3;

// Picks the shape in both PaintIcon and BuildModel; looks may share a kind and differ in colour,
// as the two caps do. Neither switch has a default, so a new kind needs a case in both, or its
// icon stays transparent and its model empty.
enum class Kind { Cap, TopHat, Crown, Beanie, Cowboy, Party, Viking, Wizard, RoundGlasses, Shades, StarGlasses,
                  Visor, Monocle, HeartGlasses, Backpack, Jetpack, Wings, Cape, Balloon, Shield };

// The name is the lookup key, the icon cache key and the prefab's suffix, so it must be unique in
// the table. It points at a string literal, which is why copies of a Look stay valid.
struct Look {
  const char* name;
  Kind kind;
  Color main;
  Color accent;
};

// Built on the first call and constant from then on, so the pointers that Find returns into it
// stay good. The order here is the order LookNames reports.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"cap_red", Kind::Cap, {0.90f, 0.22f, 0.21f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
      {"top_hat", Kind::TopHat, {0.13f, 0.13f, 0.16f, 1.f}, {0.85f, 0.15f, 0.2f, 1.f}},
      {"crown", Kind::Crown, {1.f, 0.80f, 0.15f, 1.f}, {0.85f, 0.1f, 0.3f, 1.f}},
      {"beanie", Kind::Beanie, {0.20f, 0.45f, 0.90f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
      {"cowboy", Kind::Cowboy, {0.62f, 0.40f, 0.20f, 1.f}, {0.35f, 0.2f, 0.1f, 1.f}},
      {"party_hat", Kind::Party, {0.95f, 0.35f, 0.70f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}},
      {"viking", Kind::Viking, {0.60f, 0.62f, 0.68f, 1.f}, {0.98f, 0.94f, 0.82f, 1.f}},
      {"wizard", Kind::Wizard, {0.45f, 0.25f, 0.80f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}},
      {"cap_green", Kind::Cap, {0.20f, 0.70f, 0.35f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}},
      {"round_glasses", Kind::RoundGlasses, {0.15f, 0.15f, 0.18f, 1.f}, {0.7f, 0.88f, 1.f, 1.f}},
      {"shades", Kind::Shades, {0.08f, 0.08f, 0.1f, 1.f}, {0.2f, 0.2f, 0.26f, 1.f}},
      {"star_glasses", Kind::StarGlasses, {1.f, 0.78f, 0.1f, 1.f}, {0.95f, 0.3f, 0.5f, 1.f}},
      {"visor", Kind::Visor, {0.1f, 0.85f, 0.95f, 1.f}, {0.2f, 0.2f, 0.25f, 1.f}},
      {"monocle", Kind::Monocle, {0.85f, 0.70f, 0.2f, 1.f}, {0.75f, 0.9f, 1.f, 1.f}},
      {"heart_glasses", Kind::HeartGlasses, {0.95f, 0.2f, 0.35f, 1.f}, {1.f, 0.6f, 0.7f, 1.f}},
      {"backpack", Kind::Backpack, {0.95f, 0.55f, 0.12f, 1.f}, {0.45f, 0.25f, 0.1f, 1.f}},
      {"jetpack", Kind::Jetpack, {0.70f, 0.72f, 0.78f, 1.f}, {1.f, 0.5f, 0.1f, 1.f}},
      {"wings", Kind::Wings, {0.98f, 0.98f, 1.f, 1.f}, {0.8f, 0.88f, 1.f, 1.f}},
      {"cape", Kind::Cape, {0.80f, 0.12f, 0.18f, 1.f}, {1.f, 0.8f, 0.2f, 1.f}},
      {"balloon", Kind::Balloon, {0.25f, 0.75f, 0.95f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
      {"shield", Kind::Shield, {0.25f, 0.35f, 0.75f, 1.f}, {0.95f, 0.8f, 0.25f, 1.f}},
  };
  return looks;
}

// Compares the full text, case included, and gives null for a name that is not in the table.
const Look* Find(std::string_view name) {
  for (const Look& l : Looks())
    if (name == l.name) return &l;
  return nullptr;
}

// --- icons: signed distances (negative inside) painted over a transparent square -----------

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Takes the centre, half the width and height, and the corner radius r, which must not exceed
// either half size. The box is shrunk by r and grown back by it, which rounds the corners: with
// half sizes 74 and r 30, a point 74 right of the centre gives qx 30 and qy -44, so 30 + 0 - 30 =
// 0, on the edge.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0.f) {
  const float qx = std::abs(x - cx) - (hw - r);
  const float qy = std::abs(y - cy) - (hh - r);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}
// Turns a filled shape into its outline, reaching width to both sides of the edge: a circle of
// radius 28 with width 5 becomes a band from 23 to 33.
float Ring(float d, float width) { return std::abs(d) - width; }
// A triangle with its apex at the top (y grows downwards in the image).
float Triangle(float x, float y, float cx, float top, float bottom, float halfBase) {
  // The half width grows linearly from 0 at the top to halfBase at the bottom, so bottom must be
  // greater than top. To point a triangle down, callers pass -y with negated bounds: top -150 and
  // bottom -118 put the apex at y 150 and the base at y 118.
  const float t = std::clamp((y - top) / (bottom - top), 0.f, 1.f);
  const float hw = halfBase * t;
  return std::max({std::abs(x - cx) - hw, top - y, y - bottom});
}
// The radius swings with the angle between 0.24 r and r, giving five soft tips. The quarter turn
// added to the angle puts a tip straight up, where atan2 gives -pi/2 and the cosine becomes 1. The
// value is measured along the ray from the centre, so it is not an exact distance to the outline.
float Star(float x, float y, float cx, float cy, float r) {
  const float a = std::atan2(y - cy, x - cx) + std::numbers::pi_v<float> / 2.f;
  const float k = std::cos(5.f * a);
  return std::hypot(x - cx, y - cy) - r * (0.62f + 0.38f * k);
}
// Two circles make the lobes and a triangle pointing down makes the rest. For cy 78 and s 22 the
// triangle runs from y 76.9 down to its tip at 101.1, with its wide end inside the lobes' height.
float Heart(float x, float y, float cx, float cy, float s) {
  const float l = Circle(x, y, cx - s * 0.5f, cy - s * 0.2f, s * 0.55f);
  const float r = Circle(x, y, cx + s * 0.5f, cy - s * 0.2f, s * 0.55f);
  const float t = Triangle(x, -y, cx, -(cy + s * 1.05f), -(cy - s * 0.05f), s * 1.05f);
  return std::min({l, r, t});
}

// A square canvas of n by n pixels, stored row by row with plain, not premultiplied, alpha. Later
// fills cover earlier ones, so the order of the calls is the order of the layers.
struct Painter {
  int n;
  std::vector<Color> px;
  explicit Painter(int size) : n(size), px(static_cast<size_t>(size) * size, Color(0.f)) {}
  void Fill(const std::function<float(float, float)>& shape, Color c) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples the pixel's centre and turns the distance into coverage: -0.5 or less is full, 0
        // is half and 0.5 or more is none, which smooths the edge over about one pixel.
        const float a = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.f, 1.f) * c.a;
        // Besides saving work, this keeps outA above zero for the division below.
        if (a <= 0.f) continue;
        Color& d = px[static_cast<size_t>(y) * n + x];
        // Normal blending of the new colour over the old. Half coverage of an opaque colour over a
        // shadow of alpha 0.18 gives 0.5 + 0.18 * 0.5 = 0.59, and dividing by that keeps the
        // stored colour independent of the alpha.
        const float outA = a + d.a * (1.f - a);
        const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.f - a)) / outA;
        d = Color(rgb, outA);
      }
  }
  host::SpritePtr Make() const { return UiSprites::FromPixels(n, n, px); }
};

Color Darker(Color c, float f = 0.7f) { return Color(glm::vec3(c) * f, c.a); }

// Coordinates in the cases are pixels of this 160 canvas and do not scale with it. In the shapes,
// std::min joins two parts and std::max keeps their common area.
host::SpritePtr PaintIcon(const Look& look) {
  Painter p(160);
  const Color m = look.main, a = look.accent, dark = Darker(look.main), shadow{0.f, 0.f, 0.f, 0.18f};
  using F = std::function<float(float, float)>;
  // Paints the shadow at once and hands the shape back, so p.Fill(both(shape), m) lays the shadow
  // first and the shape over it. Sampling at x - 3, y - 5 moves the shadow right and down. It also
  // darkens whatever was painted earlier, so the order of fills matters here too.
  auto both = [&](const F& shape) {
    p.Fill([&](float x, float y) { return shape(x - 3.f, y - 5.f); }, shadow);  // a soft drop shadow
    return shape;
  };
  switch (look.kind) {
    case Kind::Cap:
      // The cut at y 96 keeps the upper half of the circle, a dome from y 48 to 96.
      p.Fill(both([](float x, float y) { return std::max(Circle(x, y, 72, 96, 48), y - 96.f); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 104, 98, 40, 9, 8); }, dark);
      p.Fill([](float x, float y) { return Circle(x, y, 72, 50, 7); }, a);
      break;
    case Kind::TopHat:
      p.Fill(both([](float x, float y) { return Box(x, y, 80, 120, 62, 10, 8); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 74, 38, 44, 6); }, m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 100, 38, 8); }, a);
      break;
    case Kind::Crown:
      // The spikes end at y 90, below the base's top at 82, so the two fuse without a gap.
      p.Fill(both([](float x, float y) {
               const float base = Box(x, y, 80, 104, 54, 22, 4);
               const float spikes = std::min({Triangle(x, y, 36, 36, 90, 20), Triangle(x, y, 80, 26, 90, 22),
                                              Triangle(x, y, 124, 36, 90, 20)});
               return std::min(base, spikes);
             }),
             m);
      for (float cx : {36.f, 80.f, 124.f}) p.Fill([cx](float x, float y) { return Circle(x, y, cx, cx == 80.f ? 28.f : 38.f, 8); }, a);
      p.Fill([](float x, float y) { return Circle(x, y, 80, 104, 10); }, a);
      break;
    case Kind::Beanie:
      // The dome is cut flat at y 110 and the cuff, from y 100 to 128, hides the cut.
      p.Fill(both([](float x, float y) { return std::max(Circle(x, y, 80, 104, 54), y - 110.f); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 114, 58, 14, 8); }, dark);
      p.Fill([](float x, float y) { return Circle(x, y, 80, 42, 16); }, a);
      break;
    case Kind::Cowboy:
      p.Fill(both([](float x, float y) { return Box(x, y, 80, 112, 72, 10, 10); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 82, 40, 30, 16); }, m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 100, 40, 6); }, a);
      break;
    case Kind::Party:
      p.Fill(both([](float x, float y) { return Triangle(x, y, 80, 22, 128, 46); }), m);
      for (int i = 0; i < 3; ++i) {
        const float yy = 60.f + i * 24.f;
        // Cuts a 10-pixel band out of the same cone as the hat, so the stripes follow its slope:
        // at y 60 the band is about 16.5 wide to either side.
        p.Fill([yy](float x, float y) { return std::max(Triangle(x, y, 80, 22, 128, 46), std::abs(y - yy) - 5.f); }, a);
      }
      p.Fill([](float x, float y) { return Circle(x, y, 80, 22, 12); }, a);
      break;
    case Kind::Viking:
      p.Fill(both([](float x, float y) { return std::max(Circle(x, y, 80, 110, 50), y - 110.f); }), m);
      p.Fill([](float x, float y) { return std::min(Triangle(x, y, 24, 36, 100, 14), Triangle(x, y, 136, 36, 100, 14)); }, a);
      p.Fill([](float x, float y) { return Box(x, y, 80, 110, 54, 8, 4); }, dark);
      break;
    case Kind::Wizard:
      p.Fill(both([](float x, float y) { return std::min(Triangle(x, y, 80, 14, 118, 40), Box(x, y, 80, 122, 66, 9, 8)); }), m);
      p.Fill([](float x, float y) { return Star(x, y, 76, 80, 14); }, a);
      break;
    case Kind::RoundGlasses:
      // The lenses go first, so the frame rings, from radius 23 to 33, cover their edge at 28.
      p.Fill([](float x, float y) { return std::min(Circle(x, y, 48, 84, 28), Circle(x, y, 112, 84, 28)); }, a);
      p.Fill(both([](float x, float y) {
               return std::min({Ring(Circle(x, y, 48, 84, 28), 5), Ring(Circle(x, y, 112, 84, 28), 5),
                                Box(x, y, 80, 78, 8, 4)});
             }),
             m);
      break;
    case Kind::Shades:
      p.Fill(both([](float x, float y) {
               return std::min({Box(x, y, 46, 84, 30, 22, 14), Box(x, y, 114, 84, 30, 22, 14), Box(x, y, 80, 70, 70, 5, 3)});
             }),
             m);
      p.Fill([](float x, float y) { return Box(x, y, 36, 76, 10, 4, 3); }, Color(1.f, 1.f, 1.f, 0.35f));
      break;
    case Kind::StarGlasses:
      p.Fill(both([](float x, float y) {
               return std::min({Star(x, y, 46, 84, 34), Star(x, y, 114, 84, 34), Box(x, y, 80, 80, 10, 4)});
             }),
             m);
      p.Fill([](float x, float y) { return std::min(Star(x, y, 46, 84, 20), Star(x, y, 114, 84, 20)); }, a);
      break;
    case Kind::Visor:
      p.Fill(both([](float x, float y) { return Box(x, y, 80, 82, 68, 24, 22); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 74, 56, 6, 5); }, Color(1.f, 1.f, 1.f, 0.45f));
      p.Fill([](float x, float y) { return std::min(Box(x, y, 12, 82, 6, 14, 4), Box(x, y, 148, 82, 6, 14, 4)); }, a);
      break;
    case Kind::Monocle:
      p.Fill([](float x, float y) { return Circle(x, y, 80, 70, 36); }, a);
      // The cord starts at y 94, within the ring's band, so it stays attached to the frame.
      p.Fill(both([](float x, float y) { return std::min(Ring(Circle(x, y, 80, 70, 36), 6), Box(x, y, 112, 120, 3, 26)); }), m);
      break;
    case Kind::HeartGlasses:
      p.Fill(both([](float x, float y) {
               return std::min({Heart(x, y, 46, 78, 22), Heart(x, y, 114, 78, 22), Box(x, y, 80, 74, 10, 4)});
             }),
             m);
      p.Fill([](float x, float y) { return std::min(Heart(x, y, 46, 78, 13), Heart(x, y, 114, 78, 13)); }, a);
      break;
    case Kind::Backpack:
      p.Fill(both([](float x, float y) { return Box(x, y, 80, 88, 48, 56, 22); }), m);
      p.Fill([](float x, float y) { return Ring(Box(x, y, 80, 30, 20, 14, 10), 5); }, dark);
      p.Fill([](float x, float y) { return Box(x, y, 80, 110, 32, 24, 10); }, dark);
      p.Fill([](float x, float y) { return Box(x, y, 80, 96, 32, 4, 2); }, a);
      break;
    case Kind::Jetpack:
      // The flames are painted before the tanks, which reach down to y 120 and so cover the
      // flames' upper end at 118.
      p.Fill([](float x, float y) { return std::min(Triangle(x, y, 52, 118, 150, 14), Triangle(x, y, 108, 118, 150, 14)); }, a);
      p.Fill([](float x, float y) {
               return std::min(Triangle(x, -y, 52, -150, -118, 14), Triangle(x, -y, 108, -150, -118, 14));
             },
             a);
      p.Fill(both([](float x, float y) { return std::min(Box(x, y, 52, 72, 22, 48, 20), Box(x, y, 108, 72, 22, 48, 20)); }), m);
      p.Fill([](float x, float y) { return Box(x, y, 80, 72, 10, 30, 4); }, dark);
      break;
    case Kind::Wings:
      p.Fill(both([](float x, float y) {
               // Scaling x by 0.8 about the wing's own centre stretches the circle sideways:
               // radius 36 becomes a half width of 45, so the wings overlap in the middle.
               const float l = Circle((x - 46.f) * 0.8f + 46.f, y, 46, 76, 36);
               const float r = Circle((x - 114.f) * 0.8f + 114.f, y, 114, 76, 36);
               return std::min(l, r);
             }),
             m);
      for (float cx : {40.f, 120.f}) p.Fill([cx](float x, float y) { return Ring(Circle(x, y, cx, 96, 18), 3); }, a);
      break;
    case Kind::Cape:
      p.Fill(both([](float x, float y) { return std::min(Triangle(x, y, 80, 10, 140, 60), Box(x, y, 80, 26, 36, 10, 8)); }), m);
      p.Fill([](float x, float y) { return Circle(x, y, 80, 28, 10); }, a);
      break;
    case Kind::Balloon:
      p.Fill([](float x, float y) { return Box(x, y, 80, 126, 2, 26); }, Color(0.3f, 0.3f, 0.3f, 1.f));
      // The balloon is stretched the same way in height, to 50 above and below y 64. Its lower end
      // at 114 covers the top of the string, which starts at 100 and was painted before it.
      p.Fill(both([](float x, float y) { return Circle(x, (y - 64.f) * 0.88f + 64.f, 80, 64, 44); }), m);
      p.Fill([](float x, float y) { return Circle(x, y, 64, 46, 9); }, Color(1.f, 1.f, 1.f, 0.6f));
      break;
    case Kind::Shield:
      // The point's base is as wide as the plate, 52 to either side, and lies inside it at y 70,
      // so the outline narrows only below the plate.
      p.Fill(both([](float x, float y) {
               return std::min(Box(x, y, 80, 60, 52, 36, 14), Triangle(x, -y, 80, -146, -70, 52));
             }),
             m);
      p.Fill([](float x, float y) { return Star(x, y, 80, 76, 24); }, look.accent);
      break;
  }
  return p.Make();
}

// --- preview models -------------------------------------------------------------------------

std::shared_ptr<host::Material> Mat(Color c) {
  auto m = std::make_shared<host::Material>(c);
  m->name = "Cosmetic";
  return m;
}

// Adds one coloured primitive below root, with position, scale and rotation local to it and the
// angles in degrees. It gets a material of its own, so recolouring one part leaves the others
// alone. The primitive must come with a MeshRenderer, as the pointer is used unchecked.
host::GameObject* Part(host::GameObject& root, host::PrimitiveType type, Vector3 at, Vector3 scale, Color color,
                       Vector3 euler = Vector3(0.f)) {
  host::GameObject* g = host::CreatePrimitive(type, &root.GetTransform());
  host::Transform& t = g->GetTransform();
  t.SetLocalPosition(at);
  t.SetLocalScale(scale);
  t.SetLocalEulerAngles(euler);
  g->GetComponent<host::MeshRenderer>()->SetSharedMaterial(Mat(color));
  return g;
}

using P = host::PrimitiveType;

// Only adds children and never clears old ones, so root should be empty, or a second model ends up
// on top of the first.
void BuildModel(host::GameObject& root, const Look& l) {
  const Color m = l.main, a = l.accent, dark = Darker(l.main);
  switch (l.kind) {
    case Kind::Cap:
      Part(root, P::Sphere, {0, 0.05f, 0}, {1.0f, 0.7f, 1.0f}, m);
      Part(root, P::Cylinder, {0, 0.02f, 0.55f}, {0.8f, 0.02f, 0.6f}, dark);
      Part(root, P::Sphere, {0, 0.4f, 0}, {0.12f, 0.12f, 0.12f}, a);
      break;
    case Kind::TopHat:
      Part(root, P::Cylinder, {0, 0.02f, 0}, {1.4f, 0.03f, 1.4f}, m);
      Part(root, P::Cylinder, {0, 0.6f, 0}, {0.85f, 0.6f, 0.85f}, m);
      Part(root, P::Cylinder, {0, 0.22f, 0}, {0.87f, 0.1f, 0.87f}, a);
      break;
    case Kind::Crown:
      Part(root, P::Cylinder, {0, 0.25f, 0}, {1.0f, 0.25f, 1.0f}, m);
      for (int i = 0; i < 5; ++i) {
        // The angle is in radians for the position and converted to degrees for the rotation.
        // Point 1 sits at 72 degrees, x 0.40 and z 0.13, and is turned by 72 + 45 = 117; the
        // 45-degree roll sets the cube on its edge so that it ends in a tip.
        const float ang = i * 2.f * std::numbers::pi_v<float> / 5.f;
        Part(root, P::Cube, {0.42f * std::sin(ang), 0.62f, 0.42f * std::cos(ang)}, {0.2f, 0.3f, 0.2f}, m,
             {0.f, ang * 180.f / std::numbers::pi_v<float> + 45.f, 45.f});
        Part(root, P::Sphere, {0.5f * std::sin(ang), 0.25f, 0.5f * std::cos(ang)}, {0.14f, 0.14f, 0.14f}, a);
      }
      break;
    case Kind::Beanie:
      Part(root, P::Sphere, {0, 0.15f, 0}, {1.0f, 0.95f, 1.0f}, m);
      Part(root, P::Cylinder, {0, 0.05f, 0}, {1.05f, 0.12f, 1.05f}, dark);
      Part(root, P::Sphere, {0, 0.7f, 0}, {0.3f, 0.3f, 0.3f}, a);
      break;
    case Kind::Cowboy:
      Part(root, P::Cylinder, {0, 0.03f, 0}, {1.8f, 0.03f, 1.5f}, m);
      Part(root, P::Capsule, {0, 0.35f, 0}, {0.8f, 0.35f, 0.8f}, m);
      Part(root, P::Cylinder, {0, 0.15f, 0}, {0.82f, 0.06f, 0.82f}, a);
      break;
    case Kind::Party:
      // Six stacked discs stand in for a cone: the width falls from 0.9 to 0.15 while the height
      // rises from 0.1 to 1.1, with main and accent colour taking turns.
      for (int i = 0; i < 6; ++i) {
        const float r = 0.9f - i * 0.15f;
        Part(root, P::Cylinder, {0, 0.1f + i * 0.2f, 0}, {r, 0.1f, r}, i % 2 ? a : m);
      }
      Part(root, P::Sphere, {0, 1.3f, 0}, {0.25f, 0.25f, 0.25f}, a);
      break;
    case Kind::Viking:
      Part(root, P::Sphere, {0, 0.05f, 0}, {1.0f, 0.8f, 1.0f}, m);
      Part(root, P::Cylinder, {0, 0.05f, 0}, {1.02f, 0.06f, 1.02f}, dark);
      Part(root, P::Capsule, {-0.6f, 0.5f, 0}, {0.18f, 0.35f, 0.18f}, a, {0, 0, 35});
      Part(root, P::Capsule, {0.6f, 0.5f, 0}, {0.18f, 0.35f, 0.18f}, a, {0, 0, -35});
      break;
    case Kind::Wizard:
      Part(root, P::Cylinder, {0, 0.02f, 0}, {1.6f, 0.03f, 1.6f}, m);
      // Seven discs shrink from 0.8 to 0.2, and each one shifts 0.02 further sideways, which bends
      // the tip over by 0.12.
      for (int i = 0; i < 7; ++i) {
        const float r = 0.8f - i * 0.1f;
        Part(root, P::Cylinder, {0.02f * i, 0.15f + i * 0.22f, 0}, {r, 0.11f, r}, m);
      }
      Part(root, P::Sphere, {0.15f, 0.4f, 0.38f}, {0.16f, 0.16f, 0.05f}, a);
      break;
    // One model serves these five kinds; star and heart frames therefore have round lenses here
    // and show their own outline in the icon.
    case Kind::RoundGlasses:
    case Kind::Monocle:
    case Kind::StarGlasses:
    case Kind::HeartGlasses:
    case Kind::Shades: {
      const bool one = l.kind == Kind::Monocle;
      const float lens = l.kind == Kind::Shades ? 0.55f : 0.5f;
      // Both arms are spelled out as vectors because the conditional needs one common type; the
      // loop keeps the temporary alive until it ends.
      for (float x : one ? std::vector<float>{0.f} : std::vector<float>{-0.36f, 0.36f}) {
        Part(root, P::Cylinder, {x, 0.5f, 0}, {lens + 0.08f, 0.04f, lens + 0.08f}, m, {90, 0, 0});
        // The lens is slightly thicker than the frame and moved forward, so its face stands clear
        // of the frame's instead of flickering against it.
        Part(root, P::Cylinder, {x, 0.5f, 0.02f}, {lens, 0.045f, lens}, a, {90, 0, 0});
      }
      if (!one) {
        Part(root, P::Cube, {0, 0.56f, 0}, {0.2f, 0.05f, 0.05f}, m);
        Part(root, P::Cube, {-0.66f, 0.56f, -0.35f}, {0.05f, 0.05f, 0.7f}, m);
        Part(root, P::Cube, {0.66f, 0.56f, -0.35f}, {0.05f, 0.05f, 0.7f}, m);
      } else {
        Part(root, P::Cube, {0.3f, 0.1f, 0}, {0.03f, 0.6f, 0.03f}, m);
      }
      break;
    }
    case Kind::Visor:
      Part(root, P::Cube, {0, 0.5f, 0}, {1.4f, 0.35f, 0.2f}, m);
      // At z 0.11 the strip lies just beyond half the visor's depth of 0.2, which keeps it from
      // sinking into the front face.
      Part(root, P::Cube, {0, 0.58f, 0.11f}, {1.2f, 0.06f, 0.02f}, Color(1.f, 1.f, 1.f, 1.f));
      Part(root, P::Cube, {-0.72f, 0.5f, -0.3f}, {0.06f, 0.12f, 0.7f}, a);
      Part(root, P::Cube, {0.72f, 0.5f, -0.3f}, {0.06f, 0.12f, 0.7f}, a);
      break;
    case Kind::Backpack:
      Part(root, P::Cube, {0, 0.6f, 0}, {0.9f, 1.1f, 0.45f}, m);
      Part(root, P::Cube, {0, 0.4f, 0.27f}, {0.6f, 0.45f, 0.12f}, dark);
      Part(root, P::Cube, {0, 0.64f, 0.34f}, {0.6f, 0.05f, 0.02f}, a);
      Part(root, P::Cylinder, {0, 1.2f, 0}, {0.3f, 0.04f, 0.3f}, dark, {90, 0, 0});
      break;
    case Kind::Jetpack:
      for (float x : {-0.3f, 0.3f}) {
        Part(root, P::Capsule, {x, 0.75f, 0}, {0.45f, 0.55f, 0.45f}, m);
        Part(root, P::Sphere, {x, 0.12f, 0}, {0.3f, 0.35f, 0.3f}, a);
      }
      Part(root, P::Cube, {0, 0.75f, -0.15f}, {0.3f, 0.8f, 0.2f}, dark);
      break;
    case Kind::Wings:
      // The two wings mirror each other in x and in the sign of the roll, and the smaller accent
      // pair sits a little further forward so that it shows.
      Part(root, P::Sphere, {-0.55f, 0.8f, 0}, {0.9f, 1.2f, 0.12f}, m, {0, 0, 25});
      Part(root, P::Sphere, {0.55f, 0.8f, 0}, {0.9f, 1.2f, 0.12f}, m, {0, 0, -25});
      Part(root, P::Sphere, {-0.5f, 0.6f, 0.05f}, {0.5f, 0.7f, 0.1f}, a, {0, 0, 25});
      Part(root, P::Sphere, {0.5f, 0.6f, 0.05f}, {0.5f, 0.7f, 0.1f}, a, {0, 0, -25});
      break;
    case Kind::Cape:
      Part(root, P::Cube, {0, 0.7f, 0}, {1.1f, 1.4f, 0.05f}, m, {-8, 0, 0});
      Part(root, P::Cylinder, {0, 1.42f, 0.05f}, {0.9f, 0.05f, 0.3f}, m);
      Part(root, P::Sphere, {0, 1.4f, 0.2f}, {0.18f, 0.18f, 0.1f}, a);
      break;
    case Kind::Balloon:
      Part(root, P::Cylinder, {0, 0.45f, 0}, {0.02f, 0.45f, 0.02f}, Color(0.3f, 0.3f, 0.3f, 1.f));
      Part(root, P::Sphere, {0, 1.25f, 0}, {0.8f, 0.95f, 0.8f}, m);
      Part(root, P::Sphere, {-0.18f, 1.45f, 0.3f}, {0.15f, 0.2f, 0.1f}, a);
      break;
    case Kind::Shield:
      // Three discs, each smaller and 0.03 further forward than the last, leave concentric rings
      // in view.
      Part(root, P::Cylinder, {0, 0.75f, 0}, {1.3f, 0.06f, 1.3f}, m, {90, 0, 0});
      Part(root, P::Cylinder, {0, 0.75f, 0.03f}, {0.9f, 0.06f, 0.9f}, a, {90, 0, 0});
      Part(root, P::Cylinder, {0, 0.75f, 0.06f}, {0.5f, 0.06f, 0.5f}, m, {90, 0, 0});
      break;
  }
}

}  // namespace

std::vector<std::string> LookNames() {
  std::vector<std::string> names;
  for (const Look& l : Looks()) names.emplace_back(l.name);
  return names;
}

// An unknown name returns null and is not stored, so wrong names do not grow the cache. The
// transparent comparator lets a string_view be looked up without first making a string; one is
// made when a new icon is stored. The map has no lock, so calls must come from one thread at a
// time.
host::SpritePtr Icon(std::string_view look) {
  static std::map<std::string, host::SpritePtr, std::less<>> cache;
  if (auto it = cache.find(look); it != cache.end()) return it->second;
  const Look* l = Find(look);
  if (!l) return nullptr;
  host::SpritePtr sprite = PaintIcon(*l);
  cache.emplace(std::string(look), sprite);
  return sprite;
}

// Painted once, on the first call. The box's edge lies 6 pixels inside the canvas and the ring
// reaches 5 to both sides, so its outer edge ends at pixel 1 and is not clipped.
host::SpritePtr TileBorder() {
  static host::SpritePtr s = [] {
    Painter p(160);
    p.Fill([](float x, float y) { return Ring(Box(x, y, 80, 80, 74, 74, 30), 5.f); }, Color(1.f));
    return p.Make();
  }();
  return s;
}

host::SpritePtr CheckBadge() {
  static host::SpritePtr s = [] {
    Painter p(96);
    p.Fill([](float x, float y) { return Circle(x, y, 48, 48, 46); }, Color(0.18f, 0.78f, 0.34f, 1.f));
    // Distance to a line from a to b with round ends of radius r: t is the nearest point's place
    // along the line, held between 0 and 1. The two ends must differ, or the division has a zero
    // divisor. Both strokes of the tick share the point (42, 66), where each gives -7, so the
    // corner joins without a notch.
    auto segment = [](float x, float y, float ax, float ay, float bx, float by, float r) {
      const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
      const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
      return std::hypot(px - dx * t, py - dy * t) - r;
    };
    p.Fill([&](float x, float y) { return std::min(segment(x, y, 26, 50, 42, 66, 7), segment(x, y, 42, 66, 72, 32, 7)); },
           Color(1.f));
    return p.Make();
  }();
  return s;
}

void RegisterPreviewTemplates() {
  for (const Look& l : Looks()) {
    // The builder captures its own copy of the look, so it does not depend on the loop variable
    // when it runs later.
    const Look look = l;
    host::Prefabs::Register(std::string(kPrefabPrefix) + look.name, [look](host::GameObject& root) {
      root.SetName(std::string(kPrefabPrefix) + look.name);
      BuildModel(root, look);
    });
  }
}

}  // namespace Halvorn::Cosmetics
