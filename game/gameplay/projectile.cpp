#include "game/gameplay/projectile.h"

#include "game/gameplay/collects_projectile.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "host/time.h"

#include <cmath>

namespace Halvorn {

void SetUpProjectileBody(host::GameObject& root) {
  // Projectile::Awake sets the body up.
  if (!root.GetComponent<host::Rigidbody>()) root.AddComponent<host::Rigidbody>();
  if (!root.GetComponent<Projectile>()) root.AddComponent<Projectile>();
}

host::Vector3 Projectile::Position() const { return GetTransform().Position(); }

void Projectile::SetPosition(const host::Vector3& p) {
  if (auto* rb = m_Rb.Get()) rb->SetPosition(p);
  else GetTransform().SetPosition(p);
}

void Projectile::Awake() {
  auto* rb = GetComponent<host::Rigidbody>();
  if (!rb) rb = GetGameObject().AddComponent<host::Rigidbody>();
  rb->SetConstraints(host::kFreezePositionY | host::kFreezeRotation);
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  rb->SetInterpolate(true);
  m_Rb = rb;
}

void Projectile::OnEnable() { m_DistanceTraveled = 0.f; }

void Projectile::FixedUpdate() {
  if (m_Returned) return;
  const float dt = host::Time::DeltaTime();
  m_DistanceTraveled += glm::length(m_Velocity) * dt;
  if (m_ProjectileRange < m_DistanceTraveled) {
    TemporaryProjectileCreator::ReturnProjectile(this);
    return;
  }
  const host::Vector3 origin = Position();
  const host::Vector3 step = m_Velocity * dt;
  const float length = glm::length(step);
  host::RaycastHit hit;
  if (length > 0.f && std::isfinite(length) && host::Physics::Raycast(origin, step, hit, length) && hit.collider) {
    // Only the object the collider sits on counts; the nearest collider decides alone.
    if (auto* collects = hit.collider->GetGameObject().GetComponent<ICollectsProjectile>()) {
      bool shouldDestroy = false;
      collects->OnProjectileHit(origin, m_ProjectilePrefabIndex, m_ProjectilePrefabIndex + 1, shouldDestroy);
      if (shouldDestroy) TemporaryProjectileCreator::ReturnProjectile(this);
    }
  }
  if (m_Returned) {
    // Removed by its hit, it still ends the step where the step ends (it goes at the end of
    // the frame); a body on its way out takes no queued moves, so it is placed directly.
    GetTransform().SetPosition(origin + step);
    return;
  }
  if (auto* rb = m_Rb.Get()) rb->MovePosition(origin + step);
  else GetTransform().SetPosition(origin + step);
}

}  // namespace Halvorn
