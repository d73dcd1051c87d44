// What a platform gives the runtime: events, a clock, drawing and system services.
#pragma once

#include "host/input.h"

#include <filesystem>
#include <string>

namespace host {

class AudioClip;
class Runtime;

class Platform {
 public:
  virtual ~Platform() = default;
  // Gathers the events since the last call into frame. Returns false when the user asked to quit.
  virtual bool PollEvents(InputFrame& frame) = 0;
  // Called at the start of every frame with its length (a fixed clock advances here).
  virtual void BeginFrame(double /*deltaSeconds*/) {}
  // Seconds on this platform's real clock.
  virtual double Now() = 0;
  // Draws the current scene (nothing for headless).
  virtual void Render(Runtime&) {}
  // While the application is paused no frame runs and nothing is drawn, unless the window asks
  // for its picture again (it was uncovered or resized): then the unchanged scene is drawn once.
  virtual bool WantsRedraw() const { return false; }
  // Sleeps until an event arrives or the time has passed, leaving the event for PollEvents; a
  // paused application waits here rather than spinning. Returns at once where nothing can come.
  virtual void WaitForEvents(double /*maxSeconds*/) {}
  virtual void OpenURL(const std::string& url) = 0;
  // Writes the last frame as PNG at a size multiplier; false when not possible.
  virtual bool SaveScreenshot(const std::filesystem::path&, int /*multiplier*/) { return false; }
  virtual void SetWindowSize(int /*width*/, int /*height*/) {}
  virtual void SetAudioVolume(float /*volume01*/) {}
  // Plays a clip once at a volume 0..1 (nothing on platforms without sound).
  virtual void PlayAudio(const AudioClip& /*clip*/, float /*volume01*/) {}
  virtual bool HasWindow() const { return false; }
};

}  // namespace host
