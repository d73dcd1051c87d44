/*
 * Runs the runner from two sides: swipes change only the lateral target, and FixedUpdate turns the
 * current state into shots, movement and the displayed projectile look. Awake prepares the body
 * and reads the forward and side speeds once, while LevelObjectsReady sets the per-level values
 * and subscribes to swipes. LevelObjectsAboutUnload drops that subscription and clears the death
 * and steering state, so the same object can serve another level. Fire rate and days are changed
 * through their setters, which keep the hub in step.
 */
#include "game/gameplay/player_character.h"

#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/math_utils.h"
#include "game/frame/observables_hub.h"
#include "game/gameplay/projectile.h"
#include "game/gameplay/swipe_input.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "game/levels/game_resources.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Halvorn {

const int PlayerCharacter::CoinEvolve = host::Animator::StringToHash("CoinEvolve");

namespace {

// Falls back to default settings, so callers can use the result without a null check.
std::shared_ptr<const GameSettings> Settings() {
  auto s = Config::Instance().GetGameSettings();
  if (!s) s = std::make_shared<GameSettings>();
  return s;
}

// StartEvoYears * 365 in 64 bits: any int year count gives a defined product.
float StartEvoDays(const GameSettings& s) {
  return static_cast<float>(static_cast<std::int64_t>(s.StartEvoYears) * 365);
}

}  // namespace

const host::FieldTable& PlayerData::Fields() const {
  static const host::FieldTable table{};
  return table;
}

int PlayerCharacter::WholeYears(float days) {
  // Double holds both int limits exactly, and they are tested before the cast because converting
  // an out-of-range value is undefined. 729 days give 1 year, 730 give 2 and -400 give -1.
  const double years = std::trunc(static_cast<double>(days) / static_cast<double>(kDaysPerYear));
  if (std::isnan(years)) return 0;
  if (years >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (years <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(years);
}

void PlayerCharacter::SetEvoDays(float days) {
  const float floor = StartEvoDays(*Settings());
  // NaN needs its own test, since comparing it with the floor is false. With StartEvoYears at 10
  // the floor is 3650, so losing 365 days from 3700 leaves 3650, not 3335.
  m_EvoDays = (std::isnan(days) || days < floor) ? floor : days;
  ObservablesHub::Instance().EvoDays().SetValue(m_EvoDays);
  if (auto* text = EvoYearsText.Get()) text->text = std::to_string(WholeYears(m_EvoDays));
  else host::Log::Error("EvoYearsText is null");
}

void PlayerCharacter::SetFireRate(float rate) {
  m_FireRate = rate;
  ObservablesHub::Instance().PlayerFireRate().SetValue(rate);
}

bool PlayerCharacter::GameIsRunning() {
  GameManager* gm = GameManager::Instance();
  return !gm || gm->GameState() == GameState::Playing;
}

void PlayerCharacter::Die() {
  // Two deadly contacts in one step must not move the game on twice (that would skip the
  // level-passed screen and unload the level inside a contact callback).
  if (m_Dead) return;
  // Set before ProgressGame, so a further Die reached from inside that call returns at once.
  m_Dead = true;
  host::Log::Info("GameOver");
  if (GameManager* gm = GameManager::Instance()) gm->ProgressGame();
}

void PlayerCharacter::SwipeInputOnSwiped(const host::Vector2& swipe) {
  const float dt = host::Time::DeltaTime();
  // The factor 60 makes a 1/60 s frame the unit: with a side factor of 1, a swipe.x of 1 then
  // shifts the target by 0.66.
  const float next = m_HorizontalTarget + 2.f * (dt * (swipe.x * m_SideSpeedFactor * 0.33f) * 60.f);
  // std::clamp lets NaN through, and a NaN target would spoil every later swipe as well as the
  // position.
  if (std::isnan(next)) return;
  m_HorizontalTarget = std::clamp(next, -1.f, 1.f);
}

void PlayerCharacter::Awake() {
  auto* rb = GetComponent<host::Rigidbody>();
  if (!rb) rb = GetGameObject().AddComponent<host::Rigidbody>();
  if (!GetComponent<host::Collider>()) GetGameObject().AddComponent<host::CapsuleCollider>();
  rb->SetConstraints(host::kFreezePositionY | host::kFreezeRotation);
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  rb->SetInterpolate(true);
  Rb = rb;
  const auto& config = Config::Instance();
  m_ForwardSpeed = Settings()->ForwardSpeed;
  auto input = config.GetInputSettings();
  m_SideSpeedFactor = input ? input->SideSpeedFactor : InputSettings{}.SideSpeedFactor;
}

void PlayerCharacter::OnDestroy() { m_Swiped.Release(); }

void PlayerCharacter::LevelObjectsReady(Level&, LevelObject&) {
  const auto settings = Settings();
  m_HorizontalTarget = 0.f;
  SetFireRate(settings->StartFireRate);
  SetEvoDays(StartEvoDays(*settings));
  ProjectileRange = settings->StartProjectileRange;
  LastObstacleKnockBack = 0.f;
  ProjectileSpeed = settings->ProjectileSpeed;
  // The callback holds a Ref and resolves it on each swipe, so a swipe that arrives after the
  // component is gone does nothing.
  m_Swiped = SwipeInput::Swiped().Subscribe([self = host::Ref<PlayerCharacter>(this)](host::Vector2 swipe) {
    if (auto* p = self.Get()) p->SwipeInputOnSwiped(swipe);
  });
  ObservablesHub::Instance().PlayerFireRate().SetValue(m_FireRate);
}

void PlayerCharacter::LevelObjectsAboutUnload(Level&, LevelObject&) {
  m_Swiped.Release();
  host::Tweens::KillTweensOf(GetTransform(), false);
  // Without this a reused runner would enter the next level dead: unable to shoot, and with Die
  // doing nothing.
  m_Dead = false;
  DynamicSpeedMultiplier = 1.f;
  m_HorizontalTarget = 0.f;
}

void PlayerCharacter::FixedUpdate() {
  const float dt = host::Time::DeltaTime();
  const bool running = GameIsRunning();
  // Death stops the shooting but not Move, which goes on while the game is running.
  if (running && !m_Dead) Shoot();
  if (running) Move(dt);
  UpdateProjectileDisplay();
  float& m = DynamicSpeedMultiplier;
  // Closes the gap to 1 by the share dt: from -2 with a step of 0.02 it goes to -1.94. Clamping dt
  // keeps a long step from overshooting 1.
  m = m + (1.f - m) * std::clamp(dt, 0.f, 1.f);
  // A negative multiplier may still run out after death, so a knock-back plays to its end; after
  // that the runner is held still.
  if (m_Dead && m >= 0.f) m = 0.f;
}

void PlayerCharacter::Shoot() {
  // A rate that is not above 0 (or not a number) fires nothing; 1 / rate would be negative
  // or undefined and fire every step.
  if (!(m_FireRate > 0.f)) return;
  // At a rate of 2 the interval is 0.5 s: after a shot at 10.0, a step at 10.5 still waits and one
  // at 10.52 fires.
  const double now = host::Time::GameTimeAsDouble();
  // Strictly more than one interval: a shot exactly one interval after the last waits a step.
  if (!(now > 1.0 / static_cast<double>(m_FireRate) + LastShootTime + kTimeEpsilon)) return;
  const int index = GameResources::Instance().GetProjectileViewIndex(WholeYears(m_EvoDays));
  const host::Transform* spawn = ProjectileSpawnPoint.Get();
  const host::Vector3 from = spawn ? spawn->Position() : GetTransform().Position();
  if (Projectile* p = TemporaryProjectileCreator::GetProjectile(from, host::Vector3(0.f, 0.f, ProjectileSpeed),
                                                               ProjectileRange, index)) {
    host::Transform& t = p->GetTransform();
    t.SetRotation(t.Rotation() * host::EulerDegrees(kShotTiltDegrees, 0.f, 0.f));
  }
  // Taken even when no projectile was handed out, so the next attempt also waits a full interval.
  LastShootTime = now;
}

void PlayerCharacter::Move(float dt) {
  host::Rigidbody* rb = Rb.Get();
  const host::Vector3 p = rb ? rb->Position() : GetTransform().Position();
  // A target of 0.5 gives x = 0.875. The position is absolute, so the runner stays within
  // kHalfWidth of x = 0 whatever its earlier position.
  const float x = MathUtils::Remap(m_HorizontalTarget, -1.f, 1.f, -kHalfWidth, kHalfWidth);
  const host::Vector3 target(x, p.y, p.z + dt * m_ForwardSpeed * DynamicSpeedMultiplier);
  if (rb) rb->MovePosition(target);
  else GetTransform().SetPosition(target);
}

void PlayerCharacter::UpdateProjectileDisplay() {
  const GameResources& resources = GameResources::Instance();
  if (resources.EvoSortedProjectileViews().empty()) return;  // nothing to show
  const int index = resources.GetProjectileViewIndex(WholeYears(m_EvoDays));
  // The look is rebuilt only when the index changes; otherwise the shown object would be destroyed
  // and created again on every step.
  if (index == m_LastProjectileIndex) return;
  const ProjectileViewTemplate* look = resources.GetProjectileViewByPrefabIndex(index);
  // Before the first display the last index is -1 and look 0 stands in for it, so starting at look
  // 0 plays no evolve animation.
  const ProjectileViewTemplate* before = resources.GetProjectileViewByPrefabIndex(std::max(m_LastProjectileIndex, 0));
  if (host::Transform* parent = CoinParent.Get()) {
    const std::vector<host::Transform*> children = parent->Children();
    for (host::Transform* child : children) host::Destroy(&child->GetGameObject());
    if (const host::Prefab* prefab = look ? host::Prefabs::Find(look->PrefabName) : nullptr) {
      host::GameObject* shown = host::Instantiate(*prefab, parent);
      host::Transform& t = shown->GetTransform();
      t.SetLocalPosition(host::Vector3(0.f));
      t.SetLocalRotation(host::Identity());
      t.SetLocalScale(host::Vector3(1.f));
    }
  }
  // Prefab names are compared, not indices, so moving between two entries that share a prefab does
  // not trigger the animation.
  if (look && before && look->PrefabName != before->PrefabName)
    if (auto* animator = m_MoneyAnimator.Get()) animator->SetTrigger(CoinEvolve);
  m_LastProjectileIndex = index;
}

}  // namespace Halvorn
