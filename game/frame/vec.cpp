/*
 * Converts the vector structs to JSON objects and back through the free functions that the JSON
 * library finds by argument-dependent lookup.
 */
#include "game/frame/vec.h"

namespace Halvorn {

void to_json(host::Json& j, const Vec2& v) { j = host::Json{{"X", v.X}, {"Y", v.Y}}; }
void to_json(host::Json& j, const Vec3& v) { j = host::Json{{"X", v.X}, {"Y", v.Y}, {"Z", v.Z}}; }
void to_json(host::OrderedJson& j, const Vec2& v) { j = host::OrderedJson{{"X", v.X}, {"Y", v.Y}}; }
void to_json(host::OrderedJson& j, const Vec3& v) { j = host::OrderedJson{{"X", v.X}, {"Y", v.Y}, {"Z", v.Z}}; }

void from_json(const host::Json& j, Vec2& v) {
  // Anything but an object leaves v untouched, without an exception, so the values it held before
  // stay.
  if (!j.is_object()) return;
  host::json::ReadMember(j, "X", v.X);
  host::json::ReadMember(j, "Y", v.Y);
}

void from_json(const host::Json& j, Vec3& v) {
  if (!j.is_object()) return;
  host::json::ReadMember(j, "X", v.X);
  host::json::ReadMember(j, "Y", v.Y);
  host::json::ReadMember(j, "Z", v.Z);
}

}  // namespace Halvorn
