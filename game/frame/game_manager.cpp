/*
 * Runs the game's state changes through one function, SetGameState, which ProgressGame, Restart,
 * GameOver and the restart routine all use. Level loading is left to GeneralManager, whose
 * LevelLoaded event comes back through OnLevelLoaded to clear the finish flag and aim the cameras.
 * Update then compares the player's position with the level's distance until the finish is
 * reached. The stored level number in Registry links the two managers: it is raised on a pass and
 * read again for the next load.
 */
#include "game/frame/game_manager.h"

#include "game/frame/camera_service.h"
#include "game/frame/general_manager.h"
#include "game/frame/level_service.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/services/analytics.h"
#include "game/services/debug_console_options.h"
#include "host/input.h"
#include "host/log.h"
#include "host/time.h"

#include <limits>

namespace Halvorn {

namespace {
host::Ref<GameManager>& Registered() {
  static host::Ref<GameManager> r;
  return r;
}

void BlendTo(const char* camera) {
  if (ICameraService* cameras = CameraService()) cameras->BlendTo(camera, Tunables::CamBlendTime());
}
}  // namespace

GameManager* GameManager::Instance() { return Registered().Get(); }

void GameManager::Awake() {
  // Registered before the first state is set, so a listener to that change already gets this
  // manager from Instance().
  Registered() = this;
  SetGameState(Halvorn::GameState::MainMenu);
  // Called for its side effect: it creates the general manager when none is alive.
  GeneralManager::Instance();
  host::Time::SetTargetFrameRate(60);
  host::Input::SetSimulateMouseWithTouches(true);
  // The host has no runtime debug overlay to switch off.
  DebugConsoleOptions::DoAccessSettings();
}

void GameManager::Start() {
  GeneralManager* general = GeneralManager::Instance();
  // GoToLevel raises LevelLoaded before it returns, so subscribing after it would miss the first
  // level and leave the cameras without a target.
  m_LevelLoadedSubscription = general->LevelLoaded.Subscribe([this] { OnLevelLoaded(); });
  int levelNo = Registry::CurrentLevelNo();
  if (levelNo < 1) {
    // Numbers count from 1: a stored 0 or below maps outside the pack and would leave the
    // game without any level to play, at every start.
    host::Log::ErrorF("GameManager: stored level number {} is below 1; starting from level 1", levelNo);
    levelNo = 1;
  }
  general->GoToLevel(levelNo);
}

void GameManager::OnDestroy() {
  // Clears the entry only when it is this object's own, so a manager that has since registered
  // stays reachable.
  if (Registered().Get() == this) Registered().Reset();
  // Drops the listener if the general manager is still alive; never creates one.
  m_LevelLoadedSubscription.Release();
}

void GameManager::SetGameState(Halvorn::GameState state) {
  // Stored ahead of the entry action and the event, so code called from either reads the new
  // state.
  m_GameState = state;
  host::Log::InfoF("Game state: {}", GameStateName(state));
  switch (state) {
    case Halvorn::GameState::GameOver:
      Analytics::Instance()->SendFailLevel();
      break;
    case Halvorn::GameState::LevelPassed:
      Analytics::Instance()->SendPassLevel();
      break;
    case Halvorn::GameState::Playing:
      Analytics::Instance()->SendStartLevel();
      BlendTo(kPlayingCamera);
      break;
    case Halvorn::GameState::MainMenu:
    case Halvorn::GameState::Loading:
      break;
  }
  GameStateChanged.Invoke(m_GameState);
}

void GameManager::ProgressGame() {
  switch (m_GameState) {
    case Halvorn::GameState::MainMenu:
      SetGameState(Halvorn::GameState::Playing);
      break;
    case Halvorn::GameState::Loading:
      break;
    case Halvorn::GameState::Playing: {
      // The pass report and the listeners run while Registry still holds the number of the level
      // just passed; raising the number first would make them see the next one.
      SetGameState(Halvorn::GameState::LevelPassed);
      const int level = Registry::CurrentLevelNo();
      // Adding 1 to the largest int would overflow, which is undefined for signed numbers.
      if (level == std::numeric_limits<int>::max())
        host::Log::Warning("GameManager: the level number is at its largest and stays there");
      else
        Registry::SetCurrentLevelNo(level + 1);
      Registry::Save();
      break;
    }
    case Halvorn::GameState::LevelPassed:
      // Loads before announcing MainMenu, so listeners to that state find the next level in place.
      GeneralManager::Instance()->GoToLevel(Registry::CurrentLevelNo());
      SetGameState(Halvorn::GameState::MainMenu);
      break;
    case Halvorn::GameState::GameOver:
      // The routine moves to Loading, where ProgressGame does nothing, so further input cannot
      // start a second restart during that wait.
      StartRoutine(RestartCoroutine());
      break;
  }
}

void GameManager::Restart() {
  GeneralManager* general = GeneralManager::Instance();
  general->GoToLevel(general->GetCurrentLevelNo());
  SetGameState(Halvorn::GameState::MainMenu);
}

void GameManager::GameOver() {
  // A call after LevelPassed has no effect, so a level already won is not reported as failed as
  // well.
  if (m_GameState == Halvorn::GameState::Playing) SetGameState(Halvorn::GameState::GameOver);
}

host::Routine GameManager::RestartCoroutine() {
  SetGameState(Halvorn::GameState::Loading);
  co_await host::NextFrame{};
  SetGameState(Halvorn::GameState::Playing);
}

void GameManager::OnLevelLoaded() {
  // Cleared before the early returns, so the finish check is rearmed even when there is no player
  // or camera service.
  m_FinishLinePassed = false;
  host::GameObject* player = LevelService().LoadedPlayer();
  if (!player) return;
  ICameraService* cameras = CameraService();
  if (!cameras) return;
  for (const char* name : {kMainCamera, kEndCamera, kPlayingCamera})
    if (cameras->HasCamera(name)) cameras->SetFollowTarget(name, &player->GetTransform());
}

void GameManager::Update() {
  if (m_FinishLinePassed) return;
  ILevelService& levels = LevelService();
  host::GameObject* player = levels.LoadedPlayer();
  if (!player) return;
  // Reaching the distance exactly counts: z = 120 passes at distance 120. Only the flag and the
  // camera change here; the state stays as it is.
  if (player->GetTransform().Position().z >= levels.LoadedDistance()) {
    m_FinishLinePassed = true;
    BlendTo(kEndCamera);
  }
}

}  // namespace Halvorn
