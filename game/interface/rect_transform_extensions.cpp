/*
 * Converts one rectangle's pivot position, by way of screen space, into an anchored position for
 * another.
 */
#include "game/interface/rect_transform_extensions.h"

namespace Halvorn::RectTransformExtensions {

host::Vector2 SwitchToRectTransform(const host::RectTransform& from, const host::RectTransform& to) {
  const host::Vector2 screen = host::WorldToScreenPoint(nullptr, from.GetTransform().Position());
  host::Vector2 local{0.f};
  host::ScreenPointToLocalPointInRectangle(to, screen, nullptr, local);
  // The local point is an offset from the current place: (10, 20) plus (30, -5) gives (40, 15).
  return to.AnchoredPosition() + local;
}

}  // namespace Halvorn::RectTransformExtensions
