#include "host/random.h"

#include <glm/geometric.hpp>

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

namespace host {

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eed1830ULL);
  return engine;
}
// Uniform double in [0, 1] from 53 random bits, both ends reachable.
double Unit() { return static_cast<double>(Engine()() >> 11) / static_cast<double>((1ULL << 53) - 1); }
}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

std::uint64_t Random::SystemSeed() {
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
  } catch (const std::exception&) {
    // No entropy source: the clock alone still differs from run to run.
  }
  // One round of splitmix64 spreads the clock's low-order change over every bit.
  seed += 0x9e3779b97f4a7c15ULL;
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebULL;
  return seed ^ (seed >> 31);
}

std::uint64_t Random::Next() { return Engine()(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  do r = Engine()();
  while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : (std::isfinite(max) ? max : 0.f);
  const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * Unit();
  return static_cast<float>(v);
}

float Random::Value() { return static_cast<float>(Unit()); }

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace host
