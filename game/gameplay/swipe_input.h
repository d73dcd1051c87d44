// Swipe input: the movement of the first finger turned into deltas in inches, one per frame in
// which the finger moved, announced through Swiped. A static class: GeneralManager polls it
// once per frame (Update) and disarms it after every level load (Reset), so a finger still down
// from before the load steers nothing until a new touch begins.
//
// In the windowed game the platform delivers a mouse drag as a finger, so the mouse steers
// through the same path.
#pragma once

#include "host/event.h"
#include "host/math.h"

namespace Halvorn {

class SwipeInput {
 public:
  // Dots per inch assumed when the screen reports none (or a value not above 0).
  static constexpr float kFallbackDpi = 200.f;

  // Delta of the last move in inches (x right, y up, screen axes).
  static host::Event<host::Vector2>& Swiped();
  // Polls touch 0 once; called every frame by GeneralManager.
  static void Update();
  // Disarms: the next delta needs a touch that begins first.
  static void Reset();
  // The same algorithm on the primary mouse button; raises a delta every frame the button is
  // held while armed, a zero one included. Update does not call it.
  static void TakeMouse();

  // The dots per inch in use, fixed at first use.
  static float Dpi();
  // Forgets everything, the fixed dpi included, as if never used (tests with a fresh runtime).
  static void ResetForTests();

 private:
  static void EnsureInitialised();
  static void Move(const host::Vector2& position);

  static bool m_Initialised;
  static float m_Dpi;
  static host::Vector2 m_ClickPosition;
  static bool m_ShouldMove;
};

}  // namespace Halvorn
