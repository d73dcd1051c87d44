// The look of one level-end briefcase: the lid opens with the count, every counted hit flies a
// loose projectile look into the case and stacks it on a grid of CountAlongX by CountAlongZ per
// layer, the text shows what is still missing, and a full case snaps shut, squashes and
// vanishes. The component sits on a child of the case (its own pose is reset to zero).
#pragma once

#include "host/event.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/object.h"
#include "host/text_mesh.h"

#include <vector>

namespace Halvorn {

class LevelEndProjectileCollector;
class ProjectileView;

class LevelEndCollectorBriefCaseView final : public host::Component {
 public:
  static constexpr float kLayerHeight = 0.0495f;

  host::Ref<host::Transform> Briefcase;
  host::Ref<host::Transform> BriefcaseLid;
  host::Ref<host::Transform> BriefcaseLidOpenTransform;
  host::Ref<host::Transform> BriefcaseLidClosedTransform;
  int ShotCountUntilLidIsFullyOpen = 3;
  host::Ref<host::Transform> CollectAreaAABBMin;
  host::Ref<host::Transform> CollectAreaAABBMax;
  // Optional.
  host::Ref<host::TextMesh> MoneyLeftText;
  host::Ref<LevelEndProjectileCollector> Collector;

  // Looks per line across the case and lines per layer. Values below 1 count as 1; with 1 the
  // looks of that axis stand at the min corner.
  int CountAlongX() const { return m_CountAlongX; }
  void SetCountAlongX(int count) { m_CountAlongX = count; }
  int CountAlongZ() const { return m_CountAlongZ; }
  void SetCountAlongZ(int count) { m_CountAlongZ = count; }

  void OnProjectileCollectedAnimation(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                                      float animationDuration);
  void OnCollectorFilledAnimation(float animationDuration);
  // Empty case: running animations stopped, poses back, loose looks given back, full text.
  void Restore();
  void RestoreScales();
  // Local position (in the view's space) of the look in stacking slot index.
  host::Vector3 GetLocalPositionForCollection(int index) const;
  // How far open the lid stands for a count (0 closed, 1 open).
  float LidOpenFraction(int count) const;

  const std::vector<host::Ref<ProjectileView>>& Collected() const { return m_Collected; }

  void Awake() override;

 private:
  host::Quaternion LidGoal(float t) const;
  void ShowMoneyLeft(int amount);

  int m_CountAlongX = 4;
  int m_CountAlongZ = 3;
  std::vector<host::Ref<ProjectileView>> m_Collected;
  host::Subscription m_RestoreSub;
  host::Subscription m_CollectedSub;
  host::Subscription m_FilledSub;
};

}  // namespace Halvorn
