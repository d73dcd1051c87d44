// The windowed platform: an SDL2 window with an OpenGL ES 3.0 context (GL 3.3 core when ES is
// not offered), SDL input, SDL2_mixer sound and the debug console overlay. With
// SDL_VIDEODRIVER=offscreen it renders through EGL without any display server.
#pragma once

#include "host/platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct SdlGlOptions {
  int width = 540;
  int height = 960;
  std::string title = "Lumen Rush";
  bool vsync = true;
  bool debugOverlay = true;  // installs the debug console and draws it with Dear ImGui
  bool audio = true;
};

class SdlGlPlatform final : public Platform {
 public:
  // Null (with the reason logged) when no window or GL context can be made.
  static std::unique_ptr<SdlGlPlatform> Create(const SdlGlOptions& options = {});
  ~SdlGlPlatform() override;

  bool PollEvents(InputFrame& frame) override;
  double Now() override;
  void Render(Runtime& runtime) override;
  bool WantsRedraw() const override;
  void WaitForEvents(double maxSeconds) override;
  void OpenURL(const std::string& url) override;
  bool SaveScreenshot(const std::filesystem::path& file, int multiplier) override;
  void SetWindowSize(int width, int height) override;
  void SetAudioVolume(float volume01) override;
  void PlayAudio(const AudioClip& clip, float volume01) override;
  bool HasWindow() const override { return true; }

  // Draws the current scene at multiplier times the screen size into an offscreen buffer and
  // reads it back, row 0 at the top, alpha forced to 255. False when GL fails.
  bool ReadPixels(int multiplier, std::vector<std::uint8_t>& rgba, int& width, int& height);

  bool IsGles() const;
  const std::string& GlVersion() const;
  bool HasAudio() const;
  int SoundsPlayed() const;
  int DrawCalls() const;
  // Frames drawn to the window since it opened (Render calls).
  int FramesDrawn() const;
  // Vertices of the debug console overlay in the last frame (0 when hidden or unavailable).
  int OverlayVertices() const;
  // Whether the debug console, as last drawn, covers a point of the window (window coordinates,
  // origin top-left): a press there is the console's and never reaches the game.
  bool OverlayCovers(float x, float y) const;
  // Screen size in pixels.
  int Width() const;
  int Height() const;

  struct Impl;

 private:
  explicit SdlGlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m;
};

}  // namespace host
