/*
 * Holds the one changeable set of link settings and passes non-empty addresses to the system's URL
 * handler.
 */
#include "game/interface/links.h"

#include "host/application.h"
#include "host/log.h"

namespace Halvorn {

LinkSettings& Links() {
  static LinkSettings links;
  return links;
}

void OpenLink(const std::string& url, const char* what) {
  if (url.empty()) {
    // The description is used only in this log message.
    host::Log::ErrorF("No address is set for the {}; nothing opened", what);
    return;
  }
  host::Application::OpenURL(url);
}

}  // namespace Halvorn
