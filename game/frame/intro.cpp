/*
 * Starts analytics and the general manager, then loads the game scene in the background and holds
 * back its activation for a minimum time.
 */
#include "game/frame/intro.h"

#include "game/frame/general_manager.h"
#include "game/services/analytics.h"
#include "host/time.h"

namespace Halvorn {

void Intro::Start() {
  Analytics::Instance()->Init();
  GeneralManager::Instance();
  StartRoutine(StartGameCoroutine());
}

host::Routine Intro::StartGameCoroutine() {
  m_Operation = host::SceneManager::LoadSceneAsync(kGameScene);
  // Set before the first wait, so a quick load cannot switch scenes early.
  m_Operation->allowSceneActivation = false;
  m_LoadStart = host::Time::RealtimeAsDouble();
  for (;;) {
    if (host::Time::RealtimeAsDouble() - m_LoadStart >= kMinimumHoldSeconds) {
      m_Operation->allowSceneActivation = true;
      co_return;
    }
    co_await host::NextFrame{};
  }
}

}  // namespace Halvorn
