// Registers the game's scenes and prefabs with the host. Called once by the executable
// (and by tests that play the real game).
#pragma once

#include "game/frame/intro.h"  // the scene names

namespace Halvorn {

void RegisterGame();

// The scene builders, also for tests that build a scene without loading it.
void BuildStartScene();
void BuildGameScene();

}  // namespace Halvorn
