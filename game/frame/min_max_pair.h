// A float range with a random pick and a clamp.
#pragma once

#include "host/json.h"

namespace Halvorn {

struct MinMaxPair {
  float Min = 0.f;
  float Max = 0.f;
  bool IsInt = false;  // built from integers; changes neither RandomValue nor Clamp

  MinMaxPair() = default;
  MinMaxPair(int min, int max) : Min(static_cast<float>(min)), Max(static_cast<float>(max)), IsInt(true) {}
  MinMaxPair(float min, float max) : Min(min), Max(max), IsInt(false) {}

  // Uniform in [Min, Max], both ends included.
  float RandomValue() const;
  // Min below Min (or for NaN), Max above Max, else the value. With Min > Max every value at
  // or above Min gives Max.
  float Clamp(float value) const;
};

void to_json(host::Json& j, const MinMaxPair& p);
void from_json(const host::Json& j, MinMaxPair& p);

}  // namespace Halvorn
