#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/canvas.h"
#include "host/font.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/selectable.h"
#include "host/text.h"

namespace Halvorn::UiBuild {

// Where a rectangle sits in its parent: one anchor point (also the pivot unless one is given).
struct Place {
  host::Vector2 anchor{0.5f};
  host::Vector2 position{0.f};
  host::Vector2 size{100.f};
  host::Vector2 pivot{-1.f};
};

// The bold face of the default font, or the default font where the bold one is missing.
std::shared_ptr<host::Font> BoldFont();

// Anchors, pivots, sizes and positions object's rectangle as place says.
host::RectTransform& Put(host::GameObject& object, const Place& place);

// A UI child of parent: unplaced, placed, or stretched over the whole parent.
host::GameObject* Node(const std::string& name, host::Transform& parent);
host::GameObject* Node(const std::string& name, host::Transform& parent, const Place& place);
host::GameObject* FullScreen(const std::string& name, host::Transform& parent);

host::Image* MakeImage(host::Transform& parent, const std::string& name, host::SpritePtr sprite, host::Color color,
                       const Place& place, bool raycast = false, bool keepAspect = true);

// An image of a white rounded rectangle drawn at place's size, stretched to it.
host::Image* Rounded(host::Transform& parent, const std::string& name, host::Color color, const Place& place,
                     int radius, bool raycast = false);

// The dark edge that keeps white and coloured type readable over grass, tarmac and sky.
inline const host::Color kTypeEdge{0.f, 0.f, 0.f, 0.75f};
inline constexpr float kTypeEdgeWidth = 5.f;
// Gives text that edge; returns it.
host::Text* Outlined(host::Text* text);

// Bold, unwrapped type that takes no taps.
host::Text* MakeText(host::Transform& parent, const std::string& name, const std::string& text, float size,
                     host::Color color, host::TextAlignment alignment, const Place& place);

// A rounded button: a shadow shadowDrop below, the face (the button's graphic) with a lighter
// upper half; the click goes to onClick when there is one.
host::Button* MakeButton(host::Transform& parent, const std::string& name, host::Color color, const Place& place,
                         std::function<void()> onClick, float shadowDrop, host::Color shadowColor);

// The balance at the top right of a screen: a dark pill (named kMoneyCounterName) with a coin
// and the digits beside it; returns its text.
inline constexpr const char* kMoneyCounterName = "MoneyCounter";
host::Text* MoneyCounter(host::Transform& parent);

}  // namespace Halvorn::UiBuild
