// Touches, mouse, keys and the screen, as seen in the current frame.
#pragma once

#include "host/math.h"

#include <array>
#include <cstdint>
#include <map>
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

// Builds each frame's touches and mouse from the pointer events a platform receives between two
// frames. A press is never folded into its own release: a touch that begins is reported Began in
// one frame and Ended (or Canceled) in a later one, and a mouse button that goes down is down in
// one frame and up in a later one, however quickly it was let go. An event that would fold them
// (a release of a press made this frame, a press after a release made this frame) waits for the
// next frame, and so does every later event of that finger, or of the mouse, in order.
class PointerTracker {
 public:
  using FingerKey = std::int64_t;  // the platform's own finger id

  // Positions are in pixels, origin bottom-left.
  void FingerDown(FingerKey key, Vector2 position);
  void FingerMove(FingerKey key, Vector2 position);
  void FingerUp(FingerKey key, Vector2 position, bool canceled = false);
  void MouseMove(Vector2 position);
  void MouseButton(int button, bool down, Vector2 position);  // 0 left, 1 right, 2 middle; others ignored
  // Lets go of everything held, as when the window loses the focus and the releases will never
  // come: every finger on the screen is cancelled and every button held is released, in their
  // turn after what already waits, so that the next press is a press of its own.
  void CancelAll();

  // Writes this frame's touches (oldest first), mouse position and buttons into frame, then
  // turns to the next frame: ended touches go, the others stand still, and the events that
  // waited are applied.
  void EndFrame(InputFrame& frame);
  // Events waiting for a later frame.
  std::size_t Waiting() const { return m_waiting.size(); }

 private:
  enum class Kind : std::uint8_t { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseDown, MouseUp };
  struct Event {
    Kind kind;
    FingerKey key;  // fingers
    int button;     // mouse buttons
    Vector2 position;
  };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 delta;
    TouchPhase phase;
  };
  void Apply(const Event& e);
  // Applies a finger event now, or returns false when it must wait.
  bool ApplyFinger(const Event& e);
  bool ApplyMouse(const Event& e);

  std::map<FingerKey, Finger> m_fingers;
  int m_nextId = 0;
  Vector2 m_mouse{0.f};
  std::array<bool, 3> m_held{}, m_pressed{}, m_released{};
  std::vector<Event> m_waiting;
  std::vector<FingerKey> m_blockedFingers;  // fingers with an event waiting this frame
  bool m_mouseBlocked = false;
};

// Sorts the pointer events of a window between the game and an overlay drawn over it (the debug
// console). A press belongs to whichever it lands on, and so does every later event of that
// finger or button until its release: a press that began on the overlay stays with it when
// dragged off, and a press that began on the game stays with the game when dragged over the
// overlay. Each call says whether the event belongs to the overlay, which the game must then not
// see.
class PointerRouter {
 public:
  using FingerKey = PointerTracker::FingerKey;

  bool FingerDown(FingerKey key, bool onOverlay);
  bool FingerMove(FingerKey key) const;
  bool FingerUp(FingerKey key, bool onOverlay);  // also a cancel
  // Buttons 0 left, 1 right, 2 middle; other buttons belong to the overlay where they land.
  bool MouseButton(int button, bool down, bool onOverlay);
  // A move belongs to the overlay while it holds a button and the game holds none.
  bool MouseMove() const;
  // Forgets every press (the window lost the focus; the game lets go of its own).
  void Clear();

 private:
  enum class Owner : std::uint8_t { None, Game, Overlay };
  std::map<FingerKey, Owner> m_fingers;
  std::array<Owner, 3> m_buttons{};
};

// Presses a windowing library will never report. Such a library keeps its own idea of which
// buttons are held, and drops a press of a button it takes for held. When a release is lost (the
// window was hidden or lost the focus with a button down), that idea stays "held" and the next
// click comes through as its release alone. Compared with the buttons really held whenever the
// window has the pointer back, it tells which release stands for a whole click.
class DroppedPresses {
 public:
  using Buttons = std::array<bool, 3>;  // left, right, middle

  // believed: the buttons the library takes for held; held: the buttons really held now.
  void Compare(const Buttons& believed, const Buttons& held);
  // A press or release as reported; true when it is a release whose press was dropped.
  bool Report(int button, bool down);

 private:
  Buttons m_stale{};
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
