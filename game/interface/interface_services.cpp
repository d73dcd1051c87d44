/*
 * Routes the interface's outgoing calls through one shared set of replaceable functions. The set
 * is built from the defaults on first use, and callers may change it in place through Current().
 * An emptied report or haptic hook turns its call into a no-op.
 */
#include "game/interface/interface_services.h"

#include "game/frame/general_manager.h"
#include "game/services/analytics.h"
#include "game/services/vibration_manager.h"

namespace Halvorn::InterfaceServices {

namespace {
Hooks Defaults() {
  Hooks hooks;
  // The service instance is looked up when the hook runs, so building the defaults does not touch
  // the service.
  hooks.rateSubmit = [](int rating) { Analytics::Instance()->SendRateSubmit(rating); };
  hooks.rateCancel = [] { Analytics::Instance()->SendRateCancel(); };
  hooks.hapticConfetti = [] { VibrationManager::Instance()->HapticConfetti(); };
  hooks.gameVersion = [] { return static_cast<int>(GeneralManager::Versions().GameVersion); };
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
  // Without a hook the version reads as 1.
  return f ? f() : 1;
}

}  // namespace Halvorn::InterfaceServices
