// Screen UI text: a font size, colour, alignment inside the rectangle, word wrapping, and
// inline icons from a sprite sheet written as <sprite=N> or <sprite index=N> (add tint=1 to
// colour the icon with the text colour). Any other '<...>' is shown as written.
#pragma once

#include "host/font.h"
#include "host/graphic.h"

#include <cmath>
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

// The outline both kinds of text draw (the screen's Text and the world's TextMesh): eight
// copies of each glyph's box, not an icon's nor a blank's, pushed out by `width` to the four
// sides and the four diagonals. Callers draw all of it before any glyph, so that no outline
// covers a neighbouring glyph. There is none when the width is not above 0 or the colour is
// fully transparent.
inline bool DrawsOutline(const Color& color, float width) { return width > 0.f && std::isfinite(width) && color.a > 0.f; }
// `emit(item, boxes)` is called once per outlined glyph with its eight boxes.
inline constexpr int kOutlineCopies = 8;
template <class Emit>
void ForEachOutlinedGlyph(const TextLayout& layout, float width, Emit&& emit) {
  const float d = width, k = width * 0.7071f;
  const Vector2 offsets[kOutlineCopies] = {{d, 0.f}, {-d, 0.f}, {0.f, d}, {0.f, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
  Rect boxes[kOutlineCopies];
  for (const TextItem& item : layout.items) {
    if (item.spriteIndex >= 0 || !(item.box.size.x > 0.f)) continue;
    for (int i = 0; i < kOutlineCopies; ++i) boxes[i] = Rect{item.box.min + offsets[i], item.box.size};
    emit(item, boxes);
  }
}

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

  // Best fit: when the text does not fit its rectangle at FontSize(), it is laid out at the
  // largest smaller size that fits (never below kMinBestFitSize); it never grows.
  bool BestFit() const { return m_bestFit; }
  void SetBestFit(bool on) { m_bestFit = on; m_dirty = true; }
  static constexpr float kMinBestFitSize = 1.f;
  // The size the current layout uses: FontSize(), or smaller under best fit.
  float LaidOutFontSize() { Layout(); return m_laidOutSize; }

  // An outline of `width` local units drawn behind every glyph (not behind icons) in `color`;
  // its alpha is multiplied by the text's own, so fading the text fades the outline with it.
  // Width 0 (the default) draws none.
  void SetOutline(Color color, float width) { m_outlineColor = color; m_outlineWidth = width; m_dirty = true; }
  Color OutlineColor() const { return m_outlineColor; }
  float OutlineWidth() const { return m_outlineWidth; }

  // The box the drawn glyphs and icons cover, in local space (outline included); empty when
  // nothing is drawn.
  Rect InkBounds();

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
  // The outline's width when one is drawn, else 0.
  float OutlinePad() const { return m_outlineWidth > 0.f && std::isfinite(m_outlineWidth) ? m_outlineWidth : 0.f; }
  bool m_dirty = true;
  bool m_warnedSprite = false;
  bool m_bestFit = false;
  float m_laidOutSize = 0.f;
  Color m_outlineColor{0.f, 0.f, 0.f, 1.f};
  float m_outlineWidth = 0.f;
};

}  // namespace host
