/*
 * Loads a TrueType font through stb_truetype, bakes its glyphs into one RGBA atlas and converts
 * between UTF-8 and code points. Load() passes the file's bytes to Init(), which prepares the
 * metrics and atlas and bakes printable ASCII; after that GetGlyph() bakes further characters when
 * they are first asked for. Metrics are stored at atlas size and scaled to the wanted font size
 * when measuring. The default font is loaded lazily from state shared by the static methods.
 */
#include "host/font.h"

#include "host/log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace host {

namespace {
const char* const kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct DefaultFontState {
  std::filesystem::path overridePath;
  std::shared_ptr<Font> font;
  // Kept apart from the pointer so that a failed load is not repeated on every call of Default();
  // SetDefaultPath() clears it.
  bool tried = false;
};
DefaultFontState& DefaultState() {
  static DefaultFontState s;
  return s;
}
}  // namespace

struct Font::Impl {
  stbtt_fontinfo info{};
};

// Defined here, where Impl is a complete type and can be destroyed.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot open '" + path.string() + "'");
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::shared_ptr<Font> font(new Font());
  if (!font->Init(std::move(data))) {
    Log::Error("Font: '" + path.string() + "' is not a usable TrueType font");
    return nullptr;
  }
  return font;
}

// The path set in code comes first, then the environment variable, then the built-in path. An
// empty variable counts as unset.
std::filesystem::path Font::DefaultPath() {
  auto& s = DefaultState();
  if (!s.overridePath.empty()) return s.overridePath;
  if (const char* env = std::getenv("LUMENRUSH_FONT"); env && *env) return env;
  return kDejaVuPath;
}

// Only the cached pointer is dropped. Fonts already handed out live on for as long as someone
// holds them.
void Font::SetDefaultPath(const std::filesystem::path& path) {
  auto& s = DefaultState();
  s.overridePath = path;
  s.font.reset();
  s.tried = false;
}

std::shared_ptr<Font> Font::Default() {
  auto& s = DefaultState();
  if (!s.tried) {
    s.tried = true;
    s.font = Load(DefaultPath());
  }
  return s.font;
}

bool Font::Init(std::vector<unsigned char> data) {
  // stb_truetype keeps a pointer to these bytes instead of copying them, so they must be in their
  // final place before stbtt_InitFont and stay unchanged for the life of the font.
  m_data = std::move(data);
  if (m_data.size() < 12) return false;
  m_impl = std::make_unique<Impl>();
  const int offset = stbtt_GetFontOffsetForIndex(m_data.data(), 0);
  if (offset < 0 || static_cast<std::size_t>(offset) >= m_data.size()) return false;
  if (!stbtt_InitFont(&m_impl->info, m_data.data(), offset)) return false;
  // Converts font units to atlas pixels; every metric stored below is multiplied by it.
  m_scale = stbtt_ScaleForPixelHeight(&m_impl->info, kAtlasPixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &gap);
  m_ascent = static_cast<float>(ascent) * m_scale;
  m_descent = static_cast<float>(descent) * m_scale;
  m_lineGap = static_cast<float>(gap) * m_scale;

  m_atlas = std::make_shared<Texture>();
  m_atlas->width = m_atlas->height = kAtlasSize;
  m_atlas->rgba.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // Colour channels stay white; coverage goes to alpha. Texel (0,0) is solid for plain fills.
  for (std::size_t i = 0; i < m_atlas->rgba.size(); i += 4) m_atlas->rgba[i] = m_atlas->rgba[i + 1] = m_atlas->rgba[i + 2] = 255;
  m_atlas->rgba[3] = 255;
  // Needs the scale and the atlas set up above. It also bakes '?', which GetGlyph() falls back on.
  for (char32_t c = 32; c < 127; ++c) GetGlyph(c);
  return true;
}

// Packs glyphs left to right in rows, with a one-texel gap so that neighbours do not blend when
// sampled. Returns false if the font lacks the character or the atlas has no room for it, and
// GetGlyph() then substitutes '?'.
bool Font::Bake(char32_t codepoint, Glyph& out) {
  stbtt_fontinfo& info = m_impl->info;
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  // Index 0 is the font's missing glyph. The space is let through so that it still gets an
  // advance.
  if (index == 0 && codepoint != U' ') return false;
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
  out.advance = static_cast<float>(advance) * m_scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, m_scale, m_scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return true;  // a blank: advance only
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  // A new row starts below the tallest glyph of the current one. If the tallest is 20 texels high
  // and m_penY is 1, the next row starts at 22.
  if (m_penX + w + 1 > kAtlasSize) {
    m_penX = 1;
    m_penY += m_rowHeight + 1;
    m_rowHeight = 0;
  }
  if (m_penY + h + 1 > kAtlasSize) {
    if (!m_full) Log::Warning("Font: the glyph atlas is full; further characters show as '?'");
    // Only limits the warning to one; later characters are still tried, and a lower glyph may fit.
    m_full = true;
    return false;
  }
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, m_scale, m_scale, index);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t dst = (static_cast<std::size_t>(m_penY + y) * kAtlasSize + static_cast<std::size_t>(m_penX + x)) * 4;
      // Writes only the alpha byte, since the colour channels were set to white at load.
      m_atlas->rgba[dst + 3] = bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }
  const float inv = 1.f / static_cast<float>(kAtlasSize);
  out.uvMin = {static_cast<float>(m_penX) * inv, static_cast<float>(m_penY) * inv};
  out.uvMax = {static_cast<float>(m_penX + w) * inv, static_cast<float>(m_penY + h) * inv};
  // Bitmap boxes in stb_truetype have y pointing down from the baseline, so y0 is usually
  // negative.
  out.offset = {static_cast<float>(x0), static_cast<float>(y0)};
  out.size = {static_cast<float>(w), static_cast<float>(h)};
  m_penX += w + 1;
  m_rowHeight = std::max(m_rowHeight, h);
  // Changes with each glyph drawn, so a user of the texture can tell that its pixels are new.
  ++m_atlas->version;
  return true;
}

// Substitutes are stored under the requested code point too, so each character is baked at most
// once.
const Glyph& Font::GetGlyph(char32_t codepoint) {
  auto it = m_glyphs.find(codepoint);
  if (it != m_glyphs.end()) return it->second;
  Glyph g;
  if (!Bake(codepoint, g)) {
    // Missing from the font or no room: show '?' (itself baked at load).
    if (codepoint != U'?') {
      // This recursion ends after one step because '?' skips this branch. If '?' itself cannot be
      // baked, its entry holds whatever Bake() left in g.
      const Glyph fallback = GetGlyph(U'?');
      return m_glyphs.emplace(codepoint, fallback).first->second;
    }
  }
  return m_glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (!m_impl) return 0.f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(left), static_cast<int>(right))) *
         m_scale;
}

// Kerning applies between neighbours only, so n characters add n - 1 pairs. The sum is in atlas
// pixels and is scaled once at the end.
float Font::MeasureLine(std::u32string_view text, float fontSize) {
  float width = 0.f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += GetGlyph(text[i]).advance;
    if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1]);
  }
  return width * Scale(fontSize);
}

// Returns the code point and its length in bytes, or {0, 0} for a malformed sequence. Test the
// length, not the code point, since a zero byte is valid and gives {0, 1}. The index must lie
// inside the text. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, with length 3.
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + len > text.size()) return {0, 0};
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects values written with more bytes than needed, such as C0 80 for zero, as well as
  // surrogates and values beyond the Unicode range.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, len};
}

// The lead byte carries the highest bits and each following byte six more: 0xE9 becomes C3 A9.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // Each byte yields at most one code point, so this is always enough.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto [cp, len] = DecodeUtf8At(s, i);
    out.push_back(len ? cp : 0xFFFD);
    // After a malformed sequence only one byte is skipped, so decoding picks up again at the next
    // valid character.
    i += len ? len : 1;
  }
  return out;
}

}  // namespace host
