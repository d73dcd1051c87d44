#include "host/input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

namespace {
struct InputState {
  InputFrame frame;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> down{};
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mouse{0.f};
  bool simulateMouse = true;
};
InputState& S() {
  static InputState s;
  return s;
}
bool ValidButton(int b) { return b >= 0 && b < 3; }
std::size_t KeyIndex(Key k) { return static_cast<std::size_t>(k); }
}  // namespace

void Input::ApplyFrame(const InputFrame& frame) {
  InputState& s = S();
  s.frame = frame;
  // A dpi that is not a positive number means the screen did not say.
  if (!std::isfinite(s.frame.dpi) || s.frame.dpi < 0.f) s.frame.dpi = 0.f;
  s.down.fill(false);
  for (Key k : frame.keysPressed)
    if (KeyIndex(k) < s.held.size()) s.down[KeyIndex(k)] = s.held[KeyIndex(k)] = true;
  for (Key k : frame.keysReleased)
    if (KeyIndex(k) < s.held.size()) s.held[KeyIndex(k)] = false;
  s.mouseHeld = frame.mouseHeld;
  s.mouseDown = frame.mousePressed;
  s.mouseUp = frame.mouseReleased;
  s.mouse = frame.mousePosition;
  if (s.simulateMouse && !frame.touches.empty()) {
    const Touch& t = frame.touches.front();
    s.mouse = t.position;
    s.mouseDown[0] = s.mouseDown[0] || t.phase == TouchPhase::Began;
    s.mouseUp[0] = s.mouseUp[0] || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    s.mouseHeld[0] = s.mouseHeld[0] || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
  }
}

int Input::TouchCount() { return static_cast<int>(S().frame.touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().frame.touches;
  if (index < 0 || static_cast<std::size_t>(index) >= t.size()) return Touch{};
  return t[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return S().frame.touches; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[static_cast<std::size_t>(b)]; }
Vector2 Input::MousePosition() { return S().mouse; }
bool Input::GetKeyDown(Key k) { return KeyIndex(k) < S().down.size() && S().down[KeyIndex(k)]; }
bool Input::GetKey(Key k) { return KeyIndex(k) < S().held.size() && S().held[KeyIndex(k)]; }
int Input::ScreenWidth() { return S().frame.screenWidth; }
int Input::ScreenHeight() { return S().frame.screenHeight; }
float Input::Dpi() { return S().frame.dpi; }
float Input::DpiOr(float fallback) { return S().frame.dpi > 0.f ? S().frame.dpi : fallback; }
void Input::Reset() { S() = InputState{}; }

// ---- PointerTracker ----

void PointerTracker::FingerDown(FingerKey key, Vector2 p) { Apply({Kind::FingerDown, key, 0, p}); }
void PointerTracker::FingerMove(FingerKey key, Vector2 p) { Apply({Kind::FingerMove, key, 0, p}); }
void PointerTracker::FingerUp(FingerKey key, Vector2 p, bool canceled) {
  Apply({canceled ? Kind::FingerCancel : Kind::FingerUp, key, 0, p});
}
void PointerTracker::MouseMove(Vector2 p) { Apply({Kind::MouseMove, 0, 0, p}); }
void PointerTracker::MouseButton(int button, bool down, Vector2 p) {
  if (!ValidButton(button)) {
    MouseMove(p);
    return;
  }
  Apply({down ? Kind::MouseDown : Kind::MouseUp, 0, button, p});
}

void PointerTracker::Apply(const Event& e) {
  const bool finger = e.kind == Kind::FingerDown || e.kind == Kind::FingerMove || e.kind == Kind::FingerUp ||
                      e.kind == Kind::FingerCancel;
  // Once one event of a finger (or of the mouse) waits, its later ones queue up behind it.
  const bool blocked = finger ? std::find(m_blockedFingers.begin(), m_blockedFingers.end(), e.key) != m_blockedFingers.end()
                              : m_mouseBlocked;
  if (!blocked && (finger ? ApplyFinger(e) : ApplyMouse(e))) return;
  m_waiting.push_back(e);
  if (blocked) return;
  if (finger) m_blockedFingers.push_back(e.key);
  else m_mouseBlocked = true;
}

bool PointerTracker::ApplyFinger(const Event& e) {
  const auto it = m_fingers.find(e.key);
  const bool gone = it != m_fingers.end() && (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled);
  switch (e.kind) {
    case Kind::FingerDown:
      if (gone) return false;  // the same finger again: it begins next frame
      if (it != m_fingers.end()) {
        if (it->second.phase == TouchPhase::Began) return true;  // told twice
        // Down again without having been lifted: its release was lost. That touch is
        // cancelled here and the new one begins next frame.
        it->second.phase = TouchPhase::Canceled;
        return false;
      }
      m_fingers[e.key] = Finger{m_nextId, e.position, Vector2(0.f), TouchPhase::Began};
      // Ids restart whenever the screen is clear; wrapping keeps even an endless stream defined.
      m_nextId = m_nextId < std::numeric_limits<int>::max() ? m_nextId + 1 : 0;
      return true;
    case Kind::FingerMove:
      if (it == m_fingers.end() || gone) return true;
      it->second.delta += e.position - it->second.position;
      it->second.position = e.position;
      if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
      return true;
    default:  // up or cancel
      if (it == m_fingers.end() || gone) return true;
      if (it->second.phase == TouchPhase::Began) return false;  // it ends next frame
      it->second.delta += e.position - it->second.position;
      it->second.position = e.position;
      it->second.phase = e.kind == Kind::FingerCancel ? TouchPhase::Canceled : TouchPhase::Ended;
      return true;
  }
}

bool PointerTracker::ApplyMouse(const Event& e) {
  const auto b = static_cast<std::size_t>(e.button);
  if (e.kind == Kind::MouseDown) {
    if (m_released[b]) return false;  // pressed again after a release this frame: down next frame
    if (m_held[b] && !m_pressed[b]) {
      // Down again while held: its release was lost. It is let go here and pressed next frame,
      // so the press is a press and not only the end of the last one.
      m_released[b] = true;
      m_held[b] = false;
      m_mouse = e.position;
      return false;
    }
    m_pressed[b] = m_held[b] = true;
  } else if (e.kind == Kind::MouseUp) {
    if (m_pressed[b]) return false;  // released in the frame it went down: up next frame
    m_released[b] = true;
    m_held[b] = false;
  }
  m_mouse = e.position;
  return true;
}

void PointerTracker::CancelAll() {
  // What is held once everything that waits has been applied.
  std::map<FingerKey, Vector2> fingers;
  for (const auto& [key, f] : m_fingers)
    if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled) fingers[key] = f.position;
  std::array<bool, 3> held = m_held;
  Vector2 mouse = m_mouse;
  for (const Event& e : m_waiting) {
    if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::MouseMove) mouse = e.position;
    switch (e.kind) {
      case Kind::FingerDown: fingers[e.key] = e.position; break;
      case Kind::FingerMove:
        if (auto it = fingers.find(e.key); it != fingers.end()) it->second = e.position;
        break;
      case Kind::FingerUp:
      case Kind::FingerCancel: fingers.erase(e.key); break;
      case Kind::MouseDown: held[static_cast<std::size_t>(e.button)] = true; break;
      case Kind::MouseUp: held[static_cast<std::size_t>(e.button)] = false; break;
      case Kind::MouseMove: break;
    }
  }
  for (const auto& [key, position] : fingers) Apply({Kind::FingerCancel, key, 0, position});
  for (int b = 0; b < 3; ++b)
    if (held[static_cast<std::size_t>(b)]) Apply({Kind::MouseUp, 0, b, mouse});
}

void PointerTracker::EndFrame(InputFrame& frame) {
  frame.touches.clear();
  for (const auto& [key, f] : m_fingers) frame.touches.push_back(Touch{f.id, f.position, f.delta, f.phase});
  std::sort(frame.touches.begin(), frame.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  frame.mousePosition = m_mouse;
  frame.mouseHeld = m_held;
  frame.mousePressed = m_pressed;
  frame.mouseReleased = m_released;

  // The next frame: ended fingers go, the others stand still until moved.
  for (auto it = m_fingers.begin(); it != m_fingers.end();) {
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
      it = m_fingers.erase(it);
      continue;
    }
    it->second.phase = TouchPhase::Stationary;
    it->second.delta = Vector2(0.f);
    ++it;
  }
  if (m_fingers.empty()) m_nextId = 0;
  m_pressed.fill(false);
  m_released.fill(false);
  m_blockedFingers.clear();
  m_mouseBlocked = false;
  std::vector<Event> waiting;
  waiting.swap(m_waiting);
  for (const Event& e : waiting) Apply(e);
}

// ---- PointerRouter ----

bool PointerRouter::FingerDown(FingerKey key, bool onOverlay) {
  Owner& owner = m_fingers[key];
  // A finger the game still holds (its release was lost) goes on to the game, which ends it.
  if (owner != Owner::Game) owner = onOverlay ? Owner::Overlay : Owner::Game;
  return owner == Owner::Overlay;
}

bool PointerRouter::FingerMove(FingerKey key) const {
  const auto it = m_fingers.find(key);
  return it != m_fingers.end() && it->second == Owner::Overlay;
}

bool PointerRouter::FingerUp(FingerKey key, bool onOverlay) {
  const auto it = m_fingers.find(key);
  if (it == m_fingers.end()) return onOverlay;  // a release of a press never seen
  const bool overlay = it->second == Owner::Overlay;
  m_fingers.erase(it);
  return overlay;
}

bool PointerRouter::MouseButton(int button, bool down, bool onOverlay) {
  if (!ValidButton(button)) return onOverlay;
  Owner& owner = m_buttons[static_cast<std::size_t>(button)];
  if (down) {
    if (owner != Owner::Game) owner = onOverlay ? Owner::Overlay : Owner::Game;
    return owner == Owner::Overlay;
  }
  const bool overlay = owner == Owner::Overlay || (owner == Owner::None && onOverlay);
  owner = Owner::None;
  return overlay;
}

bool PointerRouter::MouseMove() const {
  const auto has = [&](Owner o) { return std::find(m_buttons.begin(), m_buttons.end(), o) != m_buttons.end(); };
  return has(Owner::Overlay) && !has(Owner::Game);
}

void PointerRouter::Clear() {
  m_fingers.clear();
  m_buttons.fill(Owner::None);
}

// ---- DroppedPresses ----

void DroppedPresses::Compare(const Buttons& believed, const Buttons& held) {
  // Once stale, the library's idea stays wrong until it reports that button again.
  for (std::size_t b = 0; b < m_stale.size(); ++b) m_stale[b] = m_stale[b] || (believed[b] && !held[b]);
}

bool DroppedPresses::Report(int button, bool down) {
  if (!ValidButton(button)) return false;
  const auto b = static_cast<std::size_t>(button);
  const bool dropped = !down && m_stale[b];
  m_stale[b] = false;  // reported again: the library's idea is right from here on
  return dropped;
}

bool Input::SimulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }

}  // namespace host
