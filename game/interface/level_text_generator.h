// Praise words for the end of a level: one of 22, with an exclamation mark.
#pragma once

#include <string>
#include <vector>

namespace Halvorn {

class LevelTextGenerator {
 public:
  static const std::vector<std::string>& LevelTexts();
  // A word chosen uniformly at random (host random source), followed by "!".
  static std::string GetLevelText();
};

}  // namespace Halvorn
