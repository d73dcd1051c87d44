// The game's JSON record reader: fills plain records from JSON text by member name, letter
// case ignored (an exact match wins). Unlike the lenient host helpers it refuses whatever does
// not fit the record: a member of the wrong type, a number out of range, a fraction where an
// integer belongs. Each refusal throws JsonReadError naming the member's path, so a caller
// can take a record whole or not at all.
#pragma once

#include "game/frame/vec.h"
#include "host/json.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace JsonReader {

// Deepest nesting accepted by Parse; far beyond any real record, well inside the stack.
inline constexpr int kMaxDepth = 64;

// Parses text in one pass (no step grows faster than the text). Malformed text, or nesting
// deeper than kMaxDepth (64 nested arrays and objects are taken, 65 are not), throws
// JsonReadError naming where it happened as a member path under path
// ("GameSettings.ForwardSpeed: 1e400 does not fit a number"). Empty or white-space-only text
// gives the JSON null.
host::Json Parse(std::string_view text, std::string_view path = {});

// "a.b" style paths for messages; a member that is long or holds odd bytes is quoted and cut.
std::string Join(std::string_view path, std::string_view member);
std::string Index(std::string_view path, std::size_t index);

// Describes a value's JSON type for messages ("string", "array", ...).
const char* TypeName(const host::Json& j);

// Throws unless j is an object.
void RequireObject(const host::Json& j, std::string_view path);

// The member matching name ignoring letter case, or null.
const host::Json* Find(const host::Json& object, std::string_view name);

// Value readers. Each throws JsonReadError when the value does not fit; null fits only
// the optional string (as none).
void Read(const host::Json& j, float& out, std::string_view path);
void Read(const host::Json& j, int& out, std::string_view path);
void Read(const host::Json& j, std::string& out, std::string_view path);
void Read(const host::Json& j, std::optional<std::string>& out, std::string_view path);
void Read(const host::Json& j, std::optional<int>& out, std::string_view path);  // null: none
void Read(const host::Json& j, std::vector<int>& out, std::string_view path);    // replaced whole
// A vector object: members "X", "Y" (and "Z"); absent members stay as they were.
void Read(const host::Json& j, Vec2& out, std::string_view path);
void Read(const host::Json& j, Vec3& out, std::string_view path);

// Reads member name of object into out when present; absent leaves out untouched.
template <class T>
void Member(const host::Json& object, std::string_view name, T& out, std::string_view path) {
  if (const host::Json* m = Find(object, name)) Read(*m, out, Join(path, name));
}

}  // namespace JsonReader
}  // namespace Halvorn
