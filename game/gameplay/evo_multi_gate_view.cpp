/*
 * Redraws a multi-gate from two values, a progress and a count of unlocked sub-gates, and
 * remembers both so that passing a sub-gate can replay the last state. AnimateEvoChange and
 * Restore go through SetStars and SetPillars, which repaint from the count alone, so the count may
 * jump or fall between calls. AnimateEvoChange finishes the running shake and slider sequences
 * before replacing them, and OnDestroy kills both.
 */
#include "game/gameplay/evo_multi_gate_view.h"

#include "game/gameplay/money_printer_anim_control.h"
#include "host/log.h"

#include <algorithm>
#include <string>

namespace Halvorn {

namespace {
constexpr float kPrinterDuration = 0.35f;
}

void EvoMultiGateView::SetGateEvoYearTexts(const std::vector<int>& evoYears) {
  for (std::size_t i = 0; i < evoYears.size(); ++i) {
    if (i >= GateTexts.size()) {
      // Logged once, not per reward: the texts already written stay, the remaining rewards are
      // skipped.
      host::Log::Error(kTooFewTexts);
      return;
    }
    if (host::TextMesh* text = GateTexts[i].Get()) text->text = "+ " + std::to_string(evoYears[i]) + "\nYEAR";
  }
}

void EvoMultiGateView::Restore() {
  m_LastInterval = 0.f;
  m_LastUnlockedGateCount = 0;
  m_TweenSequenceGate.Complete();
  SetStars(0);
  SetPillars(0);
  if (Slider && SliderStartPos) Slider->GetTransform().SetPosition(SliderStartPos->GetTransform().Position());
  for (const auto& mask : GateMasks) {
    host::Transform* t = mask.Get();
    if (!t) continue;
    // A mask still growing would otherwise scale over the reset below.
    host::Tweens::KillTweensOf(*t, false);
    t->SetLocalScale(host::Vector3(0.f, 0.f, 1.f));
    t->GetGameObject().SetActive(false);
  }
}

void EvoMultiGateView::AnimateEvoChange(float interval, int unlockedGateCount) {
  SetStars(unlockedGateCount);
  SetPillars(unlockedGateCount);

  // Deliveries can come faster than the shake ends; finishing the old one keeps two from pulling
  // at the same transform.
  m_TweenSequenceGate.Complete();
  host::Transform& self = GetTransform();
  m_TweenSequenceGate = host::Tweens::NewSequence();
  m_TweenSequenceGate.Append(host::Tweens::ShakeScale(self, 0.1f, 0.2f, 10, 90.f, true))
      .Join(host::Tweens::ShakePosition(self, 0.1f, 0.2f, 0, 0.f, false, true));
  m_TweenSequenceGate.SetTarget(&self);

  m_TweenSequenceSlider.Complete();
  if (Slider && SliderStartPos && SliderFinalPos) {
    const host::Vector3 start = SliderStartPos->GetTransform().Position();
    const host::Vector3 final = SliderFinalPos->GetTransform().Position();
    // A NaN progress stands at the start.
    const float t = interval >= 0.f ? std::min(interval, 1.f) : 0.f;
    // The slider leaves from wherever it stands. With markers at x = 0 and x = 6, an interval of
    // 0.66 sends it to 3.96.
    m_TweenSequenceSlider = host::Tweens::NewSequence();
    m_TweenSequenceSlider.AppendInterval(0.2f).Append(
        host::Tweens::Move(Slider->GetTransform(), start + t * (final - start), 0.5f).SetEase(host::Ease::OutBounce));
    m_TweenSequenceSlider.SetTarget(&Slider->GetTransform());
  }

  if (m_MoneyPrinterAnimControl) m_MoneyPrinterAnimControl->AnimateMoneyPrinting(kPrinterDuration);
  m_LastUnlockedGateCount = unlockedGateCount;
  // Stored as given; the replay in AnimateGatePassed clamps it again.
  m_LastInterval = interval;
}

void EvoMultiGateView::AnimateGatePassed(int gateIndex) {
  AnimateEvoChange(m_LastInterval, m_LastUnlockedGateCount);
  if (gateIndex < 0 || static_cast<std::size_t>(gateIndex) >= GateMasks.size()) return;
  host::Transform* mask = GateMasks[static_cast<std::size_t>(gateIndex)].Get();
  if (!mask) return;
  mask->GetGameObject().SetActive(true);
  host::Sequence grow = host::Tweens::NewSequence();
  grow.Append(host::Tweens::Scale(*mask, host::Vector3(1.f), 0.5f).SetEase(host::Ease::OutBounce));
  // No member holds this sequence; the target is what lets Restore find it by the mask.
  grow.SetTarget(mask);
}

int EvoMultiGateView::GreenPillarCount(int unlockedGateCount, int pillarCount) {
  // With four pillars, counts 0, 1, 2, 3 and 5 give 0, 2, 3, 4 and 4.
  if (unlockedGateCount <= 0 || pillarCount <= 0) return 0;
  // Below the pillar count, u + 1 cannot overflow.
  return unlockedGateCount >= pillarCount ? pillarCount : unlockedGateCount + 1;
}

void EvoMultiGateView::SetStars(int unlockedGateCount) {
  for (std::size_t i = 0; i < StarsParents.size(); ++i) {
    host::Transform* parent = StarsParents[i].Get();
    if (!parent) continue;
    // The index is cast to int because a negative count compared as unsigned would fill all stars.
    const host::SpritePtr& sprite = static_cast<int>(i) < unlockedGateCount ? FilledStarSprite : EmptyStarSprite;
    for (host::SpriteRenderer* star : parent->GetGameObject().GetComponentsInChildren<host::SpriteRenderer>(false)) {
      star->texture = sprite ? sprite->texture : nullptr;
      star->uvMin = sprite ? sprite->UvMin() : host::Vector2(0.f);
      star->uvMax = sprite ? sprite->UvMax() : host::Vector2(1.f);
    }
  }
}

void EvoMultiGateView::SetPillars(int unlockedGateCount) {
  host::MeshRenderer* renderer = m_PillarRenderer.Get();
  if (!renderer) return;
  // The pillars are material slots of one renderer. Starting from all gray lets a lower count turn
  // green slots back, and the slot count stays unchanged.
  std::vector<std::shared_ptr<host::Material>> materials(renderer->sharedMaterials.size(), m_PillarGray);
  const int green = GreenPillarCount(unlockedGateCount, static_cast<int>(materials.size()));
  for (int i = 0; i < green; ++i) materials[static_cast<std::size_t>(i)] = m_PillarGreen;
  renderer->sharedMaterials = std::move(materials);
}

void EvoMultiGateView::OnDestroy() {
  m_TweenSequenceGate.Kill();
  m_TweenSequenceSlider.Kill();
}

}  // namespace Halvorn
