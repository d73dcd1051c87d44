// The road's surface texture, made by code: asphalt with solid edge lines and a dashed centre
// line. One texture height is one dash and one gap; the road material's tiling sets how long
// that is on the road.
#pragma once

namespace Halvorn {

inline constexpr const char* kRoadLanesTexture = "RoadLanes";

// Registers the texture with the host under kRoadLanesTexture.
void RegisterRoadTextures();

}  // namespace Halvorn
