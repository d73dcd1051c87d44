/*
 * Builds the basic pieces of the canvas screens in code: placed rectangles, images, labels,
 * buttons and the balance counter. A builder makes a child object under the given parent, Put lays
 * out its rectangle from a Place, and then the graphic components are added and set. The larger
 * pieces are put together from the smaller ones, with children created back to front. The one
 * state kept here between calls is the font that the labels share.
 */
#include "game/content/ui_build.h"

#include "game/content/ui_sprites.h"

#include <algorithm>
#include <utility>

namespace Halvorn::UiBuild {

// The font is chosen once, on the first call, and kept in a static, so later labels share it and a
// bold file that appears afterwards is not picked up.
std::shared_ptr<host::Font> BoldFont() {
  static std::shared_ptr<host::Font> font = [] {
    auto bold = host::Font::Load(host::Font::DefaultPath().parent_path() / "DejaVuSans-Bold.ttf");
    return bold ? bold : host::Font::Default();
  }();
  return font;
}

// Both anchors are the same point, so the size does not depend on the parent's. A negative
// pivot.x, the default, means that the pivot follows the anchor: anchor {1, 1} with position {-40,
// -70} puts the top right corner 40 left of and 70 below the parent's.
host::RectTransform& Put(host::GameObject& object, const Place& place) {
  host::RectTransform& rect = host::EnsureRectTransform(object);
  rect.SetAnchors(place.anchor, place.anchor);
  rect.SetPivot(place.pivot.x < 0.f ? place.anchor : place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
  return rect;
}

host::GameObject* Node(const std::string& name, host::Transform& parent) {
  return host::CreateUiObject(name, &parent);
}

host::GameObject* Node(const std::string& name, host::Transform& parent, const Place& place) {
  host::GameObject* object = Node(name, parent);
  Put(*object, place);
  return object;
}

host::GameObject* FullScreen(const std::string& name, host::Transform& parent) {
  host::GameObject* object = Node(name, parent);
  host::EnsureRectTransform(*object).Stretch();
  return object;
}

host::Image* MakeImage(host::Transform& parent, const std::string& name, host::SpritePtr sprite, host::Color color,
                       const Place& place, bool raycast, bool keepAspect) {
  host::GameObject* object = Node(name, parent, place);
  auto* image = object->AddComponent<host::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->SetPreserveAspect(keepAspect);
  image->SetRaycastTarget(raycast);
  return image;
}

// The sprite is drawn at the size cut to whole units (300.5 gives 300), while the rectangle keeps
// the exact one; aspect keeping is off so that the image still fills it.
host::Image* Rounded(host::Transform& parent, const std::string& name, host::Color color, const Place& place,
                     int radius, bool raycast) {
  return MakeImage(parent, name,
                   UiSprites::RoundedRect(static_cast<int>(place.size.x), static_cast<int>(place.size.y), radius),
                   color, place, raycast, false);
}

host::Text* MakeText(host::Transform& parent, const std::string& name, const std::string& text, float size,
                     host::Color color, host::TextAlignment alignment, const Place& place) {
  host::GameObject* object = Node(name, parent, place);
  auto* label = object->AddComponent<host::Text>();
  label->SetFont(BoldFont());
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetWrapping(false);
  label->SetBestFit(true);  // a long number or name shrinks rather than leaving its box
  label->SetRaycastTarget(false);
  return label;
}

// The text must not be null. Handing back the same pointer lets a call wrap MakeText directly.
host::Text* Outlined(host::Text* text) {
  text->SetOutline(kTypeEdge, kTypeEdgeWidth);
  return text;
}

host::Button* MakeButton(host::Transform& parent, const std::string& name, host::Color color, const Place& place,
                         std::function<void()> onClick, float shadowDrop, host::Color shadowColor) {
  host::GameObject* object = Node(name, parent, place);
  const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
  // A third of the shorter side: a 300 x 120 button gets radius 40, and its shine is 276 x 54 with
  // radius 20. The size must exceed 24 x 12, or the shine has no area left.
  const int radius = std::min(w, h) / 3;
  // The shadow is a child drawn first (below the face).
  MakeImage(object->GetTransform(), "Shadow", UiSprites::RoundedRect(w, h, radius), shadowColor,
            {{0.5f, 0.5f}, {0.f, -shadowDrop}, place.size});
  // The face alone is a raycast target; the shadow and the shine keep the default of false, so the
  // dropped strip of shadow takes no taps.
  auto* face = MakeImage(object->GetTransform(), "Face", UiSprites::RoundedRect(w, h, radius), color,
                         {{0.5f, 0.5f}, {0.f, 0.f}, place.size}, true);
  // A lighter upper half gives the face some depth.
  MakeImage(face->GetTransform(), "Shine", UiSprites::RoundedRect(w - 24, h / 2 - 6, radius / 2),
            host::Color(1.f, 1.f, 1.f, 0.16f),
            {{0.5f, 1.f}, {0.f, -10.f}, {place.size.x - 24.f, place.size.y / 2.f - 6.f}});
  auto* button = object->AddComponent<host::Button>();
  button->SetTargetGraphic(face);
  // An empty std::function throws when called, so none is added as a listener.
  if (onClick) button->OnClick().AddPersistentListener(std::move(onClick));
  return button;
}

host::Text* MoneyCounter(host::Transform& parent) {
  const host::Color pillColor{0.05f, 0.07f, 0.16f, 0.55f}, white{1.f};
  // The digits' box starts a clear gap right of the coin; the largest balance shrinks into it.
  constexpr float kPillW = 420.f, kCoinX = 14.f, kCoin = 96.f, kGap = 16.f, kRightPad = 34.f;
  // Radius 60 is half the height of 120, which makes the ends half circles.
  auto* pill = Rounded(parent, kMoneyCounterName, pillColor, {{1.f, 1.f}, {-40.f, -70.f}, {kPillW, 120.f}}, 60);
  MakeImage(pill->GetTransform(), "Coin", UiSprites::Coin(), white,
            {{0.f, 0.5f}, {kCoinX, 0.f}, {kCoin, kCoin}, {0.f, 0.5f}});
  // The box is 420 - 14 - 96 - 16 - 34 = 260 wide. It runs from 126 to 386 across the pill, and
  // the coin ends at 110, which leaves the gap of 16.
  return MakeText(pill->GetTransform(), "MoneyText", "0", 68.f, white, host::TextAlignment::Right,
                  {{1.f, 0.5f}, {-kRightPad, 0.f}, {kPillW - kCoinX - kCoin - kGap - kRightPad, 100.f}});
}

}  // namespace Halvorn::UiBuild
