/*
 * Registers the road templates, then the start and game scenes, each with an empty callback.
 */
#include "game/frame/game_setup.h"

#include "game/content/road_templates.h"
#include "host/scene.h"

namespace Halvorn {

void RegisterGame() {
  RegisterRoadTemplates();
  host::SceneManager::Register(kStartScene, [] {});
  host::SceneManager::Register(kGameScene, [] {});
}

}  // namespace Halvorn
