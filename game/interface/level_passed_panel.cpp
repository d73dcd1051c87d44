/*
 * Fills in the finished level's number and restarts the endless pulse of the next-level button.
 */
#include "game/interface/level_passed_panel.h"

#include "game/frame/registry.h"
#include "host/tween.h"

#include <string>

namespace Halvorn {

void PulseButton(host::RectTransform* button) {
  if (!button) return;
  host::Transform& t = button->GetTransform();
  // The transform and the rectangle are separate tween targets, so each is stopped.
  host::Tweens::KillTweensOf(t);
  host::Tweens::KillTweensOf(*button);
  // A pulse stopped at 1.15 would otherwise swing only between 1.15 and 1.2.
  t.SetLocalScale(host::Vector3(1.f));
  host::Tweens::Scale(t, kButtonPulseScale, kButtonPulseSeconds).SetLoops(-1, host::LoopType::Yoyo);
}

void LevelPassedPanel::UpdatePanel() {
  if (host::Text* text = LevelCompletedText.Get())
    text->SetText("LEVEL " + std::to_string(Registry::CurrentLevelNo()) + " COMPLETED");
  AnimateTapToNextLevel();
}

}  // namespace Halvorn
