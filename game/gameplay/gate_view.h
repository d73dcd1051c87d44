// The look of a gate: value, change per hit and kind texts, positive and negative models,
// punch and shake on every hit, flattening when the runner passes, and a full restore at every
// level ready. Follows its Gate only through the gate's three events.
#pragma once

#include "game/gameplay/gate_type.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"
#include "host/tween.h"

#include <optional>
#include <vector>

namespace host {
class TextMesh;
}

namespace Halvorn {

class Gate;

// A barricade look. Called by GateView only.
class GateBarricadeView : public host::Component {
 public:
  // A hit point went; integrity = hit points left / maximum, in [0, 1).
  virtual void OnBarricadeDamage(float newBarricadeIntegrity) = 0;
  // Back to the intact barricade.
  virtual void Restore() = 0;
};

class GateView final : public host::Component {
 public:
  static constexpr const char* kNoBarricadeViews =
      "there are no gate barricade views available, not displaying the gate barricade view";

  host::Ref<host::GameObject> PositiveModel;
  host::Ref<host::GameObject> NegativeModel;
  host::Ref<host::TextMesh> TypeText;
  host::Ref<host::TextMesh> ValueChangeOnHitText;
  host::Ref<host::TextMesh> ValueText;
  host::Ref<host::GameObject> MoneyImage;
  // Indexed by barricade type; a type past the end uses the last look.
  std::vector<host::Ref<GateBarricadeView>> m_BarricadeViews;

  // Draws the given values without a running level (authoring tools).
  void DisplayForEditor(float value, float valueChangeOnHit, GateType gateType,
                        std::optional<GateBarricadeType> barricadeTypeOpt);

  // The look index for a barricade type: clamped into the list; -1 for an empty list.
  static int BarricadeViewIndex(int type, int count);

  Gate* GetGate() const { return m_Gate.Get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void DisplayValue(float value);
  void DisplayChange(float change);
  void DisplayType(GateType type);
  GateBarricadeView* BarricadeViewFor(GateBarricadeType type) const;
  void CompleteSequences();
  void Restore();
  void OnProjectileHit(bool barricadeHit);
  void OnPlayerPassed();

  host::Sequence m_TweenSequenceGate;
  host::Sequence m_TweenSequenceValueText;
  host::Ref<Gate> m_Gate;
  host::Vector3 m_InitialLocalScale{1.f};
  host::Subscription m_PassedSubscription;
  host::Subscription m_HitSubscription;
  host::Subscription m_RestoreSubscription;
};

}  // namespace Halvorn
