/*
 * Draws from and clamps to a float range, and converts it to and from JSON.
 */
#include "game/frame/min_max_pair.h"

#include "host/random.h"

#include <cmath>

namespace Halvorn {

float MinMaxPair::RandomValue() const { return host::Random::Range(Min, Max); }

float MinMaxPair::Clamp(float value) const {
  // Min is tested first, so with Min 5 and Max 2 a value of 3 gives 5, while 6 gives 2.
  if (value < Min || std::isnan(value)) return Min;
  if (value > Max) return Max;
  return value;
}

void to_json(host::Json& j, const MinMaxPair& p) { j = host::Json{{"Min", p.Min}, {"Max", p.Max}, {"IsInt", p.IsInt}}; }

void from_json(const host::Json& j, MinMaxPair& p) {
  // Anything but an object leaves the pair as the caller had it.
  if (!j.is_object()) return;
  host::json::ReadMember(j, "Min", p.Min);
  host::json::ReadMember(j, "Max", p.Max);
  host::json::ReadMember(j, "IsInt", p.IsInt);
}

}  // namespace Halvorn
