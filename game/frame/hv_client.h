// The game's identity towards the outside services: project and bundle names, the publisher
// analytics game id and secret, the social app-events app id and client token. Read from the
// data resource "HvClient" (data/HvClient.json, members named as the fields); the values are
// configuration of a release, never logged nor written anywhere.
#pragma once

#include <string>

namespace Halvorn {

struct HvClient {
  std::string ProjectName;
  std::string BundleId;
  std::string KrellithGameID;
  std::string KrellithGameSecret;
  std::string SocialAppId;
  std::string SocialClientToken;

  static constexpr const char* kResourceName = "HvClient";

  // The record from the resource: absent resource or members stay empty; a resource that is not
  // a JSON object, or a member that is not a string, is logged by name only (never its text,
  // which may hold a secret) and leaves those values empty.
  static HvClient Load();
};

}  // namespace Halvorn
