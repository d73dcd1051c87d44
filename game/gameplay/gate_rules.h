// The arithmetic of passing a gate and of the texts a gate shows, free of scene objects so that
// it can be checked on its own.
#pragma once

#include "game/gameplay/gate_type.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::GateRules {

// Days a gate of this kind adds for value v: v x 365 for years, v x 30 for months, v for days,
// in single precision; nullopt for kinds that do not change the evolution value.
std::optional<float> EvoDaysAdded(GateType type, float v);

// The balance after a money gate of value v: money plus v truncated toward zero (10.7 gives
// 10, -2.5 gives -2). nullopt when that would fall below zero, or when v is not a finite number
// that a 64-bit balance can take (the change is then refused, never wrapped).
std::optional<std::int64_t> MoneyAfterGate(std::int64_t money, float v);

// "+ 10.7 $" for v >= 0, "- 5 $" for v < 0: the general form with at most 7 significant
// digits, independent of the locale.
std::string MoneyText(float v);

// The gate's value: "0" when it has no fractional part, else "0.0" (half away from zero).
std::string ValueText(float v);

// The change per hit: rounded to one decimal with ties to even in double precision, narrowed
// back to float and written in the general form (1 -> "1", 0.25 -> "0.2", -1 -> "-1").
std::string ChangeText(float c);

// Whether the value shows the negative model: v truncated toward zero is below zero (v <= -1).
bool ShowsNegativeModel(float v);

}  // namespace Halvorn::GateRules
