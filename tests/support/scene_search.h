// Finds a scene object by name anywhere below a transform, the transform's own object included,
// inactive objects too; the first in depth-first order, or null.
#pragma once

#include "host/game_object.h"

#include <string_view>

namespace testing_support {

inline host::GameObject* FindByName(host::Transform& root, std::string_view name) {
  if (root.GetGameObject().Name() == name) return &root.GetGameObject();
  for (host::Transform* child : root.Children())
    if (host::GameObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace testing_support
