#include "game/gameplay/gate.h"

#include "game/frame/config.h"
#include "game/frame/general_manager.h"
#include "game/gameplay/floating_text.h"
#include "game/gameplay/gate_rules.h"
#include "game/gameplay/gate_view.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_character.h"
#include "host/log.h"
#include "host/physics.h"

#include <cmath>
#include <optional>

namespace Halvorn {

void GateData::LevelObjectsReadyEditor(Level&, LevelObject&) { UpdateView(); }

void GateData::UpdateView() {
  GateView* view = GetGameObject().GetComponentInChildren<GateView>(true);
  if (!view) return;
  std::optional<GateBarricadeType> barricade;
  if (m_BarricadeHitPointsMax > 0) barricade = m_BarricadeType;
  view->DisplayForEditor(Value, ValueChangeOnHit, GateType, barricade);
}

void Gate::Awake() {
  host::GameObject& object = GetGameObject();
  m_Data = object.GetComponent<GateData>();
  if (!m_Data) m_Data = AddLevelObjectSerialization<GateData>(object);
  m_Obstacle = object.GetComponent<Obstacle>();
  if (!m_Obstacle) m_Obstacle = object.AddComponent<Obstacle>();
  if (!object.GetComponent<host::Collider>()) object.AddComponent<host::BoxCollider>()->SetTrigger(true);
  // Running into the standing barricade is a pure knock-back: disarmed before the obstacle
  // applies its days.
  host::Ref<Gate> self(this);
  m_KnockBack = m_Obstacle->PlayerKnockedBack.Subscribe([self] {
    if (self) self->Disarm();
  });
}

void Gate::Disarm() {
  if (m_Obstacle) m_Obstacle->SetObstacleData(0, false, false);
}

void Gate::SetBarricadeHitPoints(int hitPoints) {
  m_BarricadeHitPoints = hitPoints;
  if (hitPoints <= 0) Disarm();
}

void Gate::LevelObjectsReady(Level&, LevelObject&) {
  m_Consumed = false;
  const int max = m_Data ? m_Data->BarricadeHitPointsMax() : 0;
  SetBarricadeHitPoints(max);
  if (max >= 1) {
    if (m_Obstacle) m_Obstacle->SetObstacleData(kBarricadeEvoDays, false, true);
  } else {
    Disarm();
  }
  ViewShouldRestore.Invoke();
}

void Gate::OnProjectileHit(const host::Vector3&, int, int, bool& shouldDestroyProjectile) {
  shouldDestroyProjectile = false;
  if (m_BarricadeHitPoints >= 1) {
    SetBarricadeHitPoints(m_BarricadeHitPoints - 1);
    shouldDestroyProjectile = true;
    ProjectileHit.Invoke(true);
    return;
  }
  if (m_Consumed || !m_Data) return;
  m_Data->Value = m_Data->Value + m_Data->ValueChangeOnHit;
  shouldDestroyProjectile = true;
  ProjectileHit.Invoke(false);
}

bool Gate::IsOpen() const { return m_BarricadeHitPoints <= 0 && !m_Consumed && m_Data; }

void Gate::OnTriggerEnter(host::Collider& other) {
  PlayerCharacter* player = other.GetGameObject().GetComponent<PlayerCharacter>();
  if (!player || !IsOpen()) return;
  // A runner on the seam of a row enters two gates in the same step; the contacts come one by
  // one, and the first of them must not decide. The gate of the row the runner is most in pays.
  RowGateNearest(other)->Pass(*player);
}

Gate* Gate::RowGateNearest(const host::Collider& runner) {
  // Where a collider's shape is centred, across the road.
  auto centre = [](const host::Collider& c) { return c.GetTransform().TransformPoint(c.Center()).x; };
  const float x = centre(runner);
  auto across = [&](const Gate& g) {
    const host::Collider* c = g.GetGameObject().GetComponent<host::Collider>();
    return c ? centre(*c) : g.GetTransform().Position().x;
  };
  Gate* best = this;
  float bestX = across(*this);
  const host::Vector3 halfExtents(kNeighbourHalfWidth, kNeighbourHalfHeight, kNeighbourHalfDepth);
  for (host::Collider* collider : host::Physics::OverlapBox(GetTransform().Position(), halfExtents)) {
    Gate* gate = collider->GetGameObject().GetComponent<Gate>();
    if (!gate || gate == this || !gate->IsActiveAndEnabled() || !gate->IsOpen()) continue;
    if (!host::Physics::Touching(*collider, runner)) continue;
    const float gx = across(*gate);
    const float d = std::fabs(gx - x), bestD = std::fabs(bestX - x);
    // Nearest centre across the road; an exact tie goes to the gate on the left, so that where
    // the gates stand decides, never the order they were placed or reported in.
    if (d < bestD || (d == bestD && gx < bestX)) {
      best = gate;
      bestX = gx;
    }
  }
  return best;
}

void Gate::Pass(PlayerCharacter& player) {
  ApplyValue(player, m_Data->Value);
  m_Consumed = true;
  host::Ref<Gate> self(this);
  PlayerPassedThroughGate.Invoke();
  if (self) ConsumeNeighbours();
}

void Gate::ApplyValue(PlayerCharacter& player, float v) {
  const GateType type = m_Data->GateType;
  switch (type) {
    case GateType::FireRate:
      player.SetFireRate(player.FireRate() + Config::Instance().GetGameSettings()->FireRateGain * v);
      return;
    case GateType::Range:
      player.ProjectileRange = player.ProjectileRange + Config::Instance().GetGameSettings()->ProjectileRangeGain * v;
      return;
    case GateType::Money:
      ApplyMoney(v);
      return;
    case GateType::EvoYears:
    case GateType::EvoMonths:
    case GateType::EvoDays:
      player.SetEvoDays(player.EvoDays() + *GateRules::EvoDaysAdded(type, v));
      return;
  }
  host::Log::Error("Unknown gate type");
}

void Gate::ApplyMoney(float v) {
  GeneralManager* manager = GeneralManager::Instance();
  const std::optional<std::int64_t> total = GateRules::MoneyAfterGate(manager->Money(), v);
  // A refused change shows nothing: the text reports only money that was actually moved.
  if (!total) return;
  manager->UpdateMoney(*total, true);
  FloatingText::Show(GateRules::MoneyText(v), v >= 0.f);
}

void Gate::ConsumeNeighbours() {
  const host::Vector3 halfExtents(kNeighbourHalfWidth, kNeighbourHalfHeight, kNeighbourHalfDepth);
  for (host::Collider* collider : host::Physics::OverlapBox(GetTransform().Position(), halfExtents)) {
    if (Gate* gate = collider->GetGameObject().GetComponent<Gate>()) gate->m_Consumed = true;
  }
}

}  // namespace Halvorn
