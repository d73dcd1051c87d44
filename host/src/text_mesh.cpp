#include "host/text_mesh.h"

#include "host/font.h"
#include "host/text.h"

#include <algorithm>
#include <cmath>

namespace host {

void BuildTextMeshQuads(const TextMesh& t, Font& font, std::vector<TextMeshQuad>& out) {
  out.clear();
  // The screen text's layout (no wrapping, no tags) around the object's origin. Its units are
  // pixels at the font size; a world unit is characterSize / 10 of them. The anchors are listed
  // in the same order as the screen text's alignments.
  const float unit = (std::isfinite(t.characterSize) ? t.characterSize : 0.1f) * 0.1f;
  const TextLayout layout = LayoutText(font, t.text, static_cast<float>(std::clamp(t.fontSize, 1, 1000)), Rect{},
                                       static_cast<TextAlignment>(t.anchor), false, false,
                                       std::isfinite(t.lineSpacing) ? t.lineSpacing : 1.f);
  auto add = [&](const Rect& box, const Glyph& g, bool outline) {
    if (!(box.size.x > 0.f) || !(box.size.y > 0.f)) return;
    out.push_back(TextMeshQuad{box.min * unit, box.Max() * unit, g.uvMin, g.uvMax, outline});
  };
  if (DrawsOutline(t.outlineColor, t.outlineWidth)) {
    ForEachOutlinedGlyph(layout, t.outlineWidth, [&](const TextItem& item, const Rect (&boxes)[kOutlineCopies]) {
      const Glyph& g = font.GetGlyph(item.character);
      for (const Rect& box : boxes) add(box, g, true);
    });
  }
  for (const TextItem& item : layout.items) add(item.box, font.GetGlyph(item.character), false);
}

}  // namespace host
