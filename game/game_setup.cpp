#include "game/game_setup.h"

#include "game/content/art_warmup.h"
#include "game/content/collector_templates.h"
#include "game/content/game_cameras.h"
#include "game/content/game_effects.h"
#include "game/content/game_scenery.h"
#include "game/content/game_ui.h"
#include "game/content/gameplay_templates.h"
#include "game/content/level_end_templates.h"
#include "game/content/player_template.h"
#include "game/content/projectile_templates.h"
#include "game/content/road_templates.h"
#include "game/content/shop_screen.h"
#include "game/content/start_screen.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/intro.h"
#include "host/game_object.h"
#include "host/scene.h"

namespace Halvorn {

void BuildStartScene() {
  host::GameObject::Create("Intro")->AddComponent<Intro>();
  host::GameObject::Create("ArtWarmUp")->AddComponent<ArtWarmUp>();
  BuildStartScreen();
}

// Every manager of the game scene is built here, in one construction scope, so that all of
// them exist before any of them starts (GameManager's first level load needs the cameras).
void BuildGameScene() {
  host::GameObject::Create("GameManager")->AddComponent<GameManager>();
  BuildGameScenery();
  BuildGameCameras();
  BuildGameEffects();
  BuildShop(*BuildGameUi());
}

void RegisterGame() {
  InstallConfigTunables();
  RegisterRoadTemplates();
  RegisterProjectileTemplates();
  RegisterPlayerTemplate();
  RegisterGameplayTemplates();
  RegisterLevelEndTemplates();
  RegisterCollectorTemplates();
  host::SceneManager::Register(kStartScene, BuildStartScene);
  host::SceneManager::Register(kGameScene, BuildGameScene);
}

}  // namespace Halvorn
