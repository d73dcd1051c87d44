// Style assets authored as content: colours of the player, the levels and the UI progress bar.
#pragma once

#include "host/math.h"

#include <string>
#include <vector>

namespace Halvorn {

using Color = host::Vector4;  // r, g, b, a in 0..1

struct GameplayStyles {
  Color PlayerColor{1.f};
  std::vector<Color> LevelColors;
  std::string LevelSetForEditor;
  int LevelCountForEditor = 10;
};

struct UIStyles {
  Color UIProgressFillColor{1.f};
  Color UIProgressUnFillColor{1.f};
};

}  // namespace Halvorn
