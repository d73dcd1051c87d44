// The level-passed panel: "LEVEL {0} COMPLETED" and the pulsing next-level button.
#pragma once

#include "host/game_object.h"
#include "host/rect_transform.h"
#include "host/text.h"

namespace Halvorn {

// Pulse of the big state buttons: scale 1 -> 1.2 and back, 0.9 s each way.
inline constexpr float kButtonPulseScale = 1.2f;
inline constexpr float kButtonPulseSeconds = 0.9f;

// Stops the button's earlier tweens, resets its scale and starts the endless pulse.
void PulseButton(host::RectTransform* button);

class LevelPassedPanel final : public host::Component {
 public:
  host::Ref<host::Text> LevelCompletedText;
  host::Ref<host::RectTransform> TapToNextLevelButton;

  // The number of the level just finished (the stored number is raised after this state is
  // entered), then the button pulse.
  void UpdatePanel();
  void AnimateTapToNextLevel() { PulseButton(TapToNextLevelButton.Get()); }
};

}  // namespace Halvorn
