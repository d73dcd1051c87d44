// The one global random source, seedable for reproducible runs. Until seeded it starts from a
// fixed value (tests rely on that); the game seeds it from the system at start.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace host {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A seed that differs from run to run: the system's entropy source mixed with the clock.
  static std::uint64_t SystemSeed();
  // Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included; order of the ends does not matter.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();
  // Raw 64 bits, for shuffles and the like.
  static std::uint64_t Next();
};

}  // namespace host
