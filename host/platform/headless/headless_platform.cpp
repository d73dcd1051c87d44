/*
 * Plays scripted input as a queue of whole frames. The gesture methods expand into per-frame
 * snapshots appended through QueueFrame, and PollEvents hands them out one per call, so gestures
 * queued back to back play in sequence and do not overlap. Once the queue is empty, polling yields
 * blank frames that keep the last polled mouse position.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

namespace host {

HeadlessPlatform::HeadlessPlatform(int width, int height, float dpi) : m_width(width), m_height(height), m_dpi(dpi) {}

void HeadlessPlatform::SetWindowSize(int width, int height) {
  m_width = width;
  m_height = height;
}

bool HeadlessPlatform::PollEvents(InputFrame& frame) {
  if (!m_queue.empty()) {
    frame = std::move(m_queue.front());
    m_queue.pop_front();
    m_mouse = frame.mousePosition;
  } else {
    frame = InputFrame{};
    frame.mousePosition = m_mouse;
  }
  // Stamped at poll time over whatever the queued frame held, so a resize or dpi change also
  // reaches frames queued before it.
  frame.screenWidth = m_width;
  frame.screenHeight = m_height;
  frame.dpi = m_dpi;
  return !m_quit;
}

void HeadlessPlatform::QueueFrame(InputFrame frame) { m_queue.push_back(std::move(frame)); }

void HeadlessPlatform::QueueSwipe(Vector2 from, Vector2 to, int frames) {
  // At least one move frame, so a count of 0 or less still travels to the end before the lift.
  frames = std::max(frames, 1);
  Vector2 last = from;
  InputFrame down;
  down.touches.push_back(Touch{0, from, Vector2(0.f), TouchPhase::Began});
  down.mousePosition = from;
  QueueFrame(down);
  for (int i = 1; i <= frames; ++i) {
    // Computed from the endpoints, so rounding does not build up: x from 100 to 200 over 4 frames
    // gives 125, 150, 175, 200, each with a delta of 25.
    const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    InputFrame f;
    f.touches.push_back(Touch{0, p, p - last, TouchPhase::Moved});
    f.mousePosition = p;
    QueueFrame(f);
    last = p;
  }
  InputFrame up;
  up.touches.push_back(Touch{0, to, Vector2(0.f), TouchPhase::Ended});
  up.mousePosition = to;
  QueueFrame(up);
}

void HeadlessPlatform::QueueSwipeInches(Vector2 from, Vector2 inches, int frames) {
  // Read when queued: a later SetDpi does not rescale this swipe.
  const float dpi = std::isfinite(m_dpi) && m_dpi > 0.f ? m_dpi : kFallbackDpi;
  QueueSwipe(from, from + inches * dpi, frames);
}

void HeadlessPlatform::QueueHold(Vector2 at, int frames, bool cancel) {
  InputFrame down;
  down.touches.push_back(Touch{0, at, Vector2(0.f), TouchPhase::Began});
  down.mousePosition = at;
  QueueFrame(down);
  // A count of 0 or less leaves just the down and up frames.
  for (int i = 0; i < frames; ++i) {
    InputFrame f;
    f.touches.push_back(Touch{0, at, Vector2(0.f), TouchPhase::Stationary});
    f.mousePosition = at;
    QueueFrame(f);
  }
  InputFrame up;
  up.touches.push_back(Touch{0, at, Vector2(0.f), cancel ? TouchPhase::Canceled : TouchPhase::Ended});
  up.mousePosition = at;
  QueueFrame(up);
}

void HeadlessPlatform::QueueClick(Vector2 at) {
  InputFrame down;
  down.mousePosition = at;
  down.mousePressed[0] = true;
  down.mouseHeld[0] = true;
  QueueFrame(down);
  InputFrame up;
  up.mousePosition = at;
  up.mouseReleased[0] = true;
  QueueFrame(up);
}

void HeadlessPlatform::QueueTap(Vector2 at) {
  InputFrame down;
  down.touches.push_back(Touch{0, at, Vector2(0.f), TouchPhase::Began});
  down.mousePosition = at;
  QueueFrame(down);
  InputFrame up;
  up.touches.push_back(Touch{0, at, Vector2(0.f), TouchPhase::Ended});
  up.mousePosition = at;
  QueueFrame(up);
}

void HeadlessPlatform::QueueKey(Key key) {
  InputFrame f;
  // The last polled position; gestures still waiting in the queue do not count.
  f.mousePosition = m_mouse;
  f.keysPressed.push_back(key);
  QueueFrame(f);
  InputFrame g;
  g.mousePosition = m_mouse;
  g.keysReleased.push_back(key);
  QueueFrame(g);
}

}  // namespace host
