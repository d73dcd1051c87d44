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

// Across the road, the harmful part of every moving obstacle (axe blade, sliding block, spinning
// bar) stays within its placed x plus or minus this. Standing at x +-1.5 it sweeps one side of the
// road and leaves the middle and the other side free: a runner who steers aside always passes.
inline constexpr float kObstacleSweepHalfWidth = 1.f;
// The posts of an overhead frame stand this far either side of the road's centre line, off the
// road, and its beam hangs above the chase camera, so nothing overhead hides the runner.
inline constexpr float kFramePostOffset = 3.2f;
inline constexpr float kOverheadBeamHeight = 5.4f;

void RegisterGameplayTemplates();

}  // namespace Halvorn
