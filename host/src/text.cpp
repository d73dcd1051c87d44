/*
 * Turns a string into placed glyphs and inline icons, and draws them. ParseRichText splits the
 * string into runs, one per character or sprite tag; LayoutText gives each run an advance, breaks
 * the runs into lines and sets boxes for the chosen alignment. Text keeps the resulting layout
 * until it is marked dirty or its rectangle changes, and shrinks the font size in best-fit mode.
 * Populate and InkBounds both read that kept layout, so what is measured is what is drawn, while
 * PreferredSize makes a separate layout without wrapping.
 */
#include "host/text.h"

#include "host/log.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace host {

namespace {

// The gap before an inline icon, as a share of the font size.
constexpr float kIconGap = 0.12f;

// Reads a small non-negative integer; none for anything else.
std::optional<int> ParseIndex(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  // Six digits at most keep n at or below 999999, so the sum below cannot overflow an int.
  if (v.empty() || v.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "<sprite=N>", "<sprite index=N>", "<sprite index=N tint=1>" (body without the brackets).
std::optional<TextRun> ParseSpriteTag(std::string_view body) {
  constexpr std::string_view kName = "sprite";
  if (body.substr(0, kName.size()) != kName) return std::nullopt;
  std::string_view rest = body.substr(kName.size());
  TextRun run;
  bool haveIndex = false;
  if (!rest.empty() && rest.front() == '=') {
    // <sprite=N ...>
    std::size_t end = rest.find(' ');
    // The search for the space counts from the '=', so the value is end - 1 long: in "=12 tint=1"
    // the space is at 3 and two characters are taken.
    auto idx = ParseIndex(rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    if (!idx) return std::nullopt;
    run.spriteIndex = *idx;
    haveIndex = true;
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  } else if (rest.empty() || rest.front() != ' ') {
    // A longer word that merely begins with the name, such as "sprites", is not this tag.
    return std::nullopt;
  }
  // Attributes: name=value separated by spaces.
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t end = rest.find(' ');
    std::string_view attr = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    const std::size_t eq = attr.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = attr.substr(0, eq), value = attr.substr(eq + 1);
    auto num = ParseIndex(value);
    if (name == "index") {
      if (!num) return std::nullopt;
      run.spriteIndex = *num;
      haveIndex = true;
    } else if (name == "tint") {
      if (!num) return std::nullopt;
      run.tint = *num != 0;
    } else {
      // One unknown attribute rejects the whole tag, and the caller then shows it as ordinary
      // text.
      return std::nullopt;
    }
  }
  if (!haveIndex) return std::nullopt;
  return run;
}

}  // namespace

// Text is gathered from plainFrom and decoded only when a valid tag or the end is reached. A '<'
// that opens no valid tag stays in the text and the scan goes on with the next character, so in "a
// < b <sprite=3>" the first '<' is shown and the tag after it is still found. With richText off
// the loop is skipped and the whole string is plain.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
  std::vector<TextRun> runs;
  std::size_t i = 0;
  std::string_view plainStart = text;
  auto flushPlain = [&](std::string_view plain) {
    for (char32_t c : DecodeUtf8(plain)) runs.push_back(TextRun{c, -1, false});
  };
  std::size_t plainFrom = 0;
  while (richText && i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        if (auto tag = ParseSpriteTag(text.substr(i + 1, close - i - 1))) {
          flushPlain(text.substr(plainFrom, i - plainFrom));
          runs.push_back(*tag);
          i = close + 1;
          plainFrom = i;
          continue;
        }
      }
    }
    ++i;
  }
  (void)plainStart;
  flushPlain(text.substr(std::min(plainFrom, text.size())));
  return runs;
}

TextLayout LayoutText(Font& font, std::string_view text, float fontSize, const Rect& rect, TextAlignment alignment,
                      bool wrap, bool richText, float lineSpacing) {
  TextLayout out;
  // The negated test also catches NaN. The result then has no lines at all, unlike empty text,
  // which has one line of width 0; PreferredSize checks for this.
  if (!(fontSize > 0.f) || !std::isfinite(fontSize)) return out;
  if (!std::isfinite(lineSpacing)) lineSpacing = 1.f;
  const float scale = Font::Scale(fontSize);
  const std::vector<TextRun> runs = ParseRichText(text, richText);

  // Advances (with kerning to the next character).
  struct Piece {
    TextRun run;
    float advance;
  };
  std::vector<Piece> pieces;
  pieces.reserve(runs.size());
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const TextRun& r = runs[k];
    // A carriage return (text written with "\r\n" line ends) is not a character to show.
    if (r.spriteIndex < 0 && r.character == U'\r') continue;
    float adv;
    if (r.spriteIndex >= 0) {
      // Square icons of the line's height (the sheet's aspect is applied when drawn), with a
      // small gap before them so an icon never touches the text it follows.
      adv = fontSize * (1.f + kIconGap);
    } else {
      adv = font.GetGlyph(r.character).advance * scale;
      // Kerning goes into the advance of the left character of a pair, so the loops below only
      // need to add advances. An icon takes part in no pair.
      if (k + 1 < runs.size() && runs[k + 1].spriteIndex < 0) adv += font.Kerning(r.character, runs[k + 1].character) * scale;
    }
    pieces.push_back({r, adv});
  }

  // Break into lines: indices into pieces, trailing spaces excluded from the width.
  const float maxWidth = rect.size.x;
  const bool wrapping = wrap && maxWidth > 0.f;
  // There is at least one line from the start, so lines.back() is valid throughout.
  std::vector<std::vector<std::size_t>> lines(1);
  std::vector<float> widths(1, 0.f);
  auto isSpace = [&](std::size_t k) { return pieces[k].run.spriteIndex < 0 && pieces[k].run.character == U' '; };
  auto isBreak = [&](std::size_t k) { return pieces[k].run.spriteIndex < 0 && pieces[k].run.character == U'\n'; };
  auto newLine = [&] {
    lines.emplace_back();
    widths.push_back(0.f);
  };
  // Spaces wait here until a word follows on the same line; those before a wrap, a line break or
  // the end are dropped and add no width. With letters 10 wide, a space of 5 and room for 40, "ab
  // cd" would need 45, so it becomes two lines of 20.
  float pendingSpace = 0.f;
  std::vector<std::size_t> pendingSpaces;
  std::size_t k = 0;
  while (k < pieces.size()) {
    if (isBreak(k)) {
      newLine();
      pendingSpace = 0.f;
      pendingSpaces.clear();
      ++k;
      continue;
    }
    if (isSpace(k)) {
      pendingSpaces.push_back(k);
      pendingSpace += pieces[k].advance;
      ++k;
      continue;
    }
    // A word: up to the next space or line break.
    std::size_t end = k;
    float wordWidth = 0.f;
    while (end < pieces.size() && !isSpace(end) && !isBreak(end)) wordWidth += pieces[end++].advance;
    // An empty line takes the word whatever its width; otherwise a long first word would leave a
    // blank line above it.
    if (wrapping && !lines.back().empty() && widths.back() + pendingSpace + wordWidth > maxWidth) {
      newLine();
      pendingSpace = 0.f;
      pendingSpaces.clear();
    }
    for (std::size_t s : pendingSpaces) lines.back().push_back(s);
    widths.back() += pendingSpace;
    pendingSpace = 0.f;
    pendingSpaces.clear();
    for (std::size_t c = k; c < end; ++c) {
      // A word longer than the line breaks where it runs out of room.
      if (wrapping && !lines.back().empty() && widths.back() + pieces[c].advance > maxWidth) newLine();
      lines.back().push_back(c);
      widths.back() += pieces[c].advance;
    }
    // Piece k is neither a space nor a break here, so end lies past k and the loop moves on.
    k = end;
  }
  // Spaces at the start of a wrapped line were dropped above; leading spaces of the text stay.

  const float lineHeight = font.LineHeight() * scale * lineSpacing;
  const float boxHeight = (font.Ascent() - font.Descent()) * scale;
  // Line spacing counts only between lines; the last one adds just its ascent-to-descent box, so a
  // single line is aligned the same at any spacing.
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + boxHeight;
  // The alignments are numbered row by row, three to a row: 5 gives column 2, the right, and row
  // 1, the middle.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  float top;
  if (row == 0)
    top = rect.Max().y;
  else if (row == 1)
    top = rect.Center().y + blockHeight * 0.5f;
  else
    top = rect.min.y + blockHeight;

  out.lineHeight = lineHeight;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    // Y grows upwards, so each further line has a lower baseline.
    const float baseline = top - font.Ascent() * scale - static_cast<float>(li) * lineHeight;
    const float width = widths[li];
    float x = column == 0 ? rect.min.x : (column == 1 ? rect.Center().x - width * 0.5f : rect.Max().x - width);
    out.lineWidths.push_back(width);
    out.baselines.push_back(baseline);
    for (std::size_t idx : lines[li]) {
      const Piece& p = pieces[idx];
      TextItem item;
      item.penX = x;
      item.advance = p.advance;
      item.line = static_cast<int>(li);
      item.character = p.run.spriteIndex >= 0 ? 0 : p.run.character;
      item.spriteIndex = p.run.spriteIndex;
      item.tint = p.run.tint;
      if (p.run.spriteIndex >= 0) {
        // The box skips the gap that the advance includes: at font size 20 the advance is 22.4 and
        // the 20 by 20 box starts 2.4 after the pen.
        item.box = Rect{{x + fontSize * kIconGap, baseline + font.Descent() * scale}, {fontSize, fontSize}};
      } else {
        const Glyph& g = font.GetGlyph(p.run.character);
        // A glyph without width, such as a space, keeps an empty box but is still listed and moves
        // the pen.
        if (g.size.x > 0.f) {
          const float left = x + g.offset.x * scale;
          const float glyphTop = baseline - g.offset.y * scale;
          item.box = Rect{{left, glyphTop - g.size.y * scale}, g.size * scale};
        }
      }
      out.items.push_back(item);
      x += p.advance;
    }
  }
  return out;
}

namespace {

// The union of the drawn boxes of a layout, grown by `pad` on every side; empty without any.
std::optional<Rect> ItemBounds(const TextLayout& layout, float pad = 0.f) {
  std::optional<Rect> out;
  for (const TextItem& item : layout.items) {
    if (!(item.box.size.x > 0.f) || !(item.box.size.y > 0.f)) continue;
    Vector2 lo = item.box.min - Vector2(pad), hi = item.box.Max() + Vector2(pad);
    if (out) {
      // The box kept so far already includes the padding, so it is not padded again.
      lo = glm::min(lo, out->min);
      hi = glm::max(hi, out->Max());
    }
    out = Rect{lo, hi - lo};
  }
  return out;
}

bool Inside(const Rect& inner, const Rect& outer) {
  // The slack absorbs float rounding, so that text which fits exactly does not trigger another
  // best-fit step.
  constexpr float kSlack = 0.01f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

}  // namespace

Text::Text() { m_font = Font::Default(); }

// Returns the stored layout, so the reference shows new contents after a later call that lays out
// again.
const TextLayout& Text::Layout() {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  const Rect rect = rt ? rt->GetRect() : Rect{};
  if (m_dirty || rect.min != m_layoutRect.min || rect.size != m_layoutRect.size) {
    // An outline stays inside the rectangle: the glyphs are placed in it inset by the width.
    const float edge = OutlinePad();
    Rect inner = rect;
    // A rectangle too small for the outline on both sides keeps its full size, as the inset would
    // make it zero or negative.
    if (edge > 0.f && rect.size.x > 2.f * edge && rect.size.y > 2.f * edge)
      inner = Rect{rect.min + Vector2(edge), rect.size - Vector2(2.f * edge)};
    m_laidOutSize = m_fontSize;
    m_layout = m_font ? LayoutText(*m_font, m_text, m_fontSize, inner, m_alignment, m_wrap, m_richText, m_lineSpacing)
                      : TextLayout{};
    // Best fit: shrink by the overflow ratio until the drawn boxes sit inside. Layout is
    // linear in the size, so one step nearly always does.
    if (m_bestFit && m_font && inner.size.x > 0.f && inner.size.y > 0.f && std::isfinite(m_fontSize)) {
      // Wrapped lines can break differently at a smaller size, so the fit is measured again after
      // each step, eight times at most and never below the minimum size.
      for (int step = 0; step < 8 && m_laidOutSize > kMinBestFitSize; ++step) {
        const std::optional<Rect> ink = ItemBounds(m_layout);
        if (!ink || Inside(*ink, inner)) break;
        const float fx = inner.size.x / std::max(ink->size.x, 1e-3f);
        const float fy = inner.size.y / std::max(ink->size.y, 1e-3f);
        // Ink 200 wide in a box of 100 gives 0.5 * 0.98 = 0.49, so size 40 becomes 19.6. The cap
        // at 1 means that ink which is small enough but sticks out on one side still shrinks by
        // 2%.
        float factor = std::min({fx, fy, 1.f}) * 0.98f;
        if (!(factor > 0.f) || !std::isfinite(factor)) factor = 0.5f;
        m_laidOutSize = std::max(kMinBestFitSize, m_laidOutSize * factor);
        m_layout = LayoutText(*m_font, m_text, m_laidOutSize, inner, m_alignment, m_wrap, m_richText, m_lineSpacing);
      }
    }
    // The full rectangle is stored, not the inset one, because the check above compares against
    // the full one.
    m_layoutRect = rect;
    m_dirty = false;
  }
  return m_layout;
}

Rect Text::InkBounds() {
  if (!m_font) return Rect{};
  return ItemBounds(Layout(), OutlinePad()).value_or(Rect{});
}

Vector2 Text::PreferredSize() {
  if (!m_font) return Vector2(0.f);
  // Measured at the set font size without wrapping, so neither best fit nor the current rectangle
  // affects the answer.
  const TextLayout l = LayoutText(*m_font, m_text, m_fontSize, Rect{}, TextAlignment::TopLeft, false, m_richText, m_lineSpacing);
  float w = 0.f;
  for (float lw : l.lineWidths) w = std::max(w, lw);
  const float scale = Font::Scale(m_fontSize);
  const float h = l.lineWidths.empty() ? 0.f
                                       : static_cast<float>(l.lineWidths.size() - 1) * l.lineHeight +
                                             (m_font->Ascent() - m_font->Descent()) * scale;
  return {w, h};
}

void Text::Populate(UiDrawContext& ctx) {
  if (!m_font) return;
  const TextLayout& layout = Layout();
  const Color color = DrawColor();
  // Outlines of all glyphs are added before any face, so a glyph's outline does not cover its
  // neighbour's face.
  if (DrawsOutline(m_outlineColor, m_outlineWidth)) {
    // The outline's alpha is multiplied by the text's, so both fade together.
    const Color edge(m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a * color.a);
    ForEachOutlinedGlyph(layout, m_outlineWidth, [&](const TextItem& item, const Rect (&boxes)[kOutlineCopies]) {
      const Glyph& g = m_font->GetGlyph(item.character);
      for (const Rect& box : boxes) ctx.AddLocalRect(box, edge, m_font->Atlas(), g.uvMin, g.uvMax);
    });
  }
  for (const TextItem& item : layout.items) {
    if (item.spriteIndex >= 0) {
      if (!m_sprites || static_cast<std::size_t>(item.spriteIndex) >= m_sprites->sprites.size()) {
        // The flag keeps a missing sprite from being logged on every draw.
        if (!m_warnedSprite) Log::WarningF("Text: no sprite {} for {}", item.spriteIndex, Log::Quote(m_text));
        m_warnedSprite = true;
        continue;
      }
      const Sprite& s = m_sprites->sprites[static_cast<std::size_t>(item.spriteIndex)];
      // An untinted icon keeps its own colours but still takes the text's alpha.
      const Color c = item.tint ? color : Color(1.f, 1.f, 1.f, color.a);
      // Fit the sprite's aspect into the square cell, centred.
      Rect box = item.box;
      const float aspect = s.Aspect();
      if (aspect > 1.f) {
        const float h = box.size.y / aspect;
        // An aspect of 2 in a 20 by 20 cell gives a height of 10, moved up by 5 to sit in the
        // middle.
        box = Rect{{box.min.x, box.min.y + (box.size.y - h) * 0.5f}, {box.size.x, h}};
      } else if (aspect < 1.f) {
        const float w = box.size.x * aspect;
        box = Rect{{box.min.x + (box.size.x - w) * 0.5f, box.min.y}, {w, box.size.y}};
      }
      ctx.AddLocalRect(box, c, s.texture, s.UvMin(), s.UvMax());
      continue;
    }
    if (item.box.size.x <= 0.f) continue;
    const Glyph& g = m_font->GetGlyph(item.character);
    ctx.AddLocalRect(item.box, color, m_font->Atlas(), g.uvMin, g.uvMax);
  }
}

}  // namespace host
