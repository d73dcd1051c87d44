/*
 * Sets the runner's speed multiplier while it overlaps the band's trigger, and shows the matching
 * look. Awake finds or adds the level data, OnEnable pushes it to the view, and OnTriggerStay
 * reads it again on each contact.
 */
#include "game/gameplay/band.h"

#include "game/gameplay/obstacle_rules.h"
#include "game/gameplay/player_character.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/time.h"

namespace Halvorn {

void BandData::UpdateView() {
  Band* band = GetGameObject().GetComponent<Band>();
  if (!band || !band->View) return;
  band->View->SetScale(Length, Width);
  band->View->SetSpeedEffect(SpeedEffect);
}

void BandView::SetSpeedEffect(float speedEffect) {
  const bool fast = speedEffect >= 0.f;
  if (FastBand) FastBand->SetActive(fast);
  if (SlowBand) SlowBand->SetActive(!fast);
}

// Length runs along z and width across x, so the argument order is the reverse of the vector's.
void BandView::SetScale(float length, float width) { GetTransform().SetLocalScale(host::Vector3(width, 1.f, length)); }

void Band::Awake() {
  m_Data = GetGameObject().GetComponent<BandData>();
  if (!m_Data) m_Data = AddLevelObjectSerialization<BandData>(GetGameObject());
}

void Band::OnEnable() {
  // Enabled once the pooled object has its level data.
  if (!m_Data) return;
  if (!View) {
    host::Log::Error("Band has no view");
    return;
  }
  View->SetSpeedEffect(m_Data->SpeedEffect);
  View->SetScale(m_Data->Length, m_Data->Width);
}

void Band::OnTriggerStay(host::Collider& other) {
  PlayerCharacter* player = other.GetGameObject().GetComponent<PlayerCharacter>();
  if (!player || !m_Data) return;
  if (!ObstacleRules::BandMayAct(host::Time::GameTime(), player->LastObstacleKnockBack)) return;
  // Assigned rather than multiplied in, so repeated calls while the runner stays on do not
  // compound.
  player->DynamicSpeedMultiplier = ObstacleRules::BandSpeedMultiplier(m_Data->SpeedEffect);
}

}  // namespace Halvorn
