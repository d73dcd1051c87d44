// Pictures from the windowed platform rendering offscreen (SDL's offscreen driver, EGL):
// creating the platform, reading its PNGs back and looking at their pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include <cmath>

#include "platform/sdl_gl/sdl_gl_platform.h"

namespace offscreen {

struct Rgb {
  int r, g, b;
};

// The colour at (x, y) of RGBA rows w pixels wide, top-left origin.
inline Rgb PixelAt(const std::vector<std::uint8_t>& px, int w, int x, int y) {
  const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  Rgb At(int x, int y) const { return PixelAt(px, w, x, y); }
  // The share of pixels in a box (fractions of the picture, top-left origin) that pass.
  template <class F>
  double Share(double x0, double y0, double x1, double y1, F pass) const {
    int n = 0, hit = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); y += 2)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); x += 2) {
        ++n;
        if (pass(At(x, y))) ++hit;
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }
  // The most common colour, in buckets of 32 per channel (the bucket's centre).
  Rgb Dominant() const {
    std::map<int, int> counts;
    for (int y = 0; y < h; y += 3)
      for (int x = 0; x < w; x += 3) {
        Rgb c = At(x, y);
        ++counts[(c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32];
      }
    int best = 0, bestCount = -1;
    for (auto [k, n] : counts)
      if (n > bestCount) best = k, bestCount = n;
    return {(best / 64) * 32 + 16, (best / 8 % 8) * 32 + 16, (best % 8) * 32 + 16};
  }
};

// The game's gold (coins, stars, titles) and button green.
inline bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.g < 235 && c.b < 110; }
inline bool Green(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 140; }

// SDL events as a real mouse and touch screen send them, pushed into SDL's queue for the next
// frame; positions in window pixels (origin top-left).
inline void PushMouseButton(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(x));
  e.button.y = static_cast<Sint32>(std::lround(y));
  SDL_PushEvent(&e);
}
// A move with the left button held, dx pixels since the last one.
inline void PushMouseMotion(float x, float y, float dx) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = 0;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<Sint32>(std::lround(x));
  e.motion.y = static_cast<Sint32>(std::lround(y));
  e.motion.xrel = static_cast<Sint32>(std::lround(dx));
  SDL_PushEvent(&e);
}
// A finger event on a w x h window.
inline void PushFinger(Uint32 type, float x, float y, int w, int h, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x / static_cast<float>(w);
  e.tfinger.y = y / static_cast<float>(h);
  SDL_PushEvent(&e);
}

// A window event (SDL_WINDOWEVENT_FOCUS_LOST, ..._FOCUS_GAINED, ..._MINIMIZED) as the window
// manager sends it.
inline void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// A w x h offscreen platform without vsync, and without the debug console's overlay unless
// asked; null where no GL context can be had.
std::unique_ptr<host::SdlGlPlatform> CreateOffscreenPlatform(int w, int h, bool audio, bool debugOverlay = false);

// The RGBA pixels of a PNG; an empty picture where the file cannot be read.
Picture LoadPng(const std::filesystem::path& file);

}  // namespace offscreen
