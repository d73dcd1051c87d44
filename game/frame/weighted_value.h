// A fixed-size ring of floats whose mean smooths a value; a write can fill several slots.
#pragma once

#include <vector>

namespace Halvorn {

class WeightedValue {
 public:
  // A size below 1 gives a ring without slots: adding does nothing and the mean is 0.
  explicit WeightedValue(int size);

  // Writes value into (size - 1) * weight + 1 consecutive slots (the product truncated toward
  // zero). A product that is not finite or does not fit an int writes nothing.
  void AddWeightedValue(float value, float weight);
  // Mean of every slot; slots never written count as 0.
  float GetWeightedValue() const;

  int Size() const { return static_cast<int>(m_WeightedValues.size()); }
  int NextIndex() const { return m_WeightedValuesIndex; }

 private:
  std::vector<float> m_WeightedValues;
  int m_WeightedValuesIndex = 0;
};

}  // namespace Halvorn
