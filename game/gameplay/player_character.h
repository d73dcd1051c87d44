// The runner: the level object that Level::PlayerObject names. Each physics step while the game
// plays (or when the scene has no game manager) it fires when its fire interval has passed and
// moves along +z at a speed that obstacles and bands modulate; its lateral position follows a
// steering value in [-1, 1] that horizontal swipes push. It carries the evolution value in
// days, whose whole years choose the projectile look shown on it and fired, and publishes its
// fire rate and evolution days in the ObservablesHub. See docs/player.md.
#pragma once

#include "game/levels/level_object.h"
#include "game/levels/level_object_events.h"
#include "host/animator.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/object.h"
#include "host/physics.h"
#include "host/text_mesh.h"

namespace Halvorn {

// Marks the player's data component "PlayerData" in level data; it has no fields.
class PlayerData final : public LevelObjectSerialization {
 public:
  const host::FieldTable& Fields() const override;
  const char* TypeName() const override { return "PlayerData"; }
};

class PlayerCharacter final : public host::Component, public ILevelObjectEvents {
 public:
  static constexpr float kHalfWidth = 1.75f;
  static constexpr float kDaysPerYear = 365.f;
  static constexpr float kDaysPerMonth = 30.f;
  static constexpr float kShotTiltDegrees = -30.f;
  static const int CoinEvolve;  // the animator trigger "CoinEvolve"

  host::Ref<host::Rigidbody> Rb;
  // Game time of the last shot; kept from level to level. Double, so that "more than one
  // interval later" is decided on the step times and not on float rounding.
  double LastShootTime = 0.0;
  // Game-time noise below this is ignored when comparing with the fire interval.
  static constexpr double kTimeEpsilon = 1e-6;
  // Factor on the forward speed; obstacles knock it to -2, bands set it.
  float DynamicSpeedMultiplier = 1.f;
  // Game time of the last knock-back.
  float LastObstacleKnockBack = 0.f;

  // Set up by the template.
  host::Ref<host::Transform> ProjectileSpawnPoint;
  host::Ref<host::Transform> CoinParent;
  host::Ref<host::TextMesh> EvoYearsText;
  host::Ref<host::Animator> m_MoneyAnimator;

  float EvoDays() const { return m_EvoDays; }
  // Stores the days, raised to the floor StartEvoYears * 365 (a value that is not a number
  // counts as below it); publishes them and writes the whole years into the head text.
  void SetEvoDays(float days);
  float EvoYears() const { return m_EvoDays / kDaysPerYear; }
  float EvoMonths() const { return m_EvoDays / kDaysPerMonth; }
  // Whole years of days, truncated toward zero, clamped to the int range (0 for NaN).
  static int WholeYears(float days);

  float FireRate() const { return m_FireRate; }
  // Stores and publishes the rate; a rate that is not above 0 fires nothing.
  void SetFireRate(float rate);
  float ProjectileRange = 10.f;
  float ProjectileSpeed = 100.f;

  float HorizontalTarget() const { return m_HorizontalTarget; }
  bool IsDead() const { return m_Dead; }

  // Marks the character dead, logs "GameOver" and moves the game state on once; later calls
  // until the level unloads do nothing.
  void Die();
  // True without a game manager, or while the game manager's state is Playing.
  static bool GameIsRunning();
  // Listener of SwipeInput::Swiped (frame update).
  void SwipeInputOnSwiped(const host::Vector2& swipe);

  void LevelObjectsReady(Level& level, LevelObject& levelObject) override;
  void LevelObjectsAboutUnload(Level& level, LevelObject& levelObject) override;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Shoot();
  void Move(float dt);
  void UpdateProjectileDisplay();

  float m_HorizontalTarget = 0.f;
  int m_LastProjectileIndex = -1;
  float m_SideSpeedFactor = 1.f;
  float m_ForwardSpeed = 1.f;
  bool m_Dead = false;
  float m_EvoDays = 1.f;
  float m_FireRate = 1.f;
  host::Subscription m_Swiped;
};

}  // namespace Halvorn
