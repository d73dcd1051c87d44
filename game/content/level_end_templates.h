// Templates of the level end, built from primitives: the level object that lays out the rows of
// briefcases ("LevelEnd", also its type id), one briefcase with its lid, stacking area and
// "still missing" text, the finish wall after the last row, and the money pickup a full case
// drops.
#pragma once

namespace Halvorn {

inline constexpr const char* kLevelEndId = "LevelEnd";
inline constexpr const char* kLevelEndBriefcasePrefab = "LevelEndBriefcase";
inline constexpr const char* kLevelEndFinishPrefab = "LevelEndFinish";
inline constexpr const char* kMoneyPickupPrefab = "MoneyPickup";

void RegisterLevelEndTemplates();

}  // namespace Halvorn
