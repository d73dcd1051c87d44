/*
 * Fills an identity record from one JSON resource, member by member, so a bad member does not stop
 * the others from being read. An absent resource gives an empty record without a log entry, while
 * a malformed one is logged.
 */
#include "game/frame/hv_client.h"

#include "host/json.h"
#include "host/log.h"
#include "host/resources.h"

#include <optional>
#include <utility>

namespace Halvorn {

HvClient HvClient::Load() {
  HvClient client;
  const std::optional<std::string> text = host::Resources::LoadText(kResourceName);
  if (!text) return client;
  // The parser's message quotes the text around the fault; it is not passed on.
  const std::optional<host::Json> j = host::json::Parse(*text, nullptr);
  if (!j || !j->is_object()) {
    host::Log::Error("HvClient: the identity resource is not a JSON object; no identity is used");
    return client;
  }
  // Pairs each member name with the field it fills; a field added to the record is read only once
  // it is listed here too.
  std::pair<const char*, std::string*> members[] = {
      {"ProjectName", &client.ProjectName},       {"BundleId", &client.BundleId},
      {"KrellithGameID", &client.KrellithGameID}, {"KrellithGameSecret", &client.KrellithGameSecret},
      {"SocialAppId", &client.SocialAppId},       {"SocialClientToken", &client.SocialClientToken}};
  for (auto [name, out] : members) {
    const host::Json* m = host::json::FindMember(*j, name);
    if (!m || m->is_null()) continue;
    if (m->is_string()) {
      *out = m->get<std::string>();
    } else {
      host::Log::ErrorF("HvClient: {} is not a text; it is left empty", name);
    }
  }
  return client;
}

}  // namespace Halvorn
