#pragma once

#include "host/draw_list.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/mesh.h"

namespace Halvorn::PrimitiveParts {

// A named primitive child of parent at a local position and scale, its material in one colour
// (alpha blended when transparent). The content templates build their looks from these.
host::GameObject* Part(host::Transform& parent, const char* name, host::PrimitiveType type, const host::Vector3& at,
                       const host::Vector3& scale, const host::Color& color, bool transparent = false);

}  // namespace Halvorn::PrimitiveParts
