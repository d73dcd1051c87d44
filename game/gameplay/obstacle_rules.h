// The arithmetic behind obstacles, bands and plank barricades, free of scene objects.
#pragma once

#include <string>

namespace Halvorn::ObstacleRules {

// The red text of an obstacle that takes days away: "- " + n + " years", n = |days / 365|
// in single precision, rounded to the nearest whole number with halves to even
// (-30 -> 0, -547 -> 1, -548 -> 2, -730 -> 2).
std::string YearsLostText(int evoDaysAdded);

// Seconds after a knock-back during which bands leave the runner's speed alone.
inline constexpr float kBandKnockBackWindow = 1.5f;

// Whether a band may set the speed now: strictly more than the window since the knock-back.
bool BandMayAct(float now, float lastKnockBack);

// The runner's speed multiplier on a band of this strength.
inline float BandSpeedMultiplier(float speedEffect) { return 1.f + speedEffect; }

// The last plank index to break at this barricade integrity (hit points left / maximum):
// floor((1 - integrity) x (planks - 1)) in single precision, clamped to [0, planks - 1].
// -1 when there are no planks.
int PlankBreakIndex(float integrity, int planks);

}  // namespace Halvorn::ObstacleRules
