// Text drawn as a flat mesh in the 3D world (multi-line, one colour, an optional outline).
#pragma once

#include "host/draw_list.h"
#include "host/game_object.h"

#include <string>
#include <vector>

namespace host {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh final : public Component {
 public:
  std::string text;  // UTF-8; '\n' starts a new line; uses the shared default font (host/font.h)
  Color color{1.f};
  int fontSize = 48;           // pixel height of a line at characterSize 1
  float characterSize = 0.1f;  // world units per font pixel is characterSize / 10
  float lineSpacing = 1.f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  // An outline `outlineWidth` font pixels wide behind every glyph in `outlineColor`, drawn in
  // the text's own mesh as the screen text draws its own (Text::SetOutline); its alpha is
  // multiplied by the text's, so fading the text fades the outline with it. Width 0 (the
  // default) draws none.
  Color outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;
};

// One quad of a 3D text's mesh, in the text's local space (world units, y up). The atlas's
// uvMin is at the glyph's top left.
struct TextMeshQuad {
  Vector2 min{0.f}, max{0.f};
  Vector2 uvMin{0.f}, uvMax{0.f};
  bool outline = false;  // drawn in the outline colour, else in the text's
};

// The quads `text` is drawn with, in drawing order: the whole outline first, then the glyphs.
// Replaces what `out` held.
void BuildTextMeshQuads(const TextMesh& text, Font& font, std::vector<TextMeshQuad>& out);

}  // namespace host
