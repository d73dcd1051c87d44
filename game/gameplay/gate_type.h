// What a gate does with its value when the runner passes it, and which barricade look it wears.
// Both are stored as integers in level data, so any integer may arrive here.
#pragma once

#include <string>

namespace Halvorn {

enum class GateType : int {
  FireRate = 0,
  Range = 1,
  Money = 2,
  EvoYears = 3,
  EvoMonths = 4,
  EvoDays = 5,
};

enum class GateBarricadeType : int {
  Planks = 0,
  Safe = 1,
  Bricks = 2,
};

// The enumerator's name, or the number for a value outside the enumeration.
std::string GateTypeName(GateType type);

}  // namespace Halvorn
