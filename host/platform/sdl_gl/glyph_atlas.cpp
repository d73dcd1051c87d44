/*
 * Finds a TrueType font, bakes its glyphs into one square texture and keeps a table of quads,
 * texture coordinates and advances for laying out text. Load does all the work, and changes no
 * member until the bake has passed its check, so a failed Load leaves the earlier state. Get only
 * indexes the table, whose entries are all zero before the first successful Load.
 */
#include "platform/sdl_gl/glyph_atlas.h"

#include "host/log.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace host {

bool GlyphAtlas::Load(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> candidates;
  if (!path.empty()) candidates.push_back(path);
  candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  std::vector<unsigned char> font;
  // A file that cannot be opened or is empty gives way to the next; the first with any bytes ends
  // the search, before it is parsed.
  for (const auto& p : candidates) {
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!font.empty()) break;
  }
  if (font.empty()) {
    Log::Error("GlyphAtlas: no font found; 3D text is not drawn");
    return false;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
    Log::Error("GlyphAtlas: the font file cannot be read; 3D text is not drawn");
    return false;
  }
  const int size = 512;
  std::vector<unsigned char> alpha(static_cast<std::size_t>(size * size));
  stbtt_bakedchar baked[kCount];
  if (stbtt_BakeFontBitmap(font.data(), 0, kPixelHeight, alpha.data(), size, size, kFirst, kCount, baked) == 0) {
    Log::Error("GlyphAtlas: baking the glyphs failed");
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
  m_ascent = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, so subtracting it adds; with a gap of 0 this comes to
  // kPixelHeight, 48.
  m_lineHeight = static_cast<float>(ascent - descent + gap) * scale;

  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = size;
  tex->rgba.resize(static_cast<std::size_t>(size * size * 4));
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    // Colour stays white and coverage goes into alpha alone, so blending neighbouring texels
    // cannot darken glyph edges.
    tex->rgba[i * 4 + 0] = tex->rgba[i * 4 + 1] = tex->rgba[i * 4 + 2] = 255;
    tex->rgba[i * 4 + 3] = alpha[i];
  }
  const float inv = 1.f / static_cast<float>(size);
  for (int i = 0; i < kCount; ++i) {
    const auto& b = baked[i];
    // A box from x 10 to 34 with xoff 2 gives a quad from 2 to 26 and u from 10/512 to 34/512.
    m_glyphs[static_cast<std::size_t>(i)] = Glyph{b.xoff, b.yoff, b.xoff + static_cast<float>(b.x1 - b.x0), b.yoff + static_cast<float>(b.y1 - b.y0),
                                                  static_cast<float>(b.x0) * inv, static_cast<float>(b.y0) * inv,
                                                  static_cast<float>(b.x1) * inv, static_cast<float>(b.y1) * inv, b.xadvance};
  }
  m_texture = std::move(tex);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(unsigned code) const {
  // Codes 32 to 126 pass; 127 becomes '?', 63, which reads entry 31.
  if (code < static_cast<unsigned>(kFirst) || code >= static_cast<unsigned>(kFirst + kCount)) code = '?';
  return m_glyphs[code - static_cast<unsigned>(kFirst)];
}

}  // namespace host
