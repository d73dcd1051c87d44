// JSON helpers over nlohmann-json: safe number reads, letter-case-insensitive members.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace host {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json {

// Deepest nesting of arrays and objects that Parse takes unless told otherwise. Nothing the
// game reads comes near it, and it keeps every tree far inside the stack of the walks that
// recurse over it (writing it back as text, copying, comparing): a remote value nested 80,000
// deep overflowed the stack when written back out.
inline constexpr int kMaxDepth = 128;

// Most values (each scalar, array and object counts one) that Parse takes from one text. A tree
// costs tens of bytes a value however few the text spends on it: 32 MiB of "{}," took 1.2 GB.
// The largest level pack the game takes (50,000 objects) holds well under a million.
inline constexpr std::size_t kMaxValues = 2'000'000;

// Parses text; returns nullopt and fills error on failure (never throws). Arrays and objects
// nested deeper than maxDepth, and texts of more than kMaxValues values, are refused. One
// pass, each event at constant cost. An error inside a value names where it is, as a path
// under rootPath ("a.b[2]: ..."; at most 16 steps shown).
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth,
                          std::string_view rootPath = {});

// How deeply arrays and objects nest in j: 0 for a scalar, 1 for [1] or {}, 2 for [[]]. Walks
// the tree without recursion.
int Depth(const Json& j);

// The member whose name matches ignoring ASCII letter case; exact match wins.
const Json* FindMemberCI(const Json& object, std::string_view name);
// The member with exactly this name, or null.
const Json* FindMember(const Json& object, std::string_view name);

// Reads a JSON value into an arithmetic or enum field without undefined conversions:
// integers must fit, floats must be finite and in range (truncated toward zero for
// integers), bools only from booleans. Returns false and leaves out untouched otherwise.
template <class T>
bool ReadValue(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadValue(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(L::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())) return false;
      } else {
        if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max())) return false;
      }
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (!std::isfinite(d)) return false;
      d = std::trunc(d);
      // Compare against the exclusive power-of-two bounds so the cast is always defined.
      const double lo = static_cast<double>(L::min());
      const double hiExclusive = std::ldexp(1.0, L::digits);
      if (d < lo || d >= hiExclusive) return false;
      out = static_cast<T>(d);
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else {
    // Records and containers: nlohmann's own conversion; type errors become false.
    try {
      T tmp = j.get<T>();
      out = std::move(tmp);
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
}

// Reads member `name` (exact) into out when present and valid; returns whether it did.
template <class T>
bool ReadMember(const Json& object, std::string_view name, T& out) {
  const Json* m = FindMember(object, name);
  return m && ReadValue(*m, out);
}

// Same with letter-case-insensitive lookup.
template <class T>
bool ReadMemberCI(const Json& object, std::string_view name, T& out) {
  const Json* m = FindMemberCI(object, name);
  return m && ReadValue(*m, out);
}

}  // namespace json
}  // namespace host
