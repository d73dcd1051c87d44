/*
 * Copies an object's described fields to and from JSON, using the read and write functions that
 * each FieldInfo carries.
 */
#include "host/fields.h"

#include "host/log.h"

namespace host {

OrderedJson WriteFields(const Serializable& object) {
  OrderedJson out = OrderedJson::object();
  for (const FieldInfo& f : object.Fields()) out[f.name] = f.write(&object);
  return out;
}

// Returns how many fields were set. A field without a key keeps its value, and keys that match no
// field are ignored without a message. A rejected value is logged and the remaining fields are
// still tried.
int OverwriteFields(Serializable& object, const Json& values, std::string_view context) {
  if (!values.is_object()) {
    Log::ErrorF("{}: field data for {} is not a JSON object", context.empty() ? "fields" : Log::Shown(context), object.TypeName());
    return 0;
  }
  int set = 0;
  for (const FieldInfo& f : object.Fields()) {
    auto it = values.find(f.name);
    if (it == values.end()) continue;
    if (f.read(&object, *it))
      ++set;
    else
      Log::WarningF("{}: {}.{} cannot take the value {}", context.empty() ? "fields" : Log::Shown(context), object.TypeName(),
                    f.name, it->is_string() ? Log::Quote(it->get_ref<const std::string&>()) : Log::Shown(it->dump()));
  }
  return set;
}

}  // namespace host
