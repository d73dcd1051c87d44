/*
 * Slot arithmetic and the discard path shared by the collector views.
 */
#include "game/gameplay/projectile_collector_view.h"

#include "game/gameplay/projectile_view.h"
#include "game/gameplay/temporary_projectile_creator.h"

namespace Halvorn {

int ProjectileCollectorView::WrapSlotIndex(int index, int count) {
  // In C++ the remainder keeps the sign of index: with 5 slots, -1 gives -1 and becomes 4, while 7
  // gives 2.
  const int m = index % count;
  return m < 0 ? m + count : m;
}

void ProjectileCollectorView::DiscardProjectile(host::GameObject& projectile, const std::function<void()>& onComplete) {
  if (auto* view = projectile.GetComponent<ProjectileView>()) TemporaryProjectileCreator::ReturnProjectileView(view);
  else host::Destroy(&projectile);
  if (onComplete) onComplete();
}

}  // namespace Halvorn
