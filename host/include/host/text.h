// Screen UI text: a font size, colour, alignment inside the rectangle, word wrapping, and
// inline icons from a sprite sheet written as <sprite=N> or <sprite index=N> (add tint=1 to
// colour the icon with the text colour). Any other '<...>' is shown as written.
#pragma once

#include "host/font.h"
#include "host/graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

// One laid-out character or icon, in the text's local space (y up).
struct TextItem {
  Rect box;                   // the glyph's or icon's drawn box (empty for blanks)
  float penX = 0.f;           // left edge of its advance
  float advance = 0.f;
  int line = 0;
  char32_t character = 0;     // 0 for an icon
  int spriteIndex = -1;       // >= 0 for an icon
  bool tint = false;
};

struct TextLayout {
  std::vector<TextItem> items;
  std::vector<float> lineWidths;
  std::vector<float> baselines;  // y of each line's baseline
  float lineHeight = 0.f;
};

// A piece of parsed text: a character, or an icon when spriteIndex >= 0.
struct TextRun {
  char32_t character = 0;
  int spriteIndex = -1;
  bool tint = false;
};
std::vector<TextRun> ParseRichText(std::string_view text, bool richText = true);

// Lays out text in a rectangle (local space). Wrapping breaks at spaces, and inside words
// that are longer than the width.
TextLayout LayoutText(Font& font, std::string_view text, float fontSize, const Rect& rect, TextAlignment alignment,
                      bool wrap, bool richText = true, float lineSpacing = 1.f);

class Text : public Graphic {
 public:
  Text();
  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); m_dirty = true; m_warnedSprite = false; }
  float FontSize() const { return m_fontSize; }
  void SetFontSize(float size) { m_fontSize = size; m_dirty = true; }
  TextAlignment Alignment() const { return m_alignment; }
  void SetAlignment(TextAlignment a) { m_alignment = a; m_dirty = true; }
  bool Wrapping() const { return m_wrap; }
  void SetWrapping(bool on) { m_wrap = on; m_dirty = true; }
  bool RichText() const { return m_richText; }
  void SetRichText(bool on) { m_richText = on; m_dirty = true; }
  float LineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float s) { m_lineSpacing = s; m_dirty = true; }
  const std::shared_ptr<SpriteSheet>& Sprites() const { return m_sprites; }
  void SetSprites(std::shared_ptr<SpriteSheet> sheet) { m_sprites = std::move(sheet); }
  const std::shared_ptr<Font>& GetFont() const { return m_font; }
  void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); m_dirty = true; }

  // The layout for the current rectangle (recomputed when something changed).
  const TextLayout& Layout();
  // Width and height the text needs at its font size without wrapping.
  Vector2 PreferredSize();

  void Populate(UiDrawContext& ctx) override;

 private:
  std::string m_text;
  float m_fontSize = 36.f;
  TextAlignment m_alignment = TextAlignment::TopLeft;
  bool m_wrap = true;
  bool m_richText = true;
  float m_lineSpacing = 1.f;
  std::shared_ptr<SpriteSheet> m_sprites;
  std::shared_ptr<Font> m_font;
  TextLayout m_layout;
  Rect m_layoutRect;
  bool m_dirty = true;
  bool m_warnedSprite = false;
};

}  // namespace host
