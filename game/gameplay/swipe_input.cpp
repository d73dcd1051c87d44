#include "game/gameplay/swipe_input.h"

namespace Halvorn {

bool SwipeInput::m_ShouldMove = false;

host::Event<host::Vector2>& SwipeInput::Swiped() {
  static host::Event<host::Vector2> e;
  return e;
}

void SwipeInput::Update() {}

void SwipeInput::Reset() { m_ShouldMove = false; }

}  // namespace Halvorn
