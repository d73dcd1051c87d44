/*
 * Shows the level number and plays one floating feedback text at a time. Awake hides the text, and
 * AnimateText restores its look and runs a sequence that hides it again at the end. The sequence
 * handle is kept so that the next call can stop a run still in progress.
 */
#include "game/interface/play_panel.h"

#include "game/frame/general_manager.h"

namespace Halvorn {

void PlayPanel::Awake() {
  if (host::Text* text = AnimatedText.Get()) {
    m_AnimatedTextTransorm = &text->GetRectTransform();
    text->GetGameObject().SetActive(false);
  }
}

void PlayPanel::UpdatePanel() {
  if (host::Text* level = LevelText.Get())
    level->SetText("LEVEL " + std::to_string(GeneralManager::Instance()->GetCurrentLevelNo()));
}

void PlayPanel::AnimateText(const std::string& text, bool positive) {
  // The earlier text stops where it is; its hiding step does not run.
  if (m_ComboSequence.IsActive()) m_ComboSequence.Kill(false);
  // Clearing the handle first leaves no stale sequence behind when there is no label.
  m_ComboSequence = host::Sequence();

  host::Text* label = AnimatedText.Get();
  if (!label) return;
  // Covers a call that comes before Awake has stored the rectangle.
  if (!m_AnimatedTextTransorm) m_AnimatedTextTransorm = &label->GetRectTransform();
  host::RectTransform& rect = *m_AnimatedTextTransorm;

  label->GetGameObject().SetActive(true);
  label->SetText(text);
  rect.SetAnchoredPosition({kTextStartX, kTextStartY});
  rect.GetTransform().SetLocalScale(host::Vector3(1.f));
  // Full alpha is needed here, since the previous run faded the label out.
  label->SetColor(positive ? host::Color(0.f, 1.f, 0.f, 1.f) : host::Color(1.f, 0.f, 0.f, 1.f));

  host::Ref<host::Text> hide(label);
  host::Sequence sequence = host::Tweens::NewSequence();
  // The three tweens run side by side, and the callback follows once they end.
  sequence.Append(host::Tweens::AnchoredPositionY(rect, kTextEndY, kTextSeconds))
      .Join(host::Tweens::Fade(*label, 0.f, kTextSeconds))
      .Join(host::Tweens::Scale(rect.GetTransform(), kTextEndScale, kTextSeconds))
      .AppendCallback([hide] {
        if (hide) hide->GetGameObject().SetActive(false);
      });
  m_ComboSequence = sequence;
}

}  // namespace Halvorn
