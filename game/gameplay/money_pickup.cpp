#include "game/gameplay/money_pickup.h"

#include "game/frame/general_manager.h"
#include "game/gameplay/floating_text.h"
#include "game/gameplay/player_character.h"
#include "host/log.h"
#include "host/tween.h"

namespace Halvorn {

std::string MoneyPickup::PickupText(int amount) { return "+ " + std::to_string(amount) + " $"; }

void MoneyPickup::Awake() {
  host::Collider* collider = GetComponent<host::Collider>();
  m_Collider = collider;
  // It still works through trigger contacts only, so a solid collider never collects.
  if (!collider || !collider->IsTrigger()) host::Log::Error(kTriggerError);
}

void MoneyPickup::OnTriggerEnter(host::Collider& other) {
  // Collected already: the collider is gone, but a contact of this same step may still arrive.
  if (!m_Collider) return;
  if (!other.GetGameObject().GetComponent<PlayerCharacter>()) return;

  host::Ref<MoneyPickup> self(this);
  GeneralManager::Instance()->UpdateMoneyDiff(Amount, true);
  if (!self) return;  // a money listener took the pickup down
  FloatingText::Show(PickupText(Amount), true);
  if (!self) return;

  host::Destroy(m_Collider.Get());
  m_Collider = nullptr;

  host::Transform& t = GetTransform();
  host::Ref<host::GameObject> objectRef(&GetGameObject());
  host::Sequence squash = host::Tweens::NewSequence();
  squash.Append(host::Tweens::Scale(t, host::Vector3(1.1f, 0.8f, 1.1f), 0.2f).SetEase(host::Ease::Linear))
      .Append(host::Tweens::Scale(t, host::Vector3(0.f, 1.4f, 0.f), 0.3f).SetEase(host::Ease::Linear))
      .AppendCallback([objectRef] {
        if (host::GameObject* g = objectRef.Get()) host::Destroy(g);
      });
}

}  // namespace Halvorn
