/*
 * Keeps one shared source of optional functions; each getter calls its function at every read, or
 * returns the built-in default when that function is empty.
 */
#include "game/frame/tunables.h"

namespace Halvorn::Tunables {

namespace {
Source& Current() {
  static Source s;
  return s;
}
}  // namespace

void SetSource(Source source) { Current() = std::move(source); }
void ResetSource() { Current() = Source{}; }

int InitialMoney() {
  const auto& f = Current().initialMoney;
  return f ? f() : kDefaultInitialMoney;
}

float CamBlendTime() {
  const auto& f = Current().camBlendTime;
  return f ? f() : kDefaultCamBlendTime;
}

}  // namespace Halvorn::Tunables
