// List shuffling and random picks, a JSON deep copy, layer operations and money texts.
#pragma once

#include "host/game_object.h"
#include "host/json.h"
#include "host/math.h"
#include "host/random.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Halvorn::Extensions {

// In-place Fisher-Yates from the end, on the host's random source. Lists of 0 or 1 entries
// draw no number.
template <class T>
void Shuffle(std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = host::Random::Range(0, n);
    --n;
    using std::swap;
    swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
}

// A random entry, or a default-made T for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(list.size())))];
}

// A copy through the JSON form: exactly what T's to_json writes and from_json reads.
template <class T>
T DeepCloneWithJson(const T& obj) {
  host::Json j = obj;
  return j.get<T>();
}

// Sets the layer of obj and of every descendant, depth first in child order.
void SetLayerRecursively(host::GameObject& obj, int layer);

// Whether the mask has the bit (layer & 31).
bool Contains(int mask, int layer);

// Money texts with at most two fractional digits, truncated: 999, 1K, 1.05K, 25.99M, 3B.
std::string CashToString(std::int32_t amount);
std::string CashToString(std::int64_t amount);

// "x -y - z" with four fractional digits each.
std::string ToString2(const host::Vector3& v);

}  // namespace Halvorn::Extensions
