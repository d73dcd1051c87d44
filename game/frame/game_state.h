// The game's states, shared by the whole game.
#pragma once

#include <cstdint>

namespace Halvorn {

enum class GameState : std::int32_t {
  MainMenu = 0,     // between levels; the level is loaded and waits for the start tap
  Loading = 1,      // transient; held for one frame by the restart routine
  Playing = 2,      // the level runs
  LevelPassed = 3,  // the level has ended; the level-passed panel waits for its button
  GameOver = 4,     // entered only through GameManager::GameOver
};

const char* GameStateName(GameState state);

}  // namespace Halvorn
