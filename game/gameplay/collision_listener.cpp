/*
 * Clears the six contact lists, so records from earlier steps do not pile up.
 */
#include "game/gameplay/collision_listener.h"

namespace Halvorn {

void CollisionListener::FixedUpdate() {
  CollisionEnter.clear();
  CollisionExit.clear();
  CollisionStay.clear();
  TriggerEnter.clear();
  TriggerExit.clear();
  TriggerStay.clear();
}

}  // namespace Halvorn
