// Random player nicknames for screens that show other players: picks from a fixed pool of 242
// entries, a short entry (at most 11 characters) getting a number 0..99 behind it two times in
// five.
#pragma once

#include <string>
#include <vector>

namespace Halvorn {

class NamePool {
 public:
  static constexpr std::size_t kSuffixMaxLength = 11;
  static constexpr float kSuffixChance = 0.4f;

  static const std::vector<std::string>& Pool();

  // Up to count picks of different pool positions (none for count <= 0).
  static std::vector<std::string> GetRandomItems(int count);
  // The same, each cut to at most limit characters (a negative limit counts as 0).
  static std::vector<std::string> GetRandomItems(int count, int limit);
  static std::string GetName();

  // One pick's suffix: the number for a short entry when value < 0.4, else nothing.
  static std::string Suffix(const std::string& entry, float value, int number);
};

}  // namespace Halvorn
