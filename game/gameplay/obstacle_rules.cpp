#include "game/gameplay/obstacle_rules.h"

#include <cmath>

namespace Halvorn::ObstacleRules {

std::string YearsLostText(int evoDaysAdded) {
  const float years = std::fabs(static_cast<float>(evoDaysAdded) / 365.f);
  // |int| / 365 stays far inside the int range; nearbyint rounds halves to even.
  const int n = static_cast<int>(std::nearbyint(years));
  return "- " + std::to_string(n) + " years";
}

bool BandMayAct(float now, float lastKnockBack) { return now - lastKnockBack > kBandKnockBackWindow; }

int PlankBreakIndex(float integrity, int planks) {
  if (planks <= 0) return -1;
  const float span = static_cast<float>(planks - 1);
  const float broken = 1.f - integrity;
  const float scaled = broken * span;  // kept in single precision: the tables depend on it
  // Clamped before the conversion, so no integrity (NaN included) converts out of range.
  if (!(scaled > 0.f)) return 0;
  if (scaled >= span) return planks - 1;
  return static_cast<int>(std::floor(scaled));
}

}  // namespace Halvorn::ObstacleRules
