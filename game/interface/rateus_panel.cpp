/*
 * Runs the rate-us dialog from opening to a submitted or cancelled rating. Open resets the look
 * and the submission state, a star press stores the choice and enables submit, and submit starts a
 * short timer that ends in SubmitAction. SubmitAction hides the dialog, calls OnRatingGiven and
 * then reports to analytics. Hide is the shared way out for cancel and close, dropping both the
 * timer and the callback.
 */
#include "game/interface/rateus_panel.h"

#include "game/interface/interface_services.h"
#include "host/log.h"

namespace Halvorn {

namespace {
host::Image* StarImage(host::Button& star) {
  // A missing or non-image target graphic gives null here, and the button's own image component is
  // tried instead.
  if (auto* image = dynamic_cast<host::Image*>(star.TargetGraphic())) return image;
  return star.GetGameObject().GetComponent<host::Image>();
}

void ShowObject(host::Graphic* graphic, bool shown) {
  if (graphic) graphic->GetGameObject().SetActive(shown);
}
}  // namespace

void RateusPanel::Open() {
  host::Ref<RateusPanel> self(this);
  for (const host::Ref<host::Button>& starRef : StarButtons) {
    host::Button* star = starRef.Get();
    if (!star) continue;
    if (host::Image* image = StarImage(*star)) image->SetSprite(UnpressedSprite);
    // Without this, each reopening would add another listener to the star.
    star->OnClick().RemoveAllListeners();
    star->OnClick().AddListener([self, starRef] {
      if (self && starRef) self->OnStarPressed(starRef.Get());
    });
  }
  ActiveSubmitButton(false);
  ActivateSubmitTexts(false);
  GetGameObject().SetActive(true);
  // Whoever opens the dialog must set the callback after this call, or it is lost.
  OnRatingGiven = nullptr;
  m_ActionSubmitted = false;
  host::Timers::Cancel(m_SubmitTimer);
}

void RateusPanel::OnStarPressed(host::Button* pressedButton) {
  int k = -1;
  // The position in the list gives the rating, so an empty slot still counts.
  for (std::size_t i = 0; i < StarButtons.size(); ++i)
    if (pressedButton && StarButtons[i].Get() == pressedButton) k = static_cast<int>(i);
  if (k < 0) {
    host::Log::Error("Rate-us: the pressed button is not one of the stars");
    return;
  }
  for (std::size_t i = 0; i < StarButtons.size(); ++i) {
    host::Button* star = StarButtons[i].Get();
    if (!star) continue;
    // Stars up to the pressed one light up: pressing the third gives k = 2 and lights positions 0
    // to 2.
    if (host::Image* image = StarImage(*star))
      image->SetSprite(static_cast<int>(i) <= k ? PressedSprite : UnpressedSprite);
  }
  ActiveSubmitButton(true);
  m_PressedIndex = k;
}

void RateusPanel::ActiveSubmitButton(bool active) {
  host::Button* submit = SubmitButton.Get();
  if (!submit) return;
  submit->SetInteractable(active);
  if (host::Transform* label = submit->GetTransform().GetChild(0))
    if (auto* text = label->GetGameObject().GetComponent<host::Text>())
      text->SetColor(active ? kSubmitActiveColor : kSubmitInactiveColor);
}

void RateusPanel::ActivateSubmitTexts(bool active) {
  ShowObject(ThankyouText.Get(), active);
  ShowObject(EnjoyingText.Get(), !active);
  ShowObject(RateText.Get(), !active);
}

// The first press shows the thanks and starts the delay, a second during the delay submits at
// once, and later presses submit nothing more.
void RateusPanel::OnSubmitButtonPressed() {
  ActivateSubmitTexts(true);
  if (!m_ActionSubmitted) {
    m_ActionSubmitted = true;
    host::Ref<RateusPanel> self(this);
    m_SubmitTimer = host::Timers::After(this, kSubmitDelaySeconds, [self] {
      if (self) self->SubmitAction();
    });
  } else if (host::Timers::IsPending(m_SubmitTimer)) {
    host::Timers::Cancel(m_SubmitTimer);
    SubmitAction();
  }
}

void RateusPanel::SubmitAction() {
  host::Timers::Cancel(m_SubmitTimer);
  // Read at submission, so a star chosen during the delay still counts; index 0 becomes rating 1.
  const int rating = m_PressedIndex + 1;
  // Hidden before the callback, so a dialog reopened by it is not hidden again.
  GetGameObject().SetActive(false);
  // Taken out before the call, so a callback that reopens the dialog keeps its own.
  if (auto callback = OnRatingGiven) callback(rating);
  InterfaceServices::SendRateSubmit(rating);
}

void RateusPanel::Hide() {
  host::Timers::Cancel(m_SubmitTimer);
  OnRatingGiven = nullptr;
  GetGameObject().SetActive(false);
}

void RateusPanel::OnCancelButtonPressed() {
  Hide();
  InterfaceServices::SendRateCancel();
}

void RateusPanel::Close() { Hide(); }

}  // namespace Halvorn
