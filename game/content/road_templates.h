// Templates of the road objects, each a curve provider with the road ribbon on it: a straight
// road ("LineRoad") and a sine road ("SinRoad"). The prefab names are the type ids.
#pragma once

namespace Halvorn {

inline constexpr const char* kLineRoadId = "LineRoad";
inline constexpr const char* kSinRoadId = "SinRoad";

// Also registers the road textures the road material uses.
void RegisterRoadTemplates();

}  // namespace Halvorn
