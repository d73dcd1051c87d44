// What the start scene shows while it holds (a second or more): the game's name, centred on
// the screen over the clear colour.
#pragma once

#include "host/text.h"

namespace Halvorn {

inline constexpr const char* kGameName = "Lumen Rush";
inline constexpr const char* kStartCanvasName = "StartCanvas";

// Builds the start scene's canvas with the title; returns the title's text.
host::Text* BuildStartScreen();

}  // namespace Halvorn
