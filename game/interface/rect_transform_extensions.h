// Conversions between screen-UI rectangles.
#pragma once

#include "host/rect_transform.h"

namespace Halvorn::RectTransformExtensions {

// The anchored position for `to` that puts its pivot over `from`'s pivot on screen (both on
// overlay canvases).
host::Vector2 SwitchToRectTransform(const host::RectTransform& from, const host::RectTransform& to);

}  // namespace Halvorn::RectTransformExtensions
