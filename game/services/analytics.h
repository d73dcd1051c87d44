// The analytics facade: the one place through which the game reports what the player does.
//
// A persistent self-creating singleton: Instance() makes a scene object "Analytics" with the
// component when none is registered; a second instance destroys its own object; the
// registration clears when the registered instance is destroyed. Kept across scene loads.
//
// For now the level reports only keep the facade's own state and write an information line
// to the log; the outside services are connected by the analytics work.
#pragma once

#include "host/game_object.h"

namespace Halvorn {

class Analytics final : public host::Component {
 public:
  static Analytics* Instance();

  void Init();
  void SendStartLevel();
  void SendPassLevel();
  void SendFailLevel();

  int RetryLevelCounter() const { return m_RetryLevelCounter; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int m_RetryLevelCounter = 0;
  float m_LevelStartTime = 0.f;
  int m_TimeSpentInGame = 0;
  float m_GameStartTime = 0.f;
};

}  // namespace Halvorn
