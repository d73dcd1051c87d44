/*
 * Maps each game state to a fixed name; a value outside the enum leaves the switch and gives
 * "Unknown".
 */
#include "game/frame/game_state.h"

namespace Halvorn {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::Loading: return "Loading";
    case GameState::Playing: return "Playing";
    case GameState::LevelPassed: return "LevelPassed";
    case GameState::GameOver: return "GameOver";
  }
  return "Unknown";
}

}  // namespace Halvorn
