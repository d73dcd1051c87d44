/*
 * Draws a gate from its GateData and animates it on the gate's events. Awake finds the Gate and
 * subscribes; from then on a restore redraws everything, a hit redraws the value or passes damage
 * to the barricade look, and a pass flattens the view. The two tween sequences are shared by these
 * handlers, which complete them before starting new ones or resetting the scale. DisplayForEditor
 * uses the same drawing helpers but takes its values as arguments, so it needs no Gate.
 */
#include "game/gameplay/gate_view.h"

#include "game/gameplay/gate.h"
#include "game/gameplay/gate_rules.h"
#include "host/log.h"
#include "host/text_mesh.h"

namespace Halvorn {

namespace {
const host::Color kWhite{1.f, 1.f, 1.f, 1.f};
const host::Color kRed{1.f, 0.f, 0.f, 1.f};

void SetActive(const host::Ref<host::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
void SetActive(host::TextMesh* text, bool active) {
  if (text) text->GetGameObject().SetActive(active);
}
}  // namespace

void GateView::Awake() {
  host::GameObject& object = GetGameObject();
  m_Gate = object.GetComponent<Gate>();
  if (!m_Gate) m_Gate = object.GetComponentInParent<Gate>(true);
  // Taken before any subscription exists, so no punch or flattening can have changed it; Restore
  // returns to this scale.
  m_InitialLocalScale = GetTransform().LocalScale();
  if (!m_Gate) {
    // Nothing to follow: the view keeps its authored look and listens to nothing.
    host::Log::Error("GateView found no Gate on its object or above it");
    return;
  }
  // The callbacks hold a Ref and test it before each use instead of capturing a bare this.
  host::Ref<GateView> self(this);
  m_PassedSubscription = m_Gate->PlayerPassedThroughGate.Subscribe([self] {
    if (self) self->OnPlayerPassed();
  });
  m_HitSubscription = m_Gate->ProjectileHit.Subscribe([self](bool barricadeHit) {
    if (self) self->OnProjectileHit(barricadeHit);
  });
  m_RestoreSubscription = m_Gate->ViewShouldRestore.Subscribe([self] {
    if (self) self->Restore();
  });
}

void GateView::OnDestroy() {
  m_PassedSubscription.Release();
  m_HitSubscription.Release();
  m_RestoreSubscription.Release();
}

int GateView::BarricadeViewIndex(int type, int count) {
  if (count <= 0) return -1;
  // With 3 looks, type -2 gives 0, 1 gives 1 and 7 gives 2.
  if (type < 0) return 0;  // level data may hold any integer
  return type < count ? type : count - 1;
}

GateBarricadeView* GateView::BarricadeViewFor(GateBarricadeType type) const {
  const int index = BarricadeViewIndex(static_cast<int>(type), static_cast<int>(m_BarricadeViews.size()));
  if (index < 0) return nullptr;
  return m_BarricadeViews[static_cast<std::size_t>(index)].Get();
}

void GateView::DisplayValue(float value) {
  // The model switches at -1, not at 0: a value of -0.5 still shows the positive model although
  // its text carries a minus sign.
  const bool negative = GateRules::ShowsNegativeModel(value);
  SetActive(PositiveModel, !negative);
  SetActive(NegativeModel, negative);
  if (ValueText) {
    ValueText->color = kWhite;
    ValueText->text = GateRules::ValueText(value);
  }
}

void GateView::DisplayChange(float change) {
  if (!ValueChangeOnHitText) return;
  ValueChangeOnHitText->text = GateRules::ChangeText(change);
  // A change of exactly 0 stays white.
  ValueChangeOnHitText->color = change < 0.f ? kRed : kWhite;
}

void GateView::DisplayType(GateType type) {
  // Everything is hidden first, so a kind that returns early leaves nothing behind from the kind
  // shown before. Money therefore shows its image alone, without the change per hit, and an
  // unknown kind shows none of the three.
  SetActive(MoneyImage, false);
  SetActive(TypeText.Get(), false);
  SetActive(ValueChangeOnHitText.Get(), false);
  const char* word = nullptr;
  switch (type) {
    case GateType::FireRate: word = "FireRate"; break;
    case GateType::Range: word = "Range"; break;
    case GateType::Money:
      SetActive(MoneyImage, true);
      return;
    case GateType::EvoYears: word = "Years"; break;
    case GateType::EvoMonths: word = "Months"; break;
    case GateType::EvoDays: word = "Days"; break;
  }
  if (!word) {
    host::Log::Error("Unknown gate type: " + GateTypeName(type));
    return;
  }
  if (TypeText) TypeText->text = word;
  SetActive(TypeText.Get(), true);
  SetActive(ValueChangeOnHitText.Get(), true);
}

void GateView::CompleteSequences() {
  m_TweenSequenceGate.Complete();
  m_TweenSequenceValueText.Complete();
}

void GateView::Restore() {
  Gate* gate = m_Gate.Get();
  GateData* data = gate ? gate->Data() : nullptr;
  if (!data) return;
  // Must come before the scale is written: a flattening from the last run ends at zero X and Y
  // scale and would otherwise overwrite the restored one.
  CompleteSequences();
  GetTransform().SetLocalScale(m_InitialLocalScale);
  DisplayValue(data->Value);
  DisplayChange(data->ValueChangeOnHit);
  DisplayType(data->GateType);
  // Looks are restored and hidden whether or not this gate has a barricade, since the barricade
  // type may differ from the last run; at most one is shown again below.
  for (auto& look : m_BarricadeViews) {
    if (!look) continue;
    look->Restore();
    look->GetGameObject().SetActive(false);
  }
  if (gate->BarricadeHitPoints() > 0) {
    if (m_BarricadeViews.empty()) {
      host::Log::Error(kNoBarricadeViews);
    } else if (GateBarricadeView* look = BarricadeViewFor(data->BarricadeType())) {
      look->GetGameObject().SetActive(true);
    }
  }
}

void GateView::OnProjectileHit(bool barricadeHit) {
  Gate* gate = m_Gate.Get();
  GateData* data = gate ? gate->Data() : nullptr;
  if (!data) return;
  if (barricadeHit) {
    GateBarricadeView* look = BarricadeViewFor(data->BarricadeType());
    if (!look) return;
    const float max = static_cast<float>(data->BarricadeHitPointsMax());
    // Hit points left over the maximum: 3 of 4 gives 0.75. A maximum of 0 or less gives 0 instead
    // of a division by zero.
    const float integrity = max > 0.f ? static_cast<float>(gate->BarricadeHitPoints()) / max : 0.f;
    look->OnBarricadeDamage(integrity);
    return;
  }
  DisplayValue(data->Value);
  // Ends the previous punch and shake first, so that under rapid fire each new one starts from the
  // resting scale and the distortions do not add up.
  CompleteSequences();
  m_TweenSequenceGate = host::Tweens::NewSequence();
  m_TweenSequenceGate.Append(host::Tweens::PunchScale(GetTransform(), host::Vector3(0.1f), 0.1f, 10, 0.5f));
  if (ValueText) {
    m_TweenSequenceValueText = host::Tweens::NewSequence();
    m_TweenSequenceValueText.Append(
        host::Tweens::ShakeScale(ValueText->GetTransform(), 0.1f, 0.2f, 10, 0.f, true));
  }
}

void GateView::OnPlayerPassed() {
  CompleteSequences();
  m_TweenSequenceGate = host::Tweens::NewSequence();
  // Both axes start together, but height is gone after 0.15 s and width after 0.2 s, so the gate
  // drops flat before it finishes narrowing. The scale stays at zero until Restore.
  m_TweenSequenceGate.Append(host::Tweens::ScaleY(GetTransform(), 0.f, 0.15f).SetEase(host::Ease::Linear));
  m_TweenSequenceGate.Join(host::Tweens::ScaleX(GetTransform(), 0.f, 0.2f).SetEase(host::Ease::Linear));
}

void GateView::DisplayForEditor(float value, float valueChangeOnHit, GateType gateType,
                                std::optional<GateBarricadeType> barricadeTypeOpt) {
  DisplayValue(value);
  DisplayChange(valueChangeOnHit);
  DisplayType(gateType);
  for (auto& look : m_BarricadeViews)
    if (look) look->GetGameObject().SetActive(false);
  // Without a type all looks stay hidden, which is how a gate with no barricade is drawn.
  if (barricadeTypeOpt)
    if (GateBarricadeView* look = BarricadeViewFor(*barricadeTypeOpt)) look->GetGameObject().SetActive(true);
}

}  // namespace Halvorn
