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
// The belt lies this far to the right of the conveyor's placed position.
inline constexpr float kConveyorBeltOffsetX = 4.f;
inline constexpr float kConveyorSegmentLength = 4.f;

void RegisterCollectorTemplates();

}  // namespace Halvorn
