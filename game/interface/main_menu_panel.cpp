/*
 * Shows the start prompt chosen by the menu type and fills in the level and money texts.
 * AnimateStart switches the two prompts and starts the matching endless animation, while RefreshUI
 * reads the numbers from GeneralManager. The two are independent, so a change of money needs
 * RefreshUI but no restart of the prompt.
 */
#include "game/interface/main_menu_panel.h"

#include "game/frame/general_manager.h"
#include "game/frame/tween_helper.h"

#include <string>

namespace Halvorn {

void MainMenuPanel::AnimateStart() {
  const bool tap = MainMenuType == Halvorn::MainMenuType::TapToStart;
  if (host::Text* text = TapToStartText.Get()) text->GetGameObject().SetActive(tap);
  if (host::GameObject* container = HoldMoveContainer.Get()) container->SetActive(!tap);
  if (tap)
    AnimateTapToStart();
  else
    AnimateHoldMove();
}

void MainMenuPanel::RefreshUI() {
  GeneralManager* general = GeneralManager::Instance();
  if (host::Text* level = LevelText.Get()) level->SetText("LEVEL " + std::to_string(general->GetCurrentLevelNo()));
  if (host::Text* money = MoneyText.Get()) money->SetText(std::to_string(general->Money()));
}

void MainMenuPanel::AnimateTapToStart() {
  host::Text* text = TapToStartText.Get();
  if (!text) return;
  // Stop the earlier pulse where it stands, so a restart never stacks a second one.
  host::Tweens::KillTweensOf(*text);
  // The stopped pulse may have left the size anywhere between the two ends.
  text->SetFontSize(kTapFontFrom);
  TweenHelper::TweenFontSize(*text, kTapFontTo, kTapSeconds).SetLoops(-1, host::LoopType::Yoyo);
}

void MainMenuPanel::AnimateHoldMove() {
  host::RectTransform* hand = HoldMoveHand.Get();
  if (!hand) return;
  host::Tweens::KillTweensOf(*hand);
  hand->SetAnchoredPosition({kHandStartX, kHandStartY});
  // The sweep covers 705 units in 1.5 s, a steady 470 units per second.
  host::Tweens::AnchoredPositionX(*hand, kHandEndX, kHandSeconds)
      .SetEase(host::Ease::Linear)
      .SetLoops(-1, host::LoopType::Yoyo);
}

}  // namespace Halvorn
