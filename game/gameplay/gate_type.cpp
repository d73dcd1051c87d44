/*
 * Turns a gate kind into text for log messages; it keeps no state.
 */
#include "game/gameplay/gate_type.h"

namespace Halvorn {

std::string GateTypeName(GateType type) {
  switch (type) {
    case GateType::FireRate: return "FireRate";
    case GateType::Range: return "Range";
    case GateType::Money: return "Money";
    case GateType::EvoYears: return "EvoYears";
    case GateType::EvoMonths: return "EvoMonths";
    case GateType::EvoDays: return "EvoDays";
  }
  // Reached only by integers outside the enumeration: 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

}  // namespace Halvorn
