/*
 * Converts touch or mouse travel since a reference point into inches and raises it through one
 * shared event. Both pollers arm on a press, store its position, then pass later positions to
 * Move, which advances the reference. The state is static, so the touch and mouse paths share one
 * reference and one armed flag.
 */
#include "game/gameplay/swipe_input.h"

#include "host/input.h"

#include <cmath>

namespace Halvorn {

bool SwipeInput::m_Initialised = false;
float SwipeInput::m_Dpi = SwipeInput::kFallbackDpi;
host::Vector2 SwipeInput::m_ClickPosition{0.f};
bool SwipeInput::m_ShouldMove = false;

host::Event<host::Vector2>& SwipeInput::Swiped() {
  static host::Event<host::Vector2> e;
  return e;
}

void SwipeInput::EnsureInitialised() {
  if (m_Initialised) return;
  m_Initialised = true;
  const float reported = host::Input::Dpi();
  // Move divides by this value, so zero, negative, NaN and infinite reports are replaced before
  // being stored.
  m_Dpi = std::isfinite(reported) && reported > 0.f ? reported : kFallbackDpi;
  host::Input::SetSimulateMouseWithTouches(true);
}

float SwipeInput::Dpi() {
  EnsureInitialised();
  return m_Dpi;
}

void SwipeInput::Move(const host::Vector2& position) {
  // At 200 dpi, a finger going from x 100 to x 150 gives 50 / 200 = 0.25 inches.
  const host::Vector2 delta((position.x - m_ClickPosition.x) / m_Dpi, (position.y - m_ClickPosition.y) / m_Dpi);
  Swiped().Invoke(delta);  // nothing happens without listeners
  // The reference follows the finger also when nobody listens.
  m_ClickPosition = position;
}

void SwipeInput::Update() {
  EnsureInitialised();
  if (host::Input::TouchCount() >= 1 && host::Input::GetTouch(0).phase == host::TouchPhase::Began) {
    m_ClickPosition = host::Input::GetTouch(0).position;
    m_ShouldMove = true;
  }
  if (host::Input::TouchCount() >= 1 && m_ShouldMove) {
    const host::Touch touch = host::Input::GetTouch(0);
    if (touch.phase == host::TouchPhase::Moved) Move(touch.position);
  }
}

void SwipeInput::TakeMouse() {
  EnsureInitialised();
  if (host::Input::GetMouseButtonDown(0)) {
    m_ClickPosition = host::Input::MousePosition();
    m_ShouldMove = true;
  }
  if (m_ShouldMove && host::Input::GetMouseButton(0)) Move(host::Input::MousePosition());
}

// The old reference point can stay, because arming again overwrites it first.
void SwipeInput::Reset() { m_ShouldMove = false; }

void SwipeInput::ResetForTests() {
  m_Initialised = false;
  m_Dpi = kFallbackDpi;
  m_ClickPosition = host::Vector2(0.f);
  m_ShouldMove = false;
  Swiped().Clear();
}

}  // namespace Halvorn
