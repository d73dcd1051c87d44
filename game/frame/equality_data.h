// A generic condition record: a value, how to compare with it and how to combine conditions.
#pragma once

namespace Halvorn {

enum class EqualityType : int { LessThan = 0, EqualTo = 1, GreaterThan = 2 };
enum class LogicType : int { And = 0, Or = 1 };

template <class T>
struct EqualityData {
  T Data{};
  Halvorn::EqualityType EqualityType = Halvorn::EqualityType::LessThan;
  Halvorn::LogicType LogicType = Halvorn::LogicType::And;
};

}  // namespace Halvorn
