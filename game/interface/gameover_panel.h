// The game-over panel: the pulsing restart button.
#pragma once

#include "game/interface/level_passed_panel.h"

namespace Halvorn {

class GameoverPanel final : public host::Component {
 public:
  host::Ref<host::RectTransform> TapToRestartButton;

  void UpdatePanel() { AnimateTapToRestart(); }
  void AnimateTapToRestart() { PulseButton(TapToRestartButton.Get()); }
};

}  // namespace Halvorn
