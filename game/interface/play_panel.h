// The in-play panel: the level number and the floating feedback text that gameplay shows
// when a gate, pickup, obstacle or multi-gate changes the player's values.
#pragma once

#include "host/game_object.h"
#include "host/rect_transform.h"
#include "host/text.h"
#include "host/tween.h"

#include <string>

namespace Halvorn {

class PlayPanel final : public host::Component {
 public:
  // Set by the scene content.
  host::Ref<host::Text> LevelText;
  host::Ref<host::Text> AnimatedText;

  // The feedback text starts at (0, -20), rises to y = 200 while fading out and growing to
  // 1.6 times its size, then hides.
  static constexpr float kTextStartX = 0.f;
  static constexpr float kTextStartY = -20.f;
  static constexpr float kTextEndY = 200.f;
  static constexpr float kTextEndScale = 1.6f;
  static constexpr float kTextSeconds = 2.7f;

  // "LEVEL {0}" with the current level number.
  void UpdatePanel();
  // Shows text in green (good news) or red; replaces a feedback text still on screen at once.
  void AnimateText(const std::string& text, bool positive);

  // The running feedback sequence (inactive handle when none).
  const host::Sequence& ComboSequence() const { return m_ComboSequence; }

  void Awake() override;

 private:
  host::Ref<host::RectTransform> m_AnimatedTextTransorm;
  host::Sequence m_ComboSequence;
};

}  // namespace Halvorn
