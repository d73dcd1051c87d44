// Text drawn as a flat mesh in the 3D world (multi-line, one colour).
#pragma once

#include "host/draw_list.h"
#include "host/game_object.h"

#include <string>

namespace host {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh final : public Component {
 public:
  std::string text;  // UTF-8; '\n' starts a new line; uses the shared default font (host/font.h)
  Color color{1.f};
  int fontSize = 48;           // pixel height of a line at characterSize 1
  float characterSize = 0.1f;  // world units per font pixel is characterSize / 10
  float lineSpacing = 1.f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace host
