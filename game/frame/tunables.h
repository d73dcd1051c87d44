// The few configured values the game frame reads, behind a narrow accessor so that the frame
// does not depend on the configuration's own types. The configuration installs a source when
// it exists; until then the built-in defaults below hold.
#pragma once

#include <functional>

namespace Halvorn::Tunables {

inline constexpr int kDefaultInitialMoney = 0;
inline constexpr float kDefaultCamBlendTime = 0.5f;

struct Source {
  std::function<int()> initialMoney;   // balance of a player with no stored money
  std::function<float()> camBlendTime; // seconds of the blend to "Playing" and to "End"
};

// Replaces the source; an empty function keeps that value's default.
void SetSource(Source source);
void ResetSource();

// Read at each use.
int InitialMoney();
float CamBlendTime();

}  // namespace Halvorn::Tunables
