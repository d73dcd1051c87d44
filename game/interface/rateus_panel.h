// The rate-us dialog: a row of stars, a submit button that lights up once a star is chosen,
// the question and thank-you texts, and a cancel button.
//
// Each opening submits at most once: 1 s after the first press of submit, or at once on a
// second press while that second is running. Cancelling or closing the dialog also drops a
// submission still pending, so a cancelled dialog never reports a rating.
#pragma once

#include "host/graphic.h"
#include "host/selectable.h"
#include "host/text.h"
#include "host/timer.h"

#include <functional>
#include <vector>

namespace Halvorn {

class RateusPanel final : public host::Component {
 public:
  static constexpr float kSubmitDelaySeconds = 1.f;
  static inline const host::Color kSubmitActiveColor{0.f, 122.f / 255.f, 251.f / 255.f, 1.f};
  static inline const host::Color kSubmitInactiveColor{100.f / 255.f, 100.f / 255.f, 100.f / 255.f, 1.f};

  // --- set by the scene content -------------------------------------------------------
  host::SpritePtr PressedSprite;
  host::SpritePtr UnpressedSprite;
  std::vector<host::Ref<host::Button>> StarButtons;  // lowest rating first
  host::Ref<host::Button> SubmitButton;              // its first child carries the label
  host::Ref<host::Text> ThankyouText;
  host::Ref<host::Text> EnjoyingText;
  host::Ref<host::Text> RateText;

  // Called with the rating (1 for the first star) when a rating is submitted. Set by whoever
  // opened the dialog; cleared by opening, closing and cancelling.
  std::function<void(int)> OnRatingGiven;

  void Open();
  void OnStarPressed(host::Button* pressedButton);
  void ActiveSubmitButton(bool active);
  void ActivateSubmitTexts(bool active);
  void OnSubmitButtonPressed();
  void SubmitAction();
  void OnCancelButtonPressed();
  void Close();

  int PressedIndex() const { return m_PressedIndex; }
  bool ActionSubmitted() const { return m_ActionSubmitted; }
  bool SubmitPending() const { return host::Timers::IsPending(m_SubmitTimer); }

  void OnDestroy() override { host::Timers::Cancel(m_SubmitTimer); }

 private:
  void Hide();

  int m_PressedIndex = 0;
  bool m_ActionSubmitted = false;
  host::TimerHandle m_SubmitTimer;
};

}  // namespace Halvorn
