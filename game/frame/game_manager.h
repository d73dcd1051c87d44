// The game-state machine of the game scene.
//
// One input, ProgressGame, moves the state on. Every assignment of the state - also one that
// repeats the current state - runs that state's entry action (analytics report, camera blend)
// and is announced through GameStateChanged. The manager also asks GeneralManager for the
// stored level when the scene starts, points the gameplay cameras at the player after every
// level load and blends to the end camera once per level at the finish distance.
#pragma once

#include "game/frame/game_state.h"
#include "game/frame/styles.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/routine.h"

#include <memory>

namespace Halvorn {

class ShopItem;

class GameManager final : public host::Component {
 public:
  // Camera names the state machine switches to.
  static constexpr const char* kMainCamera = "Main";
  static constexpr const char* kPlayingCamera = "Playing";
  static constexpr const char* kEndCamera = "End";

  // The scene's game manager, or null.
  static GameManager* Instance();

  // Every state assignment, with the state just set.
  host::Event<Halvorn::GameState> GameStateChanged;

  Halvorn::GameState GameState() const { return m_GameState; }

  // One step of the state machine.
  void ProgressGame();
  // Reloads the current level and returns to MainMenu.
  void Restart();
  // From Playing only: GameOver.
  void GameOver();
  // Loading for one frame, then Playing, on the level as it stands.
  host::Routine RestartCoroutine();

  // The shop item handed out last by the gift box or random unlock; the shop reads and writes it.
  const std::shared_ptr<ShopItem>& LastReceivedGift() const { return m_LastReceivedGift; }
  void SetLastReceivedGift(std::shared_ptr<ShopItem> item) { m_LastReceivedGift = std::move(item); }

  // The game's style asset; content.
  Halvorn::GameplayStyles GameplayStyles;

  bool FinishLinePassed() const { return m_FinishLinePassed; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetGameState(Halvorn::GameState state);
  void OnLevelLoaded();

  Halvorn::GameState m_GameState = Halvorn::GameState::MainMenu;
  bool m_FinishLinePassed = false;
  std::shared_ptr<ShopItem> m_LastReceivedGift;
  host::Subscription m_LevelLoadedSubscription;
};

}  // namespace Halvorn
