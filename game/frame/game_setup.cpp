#include "game/frame/game_setup.h"

#include "host/scene.h"

namespace Halvorn {

void RegisterGame() {
  host::SceneManager::Register(kStartScene, [] {});
  host::SceneManager::Register(kGameScene, [] {});
}

}  // namespace Halvorn
