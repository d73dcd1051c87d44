// The cosmetic items' looks, built in code: for every look a tile icon (a painted sprite) and
// a preview model of primitives registered as the prefab "Cosmetic_<look>". Hats sit on the
// runner's head, glasses in front of its eyes, packs on its back; each model is authored
// around its own origin so that it stands on the shop's turntable.
#pragma once

#include "host/graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Halvorn::Cosmetics {

inline constexpr const char* kPrefabPrefix = "Cosmetic_";

// Names of every look, in the order they are defined.
std::vector<std::string> LookNames();
// The tile icon of a look; none for a name that is no look.
host::SpritePtr Icon(std::string_view look);
// The tiles' selection frame (a white rounded ring) and equipped mark (a green check disc).
host::SpritePtr TileBorder();
host::SpritePtr CheckBadge();
// Registers the preview model of every look.
void RegisterPreviewTemplates();

}  // namespace Halvorn::Cosmetics
