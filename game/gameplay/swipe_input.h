// Swipe input: first-finger movement turned into swipe deltas. A static class polled once per
// frame by GeneralManager and re-armed after every level load.
//
// Only the frame hooks exist so far; the swipe reading itself comes with the player work.
#pragma once

#include "host/event.h"
#include "host/math.h"

namespace Halvorn {

class SwipeInput {
 public:
  // Swipe delta in inches, one per frame in which the finger moved.
  static host::Event<host::Vector2>& Swiped();
  // Polls the touches once; called every frame by GeneralManager.
  static void Update();
  // Forgets the finger in progress; called after every level load.
  static void Reset();

 private:
  static bool m_ShouldMove;
};

}  // namespace Halvorn
