// The look of a projectile collector, one per projectile kind: it takes the loose projectile
// look the collector hands over for each accepted projectile and animates it into its next
// slot within the given time.
#pragma once

#include "host/game_object.h"

#include <functional>

namespace Halvorn {

class ProjectileCollectorView : public host::Component {
 public:
  // Ends a running collection animation at once: every remaining step jumps to its end and
  // every remaining callback, the completion action included, runs now. Called again from one of
  // those callbacks it completes nothing a second time.
  virtual void ForceCompleteAnimation() = 0;
  // Takes ownership of projectile and animates it into the next slot over animationDuration
  // seconds; onComplete (may be empty) runs once at the end, or earlier through
  // ForceCompleteAnimation. A running animation is completed first.
  virtual void AnimateProjectileCollection(host::GameObject& projectile, float animationDuration,
                                           std::function<void()> onComplete) = 0;
  // Shows or hides the view's own object.
  virtual void SetActive(bool isActive) = 0;
  // Removes every collected projectile and returns to the starting pose, slot 0 next.
  virtual void Restore() = 0;

 protected:
  // Index into a list of count slots (count > 0), wrapping any int.
  static int WrapSlotIndex(int index, int count);
  // For a look that has nowhere to park the projectile: the projectile goes back to its pool (or
  // is destroyed) and the collection still completes.
  static void DiscardProjectile(host::GameObject& projectile, const std::function<void()>& onComplete);
};

}  // namespace Halvorn
