#include "game/gameplay/obstacle.h"

#include "game/gameplay/floating_text.h"
#include "game/gameplay/obstacle_rules.h"
#include "game/gameplay/player_character.h"
#include "host/physics.h"
#include "host/time.h"

namespace Halvorn {

void Obstacle::SetObstacleData(int evoDaysAddedOnCollision, bool killPlayerOnCollision,
                               bool knockbackPlayerOnCollision) {
  m_EvoDaysAddedOnCollision = evoDaysAddedOnCollision;
  m_KillPlayerOnCollision = killPlayerOnCollision;
  m_KnockBackPlayerOnCollision = knockbackPlayerOnCollision;
}

void Obstacle::OnTriggerEnter(host::Collider& other) {
  host::Ref<PlayerCharacter> player(other.GetGameObject().GetComponent<PlayerCharacter>());
  if (!player) return;
  host::Ref<Obstacle> self(this);

  if (m_KnockBackPlayerOnCollision) {
    player->DynamicSpeedMultiplier = -KnockBackPower;
    player->LastObstacleKnockBack = host::Time::GameTime();
    PlayerKnockedBack.Invoke();
    // A listener may have taken the obstacle or the runner down with it.
    if (!self || !player) return;
  }

  // Read afresh: a knock-back listener may have disarmed the obstacle.
  const int days = m_EvoDaysAddedOnCollision;
  player->SetEvoDays(player->EvoDays() + static_cast<float>(days));
  // Shown whether or not the runner's floor swallowed the change.
  if (days < 0) FloatingText::Show(ObstacleRules::YearsLostText(days), false);

  if (m_KillPlayerOnCollision && player) player->Die();
}

}  // namespace Halvorn
