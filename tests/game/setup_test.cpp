/*
 * Checks that registering the game makes both its start and game scenes known to the scene
 * manager.
 */
#include "game/game_setup.h"
#include "host/scene.h"
#include "support/host_fixture.h"
using testing_support::HostTest;
TEST_F(HostTest, GameRegistersItsScenes) {
  Halvorn::RegisterGame();
  EXPECT_TRUE(host::SceneManager::Exists(Halvorn::kStartScene));
  EXPECT_TRUE(host::SceneManager::Exists(Halvorn::kGameScene));
}
