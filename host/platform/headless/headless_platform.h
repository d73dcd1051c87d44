// No window, no sound: a fixed clock and scripted input. Used by tests and --headless.
#pragma once

#include "host/platform.h"

#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace host {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(int width = 540, int height = 960, float dpi = 0.f);

  bool PollEvents(InputFrame& frame) override;
  double Now() override { return m_now; }
  // The fixed clock follows the frames the runtime runs.
  void BeginFrame(double deltaSeconds) override { m_now += deltaSeconds; }
  void OpenURL(const std::string& url) override { m_urls.push_back(url); }
  void SetWindowSize(int width, int height) override;
  // No pixels here: a screenshot is only recorded (file and multiplier) and reported as not taken.
  bool SaveScreenshot(const std::filesystem::path& file, int multiplier) override {
    m_screenshots.emplace_back(file, multiplier);
    return false;
  }
  const std::vector<std::pair<std::filesystem::path, int>>& ScreenshotRequests() const { return m_screenshots; }

  // The clock: advanced by hand (tests) or by the app's fixed frame step.
  void Advance(double seconds) { m_now += seconds; }
  void SetNow(double now) { m_now = now; }

  // Scripted input: each queued frame is handed out by one PollEvents call; frames with
  // nothing queued report no touches and the mouse as it was.
  void QueueFrame(InputFrame frame);
  // A finger swipe: down at from, moving to `to` over `frames` frames, then lifted.
  void QueueSwipe(Vector2 from, Vector2 to, int frames);
  // A swipe measured in inches (x right, y up) at the platform's dpi, or at kFallbackDpi
  // when it reports none: the same frames as QueueSwipe.
  void QueueSwipeInches(Vector2 from, Vector2 inches, int frames);
  // A finger put down at a point, held still for `frames` frames, then lifted (or
  // cancelled by the system).
  void QueueHold(Vector2 at, int frames, bool cancel = false);
  // A mouse click (down one frame, up the next) at a point in pixels, origin bottom-left.
  void QueueClick(Vector2 at);
  // A finger tap at a point.
  void QueueTap(Vector2 at);
  void QueueKey(Key key);
  void RequestQuit() { m_quit = true; }
  std::size_t QueuedFrames() const { return m_queue.size(); }

  const std::vector<std::string>& OpenedUrls() const { return m_urls; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetDpi(float dpi) { m_dpi = dpi; }

  // Called with the runtime each frame instead of drawing (tests may hook a renderer here).
  std::function<void(Runtime&)> onRender;
  void Render(Runtime& rt) override {
    if (onRender) onRender(rt);
  }

 private:
  double m_now = 0.0;
  int m_width, m_height;
  float m_dpi;
  bool m_quit = false;
  Vector2 m_mouse{0.f};
  std::deque<InputFrame> m_queue;
  std::vector<std::string> m_urls;
  std::vector<std::pair<std::filesystem::path, int>> m_screenshots;
};

}  // namespace host
