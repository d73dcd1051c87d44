// Templates of the road objects: the curve object of a straight road ("LineRoad") and of a
// sine road ("SinRoad"). The prefab names are the type ids.
#pragma once

namespace Halvorn {

inline constexpr const char* kLineRoadId = "LineRoad";
inline constexpr const char* kSinRoadId = "SinRoad";

void RegisterRoadTemplates();

}  // namespace Halvorn
