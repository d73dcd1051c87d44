#include "game/services/analytics.h"

#include "game/frame/registry.h"
#include "host/log.h"
#include "host/time.h"

namespace Halvorn {

namespace {
host::Ref<Analytics>& Registered() {
  static host::Ref<Analytics> r;
  return r;
}
}  // namespace

Analytics* Analytics::Instance() {
  if (!Registered()) {
    auto* go = host::GameObject::Create("Analytics");
    auto* a = go->AddComponent<Analytics>();
    // Awake registers it; inside a construction scope Awake comes later, so register here too.
    if (!Registered()) Registered() = a;
  }
  return Registered().Get();
}

void Analytics::Awake() {
  if (!Registered())
    Registered() = this;
  else if (Registered().Get() != this)
    host::Destroy(&GetGameObject());
  host::DontDestroyOnLoad(&GetGameObject());
}

void Analytics::OnDestroy() {
  if (Registered().Get() == this) Registered().Reset();
}

void Analytics::Init() {
  m_GameStartTime = host::Time::GameTime();
  m_TimeSpentInGame = Registry::TimeSpentInApp();
}

void Analytics::SendStartLevel() {
  host::Log::InfoF("Analytics: StartLevel {}", Registry::CurrentLevelNo());
  m_LevelStartTime = host::Time::GameTime();
  if (m_RetryLevelCounter > 0)
    host::Log::InfoF("Analytics: RetryLevel {} ({})", Registry::CurrentLevelNo(), m_RetryLevelCounter);
}

void Analytics::SendPassLevel() {
  host::Log::InfoF("Analytics: PassLevel {} after {:.2f} s", Registry::CurrentLevelNo(),
                   host::Time::GameTime() - m_LevelStartTime);
  m_RetryLevelCounter = 0;
}

void Analytics::SendFailLevel() {
  host::Log::InfoF("Analytics: FailLevel {}", Registry::CurrentLevelNo());
  ++m_RetryLevelCounter;
}

}  // namespace Halvorn
