// The template of the runner ("Player"): a figure of primitives with swinging arms and legs,
// the projectile look it holds under CoinParent, its shot point, and the year above its head.
#pragma once

namespace Halvorn {

inline constexpr const char* kPlayerId = "Player";

void RegisterPlayerTemplate();

}  // namespace Halvorn
