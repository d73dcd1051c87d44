// A shot in flight: flies straight at constant velocity, looks one step ahead with a ray and
// hands a hit on the nearest collider to the ICollectsProjectile on that collider's object.
// Removed when that object asks for it or once it has flown farther than its range.
//
// One physics step, in this order: distance += |velocity| * dt; past the range (strictly) it
// is returned and does nothing more; ray from the current position over velocity * dt; on a
// collecting object, OnProjectileHit with the start position; then the body moves by one step
// (also when the hit removed it: it ends that step where the step ends).
#pragma once

#include "game/gameplay/projectile_view.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/object.h"
#include "host/physics.h"

namespace Halvorn {

class Projectile final : public host::Component {
 public:
  static constexpr float kDefaultRange = 10.f;

  const host::Vector3& Velocity() const { return m_Velocity; }
  void SetVelocity(const host::Vector3& v) { m_Velocity = v; }
  int ProjectilePrefabIndex() const { return m_ProjectilePrefabIndex; }
  void SetProjectilePrefabIndex(int index) { m_ProjectilePrefabIndex = index; }
  // Its look, a child of the body; null once the look is gone.
  Halvorn::ProjectileView* ProjectileView() const { return m_ProjectileView.Get(); }
  void SetProjectileView(Halvorn::ProjectileView* view) { m_ProjectileView = view; }
  float ProjectileRange() const { return m_ProjectileRange; }
  void SetProjectileRange(float range) { m_ProjectileRange = range; }
  float DistanceTraveled() const { return m_DistanceTraveled; }
  // World position of the body.
  host::Vector3 Position() const;
  void SetPosition(const host::Vector3& p);
  // True once returned: it takes part in nothing more, also within the same frame.
  bool Returned() const { return m_Returned; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  friend class TemporaryProjectileCreator;

  host::Ref<host::Rigidbody> m_Rb;
  host::Vector3 m_Velocity{0.f};
  int m_ProjectilePrefabIndex = 0;
  host::Ref<Halvorn::ProjectileView> m_ProjectileView;
  float m_ProjectileRange = kDefaultRange;
  float m_DistanceTraveled = 0.f;
  bool m_Returned = false;
};

// Makes the body of a projectile (a kinematic rigid body frozen in y and in rotation, with
// interpolation). Projectile templates call it on their root.
void SetUpProjectileBody(host::GameObject& root);

}  // namespace Halvorn
