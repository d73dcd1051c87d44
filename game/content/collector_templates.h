// Templates of the multi-gate, the projectile collector and the conveyor with its belt
// segment, built from primitives and sized to read on a phone from the chase camera.
#pragma once

namespace Halvorn {

inline constexpr const char* kEvoMultiGateId = "EvoMultiGate";
inline constexpr const char* kProjectileCollectorId = "ProjectileCollector";
inline constexpr const char* kConveyorId = "Conveyor";
inline constexpr const char* kConveyorSegmentPrefab = "ConveyorSegment";

// Width of the multi-gate across the road; its sub-gates share it equally.
inline constexpr float kEvoMultiGateWidth = 6.f;
// Its outer pillars, beside the road, carry its beam this high, above the chase camera: nothing
// solid of it passes between the camera and the runner.
inline constexpr float kEvoMultiGateHeight = 5.6f;
// A collector's width across the road: two in the lanes (x +-1.25) leave the middle free for the
// runner (0.8 wide).
inline constexpr float kProjectileCollectorWidth = 1.5f;
// The belt lies this far to the right of the conveyor's placed position.
inline constexpr float kConveyorBeltOffsetX = 4.f;
inline constexpr float kConveyorSegmentLength = 4.f;

void RegisterCollectorTemplates();

}  // namespace Halvorn
