#include "host/input.h"

#include <algorithm>
#include <cmath>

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
bool Input::SimulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }

}  // namespace host
