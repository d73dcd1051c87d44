/*
 * Builds a projectile from two instances, a body and a look hung under it, and takes them down
 * again. GetProjectile first gets the look through GetProjectileView, then makes the body, and
 * finally joins the two and fills in the flight values. If either half cannot be made, the caller
 * gets null.
 */
#include "game/gameplay/temporary_projectile_creator.h"

#include "game/gameplay/projectile.h"
#include "game/gameplay/projectile_view.h"
#include "game/levels/game_resources.h"
#include "host/log.h"
#include "host/resources.h"

namespace Halvorn {

Projectile* TemporaryProjectileCreator::GetProjectile(const host::Vector3& position, const host::Vector3& velocity,
                                                      float range, int projectilePrefabIndex) {
  const host::Prefab* bodyPrefab = GameResources::Instance().ProjectileModelPrefab();
  if (!bodyPrefab) {
    host::Log::Error("GameResources has no projectile template");
    return nullptr;
  }
  // Made before the body, so a missing look ends the call with no body to remove.
  ProjectileView* view = GetProjectileView(projectilePrefabIndex);
  if (!view) return nullptr;
  host::GameObject* body = host::Instantiate(*bodyPrefab);
  Projectile* projectile = body ? body->GetComponent<Projectile>() : nullptr;
  if (!projectile) {
    host::Log::Error("The projectile template has no Projectile");
    if (body) host::DestroyImmediate(body);
    // The look is not attached to the body yet, so it would not go away with it.
    host::DestroyImmediate(&view->GetGameObject());
    return nullptr;
  }
  host::Transform& look = view->GetTransform();
  look.SetParent(&body->GetTransform(), false);
  // Set after parenting, so the look sits exactly at the body's origin and moves with it.
  look.SetLocalPosition(host::Vector3(0.f));
  look.SetLocalRotation(host::EulerDegrees(0.f, 180.f, 0.f));
  projectile->SetProjectileView(view);
  projectile->SetPosition(position);
  projectile->SetProjectilePrefabIndex(projectilePrefabIndex);
  projectile->SetVelocity(velocity);
  projectile->SetProjectileRange(range);
  return projectile;
}

ProjectileView* TemporaryProjectileCreator::GetProjectileView(int projectileViewPrefabIndex) {
  const ProjectileViewTemplate* entry = GameResources::Instance().GetProjectileViewByPrefabIndex(projectileViewPrefabIndex);
  const host::Prefab* prefab = entry ? host::Prefabs::Find(entry->PrefabName) : nullptr;
  if (!prefab) return nullptr;
  host::GameObject* copy = host::Instantiate(*prefab);
  ProjectileView* view = copy ? copy->GetComponentInChildren<ProjectileView>(true) : nullptr;
  // Only the view is returned, so a copy without one would be left in the scene with nobody
  // holding it.
  if (!view && copy) host::DestroyImmediate(copy);
  return view;
}

void TemporaryProjectileCreator::ReturnProjectile(Projectile* projectile) {
  if (!projectile || projectile->m_Returned) return;
  // The destroy below is deferred, so this flag is what stops a second call in the same frame.
  projectile->m_Returned = true;
  if (!projectile->ProjectileView()) host::Log::Error("will figure out why this happens later");
  host::GameObject& body = projectile->GetGameObject();
  body.GetTransform().SetLocalScale(host::Vector3(1.f));
  host::Destroy(&body);
}

void TemporaryProjectileCreator::ReturnProjectileView(ProjectileView* projectileView) {
  if (!projectileView) return;
  projectileView->GetTransform().SetLocalScale(host::Vector3(1.f));
  host::Destroy(&projectileView->GetGameObject());
}

}  // namespace Halvorn
