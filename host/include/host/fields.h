// Field tables: a serializable class lists its fields once, and that table drives the
// in-place JSON overwrite used by level data and the class name used in level files.
//
//   class GateData : public LevelObjectSerialization {
//     HOST_FIELDS(GateData, Type, Value, ValueChangeOnHit)
//    public:
//     GateType Type = GateType::FireRate; float Value = 0; ...
//   };
#pragma once

#include "host/json.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Serializable;

// The accessors take the Serializable base, not a void pointer: in a class that derives from
// a component first, that base is not at the start of the object, so they cast down from it.
struct FieldInfo {
  const char* name;
  std::function<Json(const Serializable* self)> write;
  // Returns false when the JSON value does not fit the field; the field is then unchanged.
  std::function<bool(Serializable* self, const Json& value)> read;
};
using FieldTable = std::vector<FieldInfo>;

class Serializable {
 public:
  virtual ~Serializable() = default;
  virtual const FieldTable& Fields() const = 0;
  virtual const char* TypeName() const = 0;
};

// All fields as one JSON object, in table order.
OrderedJson WriteFields(const Serializable& object);
// Overwrites fields from a JSON object by exact name. Absent members stay; unknown members
// are ignored; a member of the wrong type is skipped with a logged warning naming context.
// Returns the number of fields set. A non-object is refused with an error.
int OverwriteFields(Serializable& object, const Json& values, std::string_view context = {});

namespace detail {
template <class C, class M>
FieldInfo MakeField(const char* name, M C::*member) {
  return FieldInfo{
      name,
      [member](const Serializable* self) { return Json(static_cast<const C*>(self)->*member); },
      [member](Serializable* self, const Json& value) { return json::ReadValue(value, static_cast<C*>(self)->*member); }};
}
}  // namespace detail

}  // namespace host

#define HOST_FIELD_ENTRY(field) ::host::detail::MakeField(#field, &HostSelf::field),

// Inside a class deriving from host::Serializable: declares its field table and type name.
#define HOST_FIELDS(Type, ...)                                                                     \
 public:                                                                                           \
  using HostSelf = Type;                                                                           \
  static const ::host::FieldTable& StaticFields() {                                               \
    static const ::host::FieldTable table{NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HOST_FIELD_ENTRY, __VA_ARGS__))}; \
    return table;                                                                                  \
  }                                                                                                \
  const ::host::FieldTable& Fields() const override { return StaticFields(); }                     \
  const char* TypeName() const override { return #Type; }                                         \
                                                                                                   \
 private:
