/*
 * Picks a random praise word from a fixed list that is built once, on first use, and adds an
 * exclamation mark.
 */
#include "game/interface/level_text_generator.h"

#include "host/random.h"

namespace Halvorn {

const std::vector<std::string>& LevelTextGenerator::LevelTexts() {
  static const std::vector<std::string> levelTexts{
      "Great",     "Terrific",    "Insane",     "Crazy",     "Awesome",   "Superb",      "Smashing",   "Easy",
      "Perfect",   "Fantastic",   "Amazing",    "Tremendous", "Stunning", "Splendid",    "Outstanding", "Impressive",
      "Skillful",  "Excellent",   "Exceptional", "Magnificent", "Glorious", "Incredible"};
  return levelTexts;
}

std::string LevelTextGenerator::GetLevelText() {
  const auto& texts = LevelTexts();
  // The upper bound is exclusive: 22 words give an index from 0 to 21.
  const int index = host::Random::Range(0, static_cast<int>(texts.size()));
  return texts[static_cast<std::size_t>(index)] + "!";
}

}  // namespace Halvorn
