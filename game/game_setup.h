// Registers the game's scenes and prefabs with the host. Called once by the executable
// (and by tests that play the real game).
#pragma once

namespace Halvorn {

// The scene the executable starts in.
inline constexpr const char* kStartScene = "Intro";
inline constexpr const char* kGameScene = "Game";

void RegisterGame();

// The scene builders, also for tests that build a scene without loading it.
void BuildStartScene();
void BuildGameScene();

}  // namespace Halvorn
