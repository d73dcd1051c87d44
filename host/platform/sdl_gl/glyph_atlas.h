// A baked ASCII glyph atlas from a TrueType font, for 3D text.
#pragma once

#include "host/draw_list.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace host {

class GlyphAtlas {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, pixels, y down
    float u0, v0, u1, v1;  // atlas coordinates, row 0 at the top
    float advance;
  };
  static constexpr int kFirst = 32, kCount = 95;
  static constexpr float kPixelHeight = 48.f;

  // Loads the font at path, else the first DejaVu Sans found; false when none can be read.
  bool Load(const std::filesystem::path& path = {});
  const std::shared_ptr<Texture>& Atlas() const { return m_texture; }
  // The glyph of an ASCII code ('?' for anything else).
  const Glyph& Get(unsigned code) const;
  float LineHeight() const { return m_lineHeight; }
  float Ascent() const { return m_ascent; }

 private:
  std::shared_ptr<Texture> m_texture;
  std::array<Glyph, kCount> m_glyphs{};
  float m_lineHeight = kPixelHeight;
  float m_ascent = kPixelHeight * 0.8f;
};

}  // namespace host
