/*
 * Instance, Awake and OnDestroy share one static reference, which decides the surviving manager.
 * Once that manager is destroyed, the next Instance call builds another.
 */
#include "game/interface/tutorial_manager.h"

#include "game/frame/registry.h"

namespace Halvorn {

namespace {
host::Ref<TutorialManager>& Registered() {
  static host::Ref<TutorialManager> r;
  return r;
}
}  // namespace

TutorialManager* TutorialManager::Instance() {
  if (!Registered()) {
    auto* object = host::GameObject::Create("TutorialManager");
    auto* manager = object->AddComponent<TutorialManager>();
    // Awake registers it; inside a construction scope Awake comes later, so register here too.
    if (!Registered()) Registered() = manager;
  }
  return Registered().Get();
}

void TutorialManager::Awake() {
  if (!Registered())
    Registered() = this;
  else if (Registered().Get() != this) {
    host::Destroy(&GetGameObject());
    return;
  }
  host::DontDestroyOnLoad(&GetGameObject());
}

void TutorialManager::OnDestroy() {
  // A rejected duplicate also passes through here; the comparison keeps it from clearing the
  // survivor's registration.
  if (Registered().Get() == this) Registered().Reset();
}

// Read from the registry at each call, so nothing goes stale here.
bool TutorialManager::IsTutorialActive() const { return IsTutorialLevel(Registry::CurrentLevelNo()); }

}  // namespace Halvorn
