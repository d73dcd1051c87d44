// Whether the current level teaches the controls: levels 1, 2 and 6.
//
// A persistent self-creating singleton: Instance() makes a scene object "TutorialManager"
// with the component when none is registered; a second instance destroys its own object; the
// registration clears when the registered instance is destroyed. Kept across scene loads.
#pragma once

#include "host/game_object.h"

namespace Halvorn {

class TutorialManager final : public host::Component {
 public:
  static TutorialManager* Instance();

  // From the stored level number.
  bool IsTutorialActive() const;
  static bool IsTutorialLevel(int levelNo) { return levelNo < 3 || levelNo == 6; }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Halvorn
