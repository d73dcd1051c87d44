/*
 * Turns JSON text into typed values and refuses what does not fit with an exception that carries
 * the member's path. Parse makes the tree; the Read overloads then check one value each, and those
 * for records and lists call the simpler ones, extending the path with Join or Index on the way
 * down. Readers write their output only after their checks pass, so a failed read leaves that
 * output as it was.
 */
#include "game/frame/json_reader.h"

#include "host/log.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Halvorn::JsonReader {

using host::Json;

namespace {

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Never returns, so callers go straight on to use the value after their type check.
[[noreturn]] void Mismatch(std::string_view path, std::string_view expected, const Json& got) {
  throw JsonReadError(fmt::format("{}: expected {}, got {}", path.empty() ? "(root)" : path, expected, TypeName(got)));
}

}  // namespace

Json Parse(std::string_view text, std::string_view path) {
  if (IsBlank(text)) return Json();
  std::string error;
  std::optional<Json> j = host::json::Parse(text, &error, kMaxDepth, path);
  if (!j) throw JsonReadError(error);
  // Moves the tree out of the optional instead of copying it.
  return std::move(*j);
}

std::string Join(std::string_view path, std::string_view member) {
  // The member may be a name from the text (an economy row): shown bare only when it is short.
  const std::string shown = host::Log::Shown(member);
  return path.empty() ? shown : fmt::format("{}.{}", path, shown);
}

std::string Index(std::string_view path, std::size_t index) { return fmt::format("{}[{}]", path, index); }

const char* TypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    default: return "value";
  }
}

void RequireObject(const Json& j, std::string_view path) {
  if (!j.is_object()) Mismatch(path, "an object", j);
}

const Json* Find(const Json& object, std::string_view name) { return host::json::FindMemberCI(object, name); }

void Read(const Json& j, float& out, std::string_view path) {
  if (!j.is_number()) Mismatch(path, "a number", j);
  // Checked as a double because converting an out-of-range value to float is undefined: 1e39 is a
  // valid double but lies above the float limit of about 3.4e38.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw JsonReadError(fmt::format("{}: {} does not fit a float", path, j.dump()));
  out = static_cast<float>(d);
}

void Read(const Json& j, int& out, std::string_view path) {
  using L = std::numeric_limits<int>;
  // Must come before the signed case, because is_number_integer is also true for unsigned values.
  // Read as signed, 18446744073709551615 would become -1 and pass the range check.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(L::max())) throw JsonReadError(fmt::format("{}: {} does not fit a 32-bit integer", path, v));
    out = static_cast<int>(v);
    return;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < L::min() || v > L::max()) throw JsonReadError(fmt::format("{}: {} does not fit a 32-bit integer", path, v));
    out = static_cast<int>(v);
    return;
  }
  if (j.is_number_float()) {
    // Whole numbers written with a decimal point (3.0) are integers too; fractions are not.
    const double d = j.get<double>();
    // Both int limits are exact as doubles, so the comparison is exact too. 3.5 is refused because
    // trunc gives 3.
    if (!std::isfinite(d) || std::trunc(d) != d || d < static_cast<double>(L::min()) || d > static_cast<double>(L::max()))
      throw JsonReadError(fmt::format("{}: {} is not a 32-bit integer", path, j.dump()));
    out = static_cast<int>(d);
    return;
  }
  Mismatch(path, "an integer", j);
}

void Read(const Json& j, std::string& out, std::string_view path) {
  if (!j.is_string()) Mismatch(path, "a string", j);
  out = j.get<std::string>();
}

void Read(const Json& j, std::optional<std::string>& out, std::string_view path) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) Mismatch(path, "a string", j);
  out = j.get<std::string>();
}

void Read(const Json& j, std::optional<int>& out, std::string_view path) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  int v = 0;
  // Uses the plain int reader, so the same range and fraction rules apply; out is set only when it
  // does not throw.
  Read(j, v, path);
  out = v;
}

void Read(const Json& j, std::vector<int>& out, std::string_view path) {
  if (!j.is_array()) Mismatch(path, "an array of integers", j);
  // Collected apart from out, so a bad third element, reported as path[2], does not leave a
  // half-filled list behind.
  std::vector<int> values;
  values.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    int v = 0;
    Read(j[i], v, Index(path, i));
    values.push_back(v);
  }
  out = std::move(values);
}

void Read(const Json& j, Vec2& out, std::string_view path) {
  RequireObject(j, path);
  // Starts from the present values so absent members keep theirs: {"X": 3} read onto (1, 2) gives
  // (3, 2). If Y is then of the wrong type, the new X is discarded with the copy.
  Vec2 v = out;
  Member(j, "X", v.X, path);
  Member(j, "Y", v.Y, path);
  out = v;
}

void Read(const Json& j, Vec3& out, std::string_view path) {
  RequireObject(j, path);
  // The same copy-then-store order as for Vec2: a failure at Z also drops the X and Y just read.
  Vec3 v = out;
  Member(j, "X", v.X, path);
  Member(j, "Y", v.Y, path);
  Member(j, "Z", v.Z, path);
  out = v;
}

}  // namespace Halvorn::JsonReader
