// Makes and removes projectiles and loose projectile looks. Nothing is pooled: every shot and
// every loose look is a fresh instance.
#pragma once

#include "host/math.h"

namespace Halvorn {

class Projectile;
class ProjectileView;

class TemporaryProjectileCreator {
 public:
  // A new projectile at position with its look (hung under it, turned half round about y so it
  // faces back along the flight). Null, with an error, when the resources hold no projectile
  // template or no look.
  static Projectile* GetProjectile(const host::Vector3& position, const host::Vector3& velocity, float range,
                                   int projectilePrefabIndex);
  // A new look from the template at that look index, at the template's own pose, no parent.
  // Null when there is no look at all.
  static ProjectileView* GetProjectileView(int projectileViewPrefabIndex);
  // Removes the projectile and the look under it at the end of the frame; it takes part in
  // nothing more before then. Calling it again does nothing.
  static void ReturnProjectile(Projectile* projectile);
  // Local scale back to one, and the look is destroyed.
  static void ReturnProjectileView(ProjectileView* projectileView);
};

}  // namespace Halvorn
