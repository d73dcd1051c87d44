// The look of a multi-gate: a reward text per sub-gate, stars and pillars that turn on as
// sub-gates unlock, a progress slider between two markers, a mask that grows over a passed
// sub-gate, a shake and the money printer on every delivery. Driven by EvoMultiGate only.
#pragma once

#include "host/game_object.h"
#include "host/graphic.h"
#include "host/material.h"
#include "host/object.h"
#include "host/renderers.h"
#include "host/text_mesh.h"
#include "host/tween.h"

#include <memory>
#include <vector>

namespace Halvorn {

class MoneyPrinterAnimControl;

class EvoMultiGateView final : public host::Component {
 public:
  static constexpr const char* kTooFewTexts = "GateTexts.Count <= i";

  std::vector<host::Ref<host::TextMesh>> GateTexts;
  host::Ref<host::GameObject> SliderStartPos;
  host::Ref<host::GameObject> SliderFinalPos;
  host::Ref<host::GameObject> Slider;
  // One per sub-gate: every sprite renderer on or below it is a star of that sub-gate.
  std::vector<host::Ref<host::Transform>> StarsParents;
  host::SpritePtr FilledStarSprite;
  host::SpritePtr EmptyStarSprite;
  // One per sub-gate.
  std::vector<host::Ref<host::Transform>> GateMasks;

  // Set on the template.
  host::Ref<host::MeshRenderer> m_PillarRenderer;
  std::shared_ptr<host::Material> m_PillarGreen;
  std::shared_ptr<host::Material> m_PillarGray;
  host::Ref<MoneyPrinterAnimControl> m_MoneyPrinterAnimControl;

  // "+ <reward>\nYEAR" on each text, in order; stops with an error at the first reward
  // without a text.
  void SetGateEvoYearTexts(const std::vector<int>& evoYears);
  // Back to nothing unlocked: stars, pillars, slider at its start, masks hidden.
  void Restore();
  // Stars and pillars for the unlocked count, a shake, the slider to progress `interval`
  // (clamped to [0, 1]) and the printer.
  void AnimateEvoChange(float interval, int unlockedGateCount);
  // The last state again, and the passed sub-gate's mask grows over it. An index without a
  // mask grows nothing.
  void AnimateGatePassed(int gateIndex);

  float LastInterval() const { return m_LastInterval; }
  int LastUnlockedGateCount() const { return m_LastUnlockedGateCount; }
  // Green pillars for u unlocked sub-gates: 0 for none, else the u + 1 pillars that bound them.
  static int GreenPillarCount(int unlockedGateCount, int pillarCount);

  void OnDestroy() override;

 private:
  void SetStars(int unlockedGateCount);
  void SetPillars(int unlockedGateCount);

  host::Sequence m_TweenSequenceGate;
  host::Sequence m_TweenSequenceSlider;
  float m_LastInterval = 0.f;
  int m_LastUnlockedGateCount = 0;
};

}  // namespace Halvorn
