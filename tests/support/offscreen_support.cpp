/*
 * Opens the windowed platform with vsync off and reads PNG files back as pixels to check.
 */
#include "support/offscreen_support.h"

#include <stb_image.h>

namespace offscreen {

std::unique_ptr<host::SdlGlPlatform> CreateOffscreenPlatform(int w, int h, bool audio, bool debugOverlay) {
  host::SdlGlOptions o;
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.debugOverlay = debugOverlay;
  o.audio = audio;
  return host::SdlGlPlatform::Create(o);
}

Picture LoadPng(const std::filesystem::path& file) {
  Picture p;
  int n = 0;
  // The 4 forces RGBA output whatever the file holds, matching PixelAt's four-byte stride.
  stbi_uc* data = stbi_load(file.string().c_str(), &p.w, &p.h, &n, 4);
  if (!data) {
    // Zero sizes match the empty px.
    p.w = p.h = 0;
    return p;
  }
  p.px.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4);
  stbi_image_free(data);
  return p;
}

}  // namespace offscreen
