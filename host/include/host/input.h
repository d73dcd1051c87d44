// Touches, mouse, keys and the screen, as seen in the current frame.
#pragma once

#include "host/math.h"

#include <array>
#include <vector>

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f};       // pixels, origin bottom-left
  Vector2 deltaPosition{0.f};  // pixels since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Unknown = 0, Escape, Space, Enter, Backspace, Tab,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};

// What the platform reports for one frame. The runtime turns it into Input's state.
struct InputFrame {
  std::vector<Touch> touches;
  Vector2 mousePosition{0.f};
  std::array<bool, 3> mouseHeld{};  // left, right, middle, at the end of the frame
  std::array<bool, 3> mousePressed{};   // went down during the frame
  std::array<bool, 3> mouseReleased{};  // went up during the frame
  std::vector<Key> keysPressed;
  std::vector<Key> keysReleased;
  int screenWidth = 540;
  int screenHeight = 960;
  float dpi = 0.f;  // 0 when unknown
};

// Dots per inch assumed where the screen does not report its own.
inline constexpr float kFallbackDpi = 200.f;

class Input {
 public:
  static int TouchCount();
  static Touch GetTouch(int index);  // a default touch for an index out of range
  static const std::vector<Touch>& Touches();

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);

  static int ScreenWidth();
  static int ScreenHeight();
  static float Dpi();  // 0 when unknown
  // The reported dpi, or fallback when the screen reports none.
  static float DpiOr(float fallback = kFallbackDpi);

  // When on, touches also drive the mouse state (first touch = left button).
  static bool SimulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);

  // Replaces the frame state; called by the runtime once per frame.
  static void ApplyFrame(const InputFrame& frame);
  // Forgets held keys, buttons and touches and restores the defaults (a new runtime does).
  static void Reset();
};

}  // namespace host
