#include "game/interface/interface_services.h"

#include "game/frame/registry.h"
#include "host/log.h"

namespace Halvorn::InterfaceServices {

namespace {
Hooks Defaults() {
  Hooks hooks;
  hooks.rateSubmit = [](int rating) {
    host::Log::InfoF("Analytics: rate_us_submitted level {} star {}", Registry::CurrentLevelNo(), rating);
  };
  hooks.rateCancel = [] { host::Log::InfoF("Analytics: rate_us_later_tapped level {}", Registry::CurrentLevelNo()); };
  hooks.hapticConfetti = [] {
    if (Registry::VibrationEnabled()) host::Log::Info("Haptic: confetti");
  };
  hooks.gameVersion = [] { return 1; };
  return hooks;
}
}  // namespace

Hooks& Current() {
  static Hooks hooks = Defaults();
  return hooks;
}

void Reset() { Current() = Defaults(); }

void SendRateSubmit(int rating) {
  if (auto& f = Current().rateSubmit) f(rating);
}
void SendRateCancel() {
  if (auto& f = Current().rateCancel) f();
}
void HapticConfetti() {
  if (auto& f = Current().hapticConfetti) f();
}
int GameVersion() {
  auto& f = Current().gameVersion;
  return f ? f() : 1;
}

}  // namespace Halvorn::InterfaceServices
