// Templates of the gates, obstacles and speed bands, built from primitives. The prefab names
// are the type ids used in level data.
#pragma once

namespace Halvorn {

inline constexpr const char* kGateId = "Gate";
inline constexpr const char* kAxeObstacleId = "AxeObstacle";
inline constexpr const char* kSlidingObstacleId = "SlidingObstacle";
inline constexpr const char* kSpinnerObstacleId = "SpinnerObstacle";
inline constexpr const char* kBandId = "Band";

// Width of a gate across the road: two side by side fill a 5-unit road.
inline constexpr float kGateWidth = 2.2f;

void RegisterGameplayTemplates();

}  // namespace Halvorn
