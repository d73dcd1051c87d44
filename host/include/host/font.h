// A TrueType font and its glyph atlas, shared by screen text and 3D text.
//
// Glyphs are rasterised once at the atlas size (kAtlasPixelHeight) into one RGBA texture
// (white, coverage in alpha) and scaled to the size asked for when drawn. The printable
// ASCII range is baked at load; other characters are added on first use. When the atlas
// is full, or the font has no glyph for a character, the font's '?' glyph stands in.
#pragma once

#include "host/draw_list.h"
#include "host/math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace host {

struct Glyph {
  Vector2 uvMin{0.f};
  Vector2 uvMax{0.f};
  // Top-left of the glyph's box relative to the pen on the baseline, y down, in atlas pixels.
  Vector2 offset{0.f};
  Vector2 size{0.f};     // box size in atlas pixels (0 for blanks)
  float advance = 0.f;   // pen advance in atlas pixels
};

class Font {
 public:
  static constexpr float kAtlasPixelHeight = 48.f;
  static constexpr int kAtlasSize = 1024;

  // The font at path, or null (logged) when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path);

  // The game's font: the path set by SetDefaultPath, else $LUMENRUSH_FONT, else DejaVu Sans
  // from fonts-dejavu-core. Loaded once; null (logged once) when none can be read.
  static std::shared_ptr<Font> Default();
  static void SetDefaultPath(const std::filesystem::path& path);  // takes effect on the next Default()
  static std::filesystem::path DefaultPath();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const Glyph& GetGlyph(char32_t codepoint);
  // Extra advance between two characters, in atlas pixels.
  float Kerning(char32_t left, char32_t right) const;

  // Vertical metrics in atlas pixels; multiply by Scale(fontSize) for a given size.
  float Ascent() const { return m_ascent; }
  float Descent() const { return m_descent; }  // negative (below the baseline)
  float LineHeight() const { return m_ascent - m_descent + m_lineGap; }
  static float Scale(float fontSize) { return fontSize / kAtlasPixelHeight; }

  // Width of one line of text at a font size (no tags, no line breaks).
  float MeasureLine(std::u32string_view text, float fontSize);

  const std::shared_ptr<Texture>& Atlas() const { return m_atlas; }

 private:
  Font() = default;
  bool Init(std::vector<unsigned char> data);
  bool Bake(char32_t codepoint, Glyph& out);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::vector<unsigned char> m_data;
  std::unordered_map<char32_t, Glyph> m_glyphs;
  std::shared_ptr<Texture> m_atlas;
  float m_scale = 1.f;  // font units -> atlas pixels
  float m_ascent = 0.f, m_descent = 0.f, m_lineGap = 0.f;
  int m_penX = 1, m_penY = 1, m_rowHeight = 0;
  bool m_full = false;
};

// UTF-8 to code points; malformed sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The code point that starts at byte i of the text (i < size) and its length in bytes; length
// 0 where no well-formed sequence starts there (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view text, std::size_t i);
// Appends the code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(char32_t codepoint, std::string& out);

}  // namespace host
