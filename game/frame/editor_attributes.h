// Markers that only tell authoring tools how to draw a field; they carry no behaviour.
#pragma once

namespace Halvorn {

struct ReadOnlyAttribute {};
struct CustomDateTimeAttribute {};

struct MinMaxAttribute {
  float Min = 0.f;
  float Max = 0.f;
  bool IsInt = false;
  MinMaxAttribute(float min, float max) : Min(min), Max(max), IsInt(false) {}
  MinMaxAttribute(int min, int max) : Min(static_cast<float>(min)), Max(static_cast<float>(max)), IsInt(true) {}
};

}  // namespace Halvorn
