// The start scene's start-up: analytics, the general manager, and the game scene loaded in the
// background, taking over no sooner than one second of real time after its load began.
#pragma once

#include "host/game_object.h"
#include "host/routine.h"
#include "host/scene.h"

#include <memory>

namespace Halvorn {

// The scene the executable starts in, and the one the start-up loads (both built by
// game/game_setup.cpp).
inline constexpr const char* kStartScene = "Intro";
inline constexpr const char* kGameScene = "Game";

class Intro final : public host::Component {
 public:
  // Real seconds the start scene stays at least.
  static constexpr double kMinimumHoldSeconds = 1.0;

  void Start() override;
  host::Routine StartGameCoroutine();

  // The background load, once started (for tests and a loading display).
  const std::shared_ptr<host::AsyncOperation>& Operation() const { return m_Operation; }

 private:
  std::shared_ptr<host::AsyncOperation> m_Operation;
  double m_LoadStart = 0.0;
};

// A component with no behaviour, kept for scenes that carry it.
class MainInitializer final : public host::Component {};

}  // namespace Halvorn
