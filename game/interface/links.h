// The web and store addresses the interface opens. They are settings of the build: nothing
// the player or a remote value supplies ever becomes part of an address.
#pragma once

#include <string>

namespace Halvorn {

struct LinkSettings {
  // The publisher's privacy-policy page (settings popup).
  std::string PrivacyPolicyUrl = "https://www.halvorn.com/privacy-policy";
  // The game's store page, opened after a good rating.
  std::string StoreUrl = "market://details?id=com.halvorn.lumenrush";
};

// The settings in effect (a build or a test may replace them before use).
LinkSettings& Links();

// Opens an address with the system's URL handler; an empty one is refused with an error.
void OpenLink(const std::string& url, const char* what);

}  // namespace Halvorn
