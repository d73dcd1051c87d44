// The main menu: level number, money, and the start prompt (a pulsing "tap to start" text or
// a hand sweeping sideways, by MainMenuType).
#pragma once

#include "host/game_object.h"
#include "host/object.h"
#include "host/rect_transform.h"
#include "host/text.h"
#include "host/tween.h"

namespace Halvorn {

enum class MainMenuType : int { TapToStart = 0, HoldMove = 1 };

class MainMenuPanel final : public host::Component {
 public:
  // Set by the scene content.
  Halvorn::MainMenuType MainMenuType = Halvorn::MainMenuType::TapToStart;
  host::Ref<host::Text> TapToStartText;
  host::Ref<host::RectTransform> HoldMoveHand;
  host::Ref<host::GameObject> HoldMoveContainer;
  host::Ref<host::Text> LevelText;
  host::Ref<host::Text> MoneyText;

  // Pulse of the tap-to-start text: font size 86 -> 100 and back, 0.9 s each way.
  static constexpr float kTapFontFrom = 86.f;
  static constexpr float kTapFontTo = 100.f;
  static constexpr float kTapSeconds = 0.9f;
  // Sweep of the hand: from (-305, -96.5) to x = 400 and back, 1.5 s each way, linear.
  static constexpr float kHandStartX = -305.f;
  static constexpr float kHandStartY = -96.5f;
  static constexpr float kHandEndX = 400.f;
  static constexpr float kHandSeconds = 1.5f;

  // Shows the prompt of the menu type (only that one) and restarts its animation.
  void AnimateStart();
  // "LEVEL {0}" with the current level number, "{0}" with the balance.
  void RefreshUI();

  void AnimateTapToStart();
  void AnimateHoldMove();
};

}  // namespace Halvorn
