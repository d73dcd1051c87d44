/*
 * Runs the confetti effects as a timed routine on one registered manager. StartConfetti raises the
 * playing flag and the routine lowers it after its last wait; ResetConfettis cuts the routine
 * short and lowers the flag itself.
 */
#include "game/interface/confetti_manager.h"

#include "game/interface/interface_services.h"

namespace Halvorn {

namespace {
host::Ref<ConfettiManager>& Registered() {
  static host::Ref<ConfettiManager> r;
  return r;
}
}  // namespace

ConfettiManager* ConfettiManager::Instance() { return Registered().Get(); }

void ConfettiManager::Awake() { Registered() = this; }

void ConfettiManager::OnDestroy() {
  if (Registered().Get() == this) Registered().Reset();
}

void ConfettiManager::StartConfetti() {
  m_playing = true;
  // The routine works on its own copy, so editing the list meanwhile cannot upset it.
  StartRoutine(Fire(Confettis));
}

void ConfettiManager::ResetConfettis() {
  // Stopped before the loop, so no pending step can switch an effect on again.
  StopAllRoutines();
  m_playing = false;
  for (const host::Ref<host::GameObject>& confetti : Confettis)
    if (host::GameObject* object = confetti.Get()) object->SetActive(false);
}

host::Routine ConfettiManager::Fire(std::vector<host::Ref<host::GameObject>> confettis) {
  co_await host::Seconds{kStartDelay};
  for (const host::Ref<host::GameObject>& confetti : confettis) {
    if (host::GameObject* object = confetti.Get()) object->SetActive(true);
    InterfaceServices::HapticConfetti();
    // Three effects fire at about 0.2, 0.7 and 1.2 s, and playing ends at about 1.7 s.
    co_await host::Seconds{kInterval};
  }
  m_playing = false;
}

}  // namespace Halvorn
