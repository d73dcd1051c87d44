// Implemented by objects that take projectiles (gates, multi-gates, collectors, level-end
// cases). The component must sit on the same object as the collider the projectile's ray meets.
#pragma once

#include "host/math.h"

namespace Halvorn {

class ICollectsProjectile {
 public:
  virtual ~ICollectsProjectile() = default;
  // projectilePosition: where the projectile stood at the start of the step in which the hit
  // was found. projectileLevelEndValue: look index + 1. shouldDestroyProjectile comes in
  // false; set it to have the projectile removed at once, leave it to let it fly on.
  virtual void OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                               int projectileLevelEndValue, bool& shouldDestroyProjectile) = 0;
};

}  // namespace Halvorn
