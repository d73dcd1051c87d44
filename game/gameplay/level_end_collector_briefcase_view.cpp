/*
 * Animates a level-end case from the three events of its LevelEndProjectileCollector. A collected
 * hit borrows a projectile look, flies it to the next stacking slot and turns the lid towards the
 * fraction for the current count; a fill plays one closing sequence on the whole view. Restore
 * stops the tweens, resets the poses and gives the looks back. m_Collected ties these together:
 * its size picks the next slot, and it records which looks must be returned.
 */
#include "game/gameplay/level_end_collector_briefcase_view.h"

#include "game/gameplay/level_end_projectile_collector.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "host/log.h"
#include "host/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Halvorn {

void LevelEndCollectorBriefCaseView::Awake() {
  LevelEndProjectileCollector* collector = Collector.Get();
  if (!collector) {
    host::Log::Error("LevelEndCollectorBriefCaseView has no Collector");
    return;
  }
  host::Ref<LevelEndCollectorBriefCaseView> self(this);
  m_RestoreSub = collector->ViewShouldRestore.Subscribe([self] {
    if (auto* v = self.Get()) v->Restore();
  });
  m_CollectedSub = collector->ProjectileCollectedAnimation.Subscribe([self](host::Vector3 p, int index, float d) {
    if (auto* v = self.Get()) v->OnProjectileCollectedAnimation(p, index, d);
  });
  m_FilledSub = collector->CollectorFilledAnimationWithDuration.Subscribe([self](float d) {
    if (auto* v = self.Get()) v->OnCollectorFilledAnimation(d);
  });
}

float LevelEndCollectorBriefCaseView::LidOpenFraction(int count) const {
  // A lid that needs no shot at all stands open.
  if (ShotCountUntilLidIsFullyOpen <= 0) return 1.f;
  // With the default of 3, one shot gives 0.33 and two give 0.67; from three on the result stays
  // 1.
  return host::Clamp01(static_cast<float>(count) / static_cast<float>(ShotCountUntilLidIsFullyOpen));
}

host::Quaternion LevelEndCollectorBriefCaseView::LidGoal(float t) const {
  const host::Quaternion closed =
      BriefcaseLidClosedTransform ? BriefcaseLidClosedTransform->LocalRotation() : host::Identity();
  // Without an open marker both ends of the slerp are the closed rotation, so the lid stays closed
  // for any count.
  const host::Quaternion open = BriefcaseLidOpenTransform ? BriefcaseLidOpenTransform->LocalRotation() : closed;
  return glm::slerp(closed, open, t);
}

void LevelEndCollectorBriefCaseView::ShowMoneyLeft(int amount) {
  if (auto* text = MoneyLeftText.Get()) text->text = std::to_string(amount);
}

// Slots fill along X first, then Z, then upwards. With 4 by 3 looks, index 17 lands in layer 17 /
// 12 = 1, column 17 % 4 = 1 and line (17 / 4) % 3 = 1.
host::Vector3 LevelEndCollectorBriefCaseView::GetLocalPositionForCollection(int index) const {
  const host::Vector3 min = CollectAreaAABBMin ? CollectAreaAABBMin->LocalPosition() : host::Vector3(0.f);
  const host::Vector3 max = CollectAreaAABBMax ? CollectAreaAABBMax->LocalPosition() : min;
  // 64-bit, because the product of two large counts below could overflow an int.
  const std::int64_t nx = std::max(1, m_CountAlongX);
  const std::int64_t nz = std::max(1, m_CountAlongZ);
  const std::int64_t i = std::max(0, index);
  // One look per axis stands at the min corner instead of dividing by zero.
  const float stepX = nx > 1 ? (max.x - min.x) / static_cast<float>(nx - 1) : 0.f;
  const float stepZ = nz > 1 ? (max.z - min.z) / static_cast<float>(nz - 1) : 0.f;
  return {min.x + stepX * static_cast<float>(i % nx), min.y + kLayerHeight * static_cast<float>(i / (nx * nz)),
          min.z + stepZ * static_cast<float>((i / nx) % nz)};
}

void LevelEndCollectorBriefCaseView::OnProjectileCollectedAnimation(const host::Vector3& projectilePosition,
                                                                    int projectilePrefabIndex, float animationDuration) {
  LevelEndProjectileCollector* collector = Collector.Get();
  if (!collector) return;
  const int current = collector->Current();
  // The same floor of 1 as the collector uses, so the text reaches 0 exactly when the case is
  // full.
  const int capacity = std::max(1, collector->Capacity);
  ShowMoneyLeft(capacity - current);
  // The hit that fills the case animates twice as fast.
  const float d = current < capacity ? animationDuration : animationDuration * 0.5f;

  // Without a look only the flight and the shake are skipped; no slot is used up, and the lid
  // still moves.
  if (ProjectileView* look = TemporaryProjectileCreator::GetProjectileView(projectilePrefabIndex)) {
    host::Transform& t = look->GetTransform();
    t.SetPositionAndRotation(projectilePosition, host::Identity());
    // Parented before the tweens start because the jump target is in this view's local space.
    t.SetParent(&GetTransform(), true);
    m_Collected.emplace_back(look);
    // The slot counts looks, not value: a hit worth 3 lowers the money text by 3 but takes one
    // slot.
    const host::Vector3 target = GetLocalPositionForCollection(static_cast<int>(m_Collected.size()) - 1);

    host::Tweens::KillTweensOf(t, true);
    host::Sequence s = host::Tweens::NewSequence();
    // Jump, turn and shrink run together for 65% of d, and the case shakes when the look lands. At
    // one shot a second the collector sends 0.36 s, so the flight lasts about 0.23 s, or 0.12 s
    // for the filling hit.
    s.Append(host::Tweens::LocalJump(t, target, 0.6f, 1, d * 0.65f))
        .Join(host::Tweens::LocalRotate(t, host::Vector3(360.f, 0.f, 0.f), d * 0.65f, host::RotateMode::LocalAxisAdd))
        .Join(host::Tweens::Scale(t, 0.4f, d * 0.65f));
    if (auto* body = Briefcase.Get()) s.Append(host::Tweens::ShakeScale(*body, 0.35f, 0.1f, 10, 90.f, false));
  }

  if (auto* lid = BriefcaseLid.Get()) {
    host::Tweens::KillTweensOf(*lid, true);
    host::Tweens::LocalRotateQuaternion(*lid, LidGoal(LidOpenFraction(current)), d).SetEase(host::Ease::OutCubic);
  }
}

void LevelEndCollectorBriefCaseView::OnCollectorFilledAnimation(float animationDuration) {
  LevelEndProjectileCollector* collector = Collector.Get();
  const int current = collector ? collector->Current() : 0;
  // The sum is made in 64 bits, so a count at the int maximum is capped instead of overflowing.
  const host::Quaternion goal =
      LidGoal(LidOpenFraction(static_cast<int>(std::min<std::int64_t>(INT32_MAX, std::int64_t{current} + 1))));
  // Puts the lid back to its closed pose, where there is a closed marker, so the swing below
  // starts from there.
  RestoreScales();

  host::Transform& self = GetTransform();
  host::Tweens::KillTweensOf(self, true);
  // Scales every step with the requested duration. The steps add up to 0.5 s at the collector's
  // standard duration, which ends before it switches the case off at 0.8 s; twice the duration
  // doubles each step. Zero, negative or non-finite input plays at standard speed.
  const float u = std::isfinite(animationDuration) && animationDuration > 0.f
                      ? animationDuration / LevelEndProjectileCollector::kFilledAnimationDuration
                      : 1.f;
  host::Sequence s = host::Tweens::NewSequence();
  // Ties the sequence to this transform, the one Restore stops tweens on.
  s.SetTarget(&self);
  // A missing lid or body is replaced by a pause of equal length, so the later steps keep their
  // times.
  if (auto* lid = BriefcaseLid.Get())
    s.Append(host::Tweens::LocalRotateQuaternion(*lid, goal, u * 0.15f).SetEase(host::Ease::OutElastic));
  else
    s.AppendInterval(u * 0.15f);
  if (auto* body = Briefcase.Get()) s.Append(host::Tweens::ShakeScale(*body, u * 0.1f, 0.1f, 10, 90.f, false));
  else s.AppendInterval(u * 0.1f);
  s.Join(host::Tweens::Scale(self, host::Vector3(1.1f, 0.5f, 1.1f), u * 0.1f));
  // The case thins to nothing in X and Z while it stretches and rises, so it ends invisible;
  // RestoreScales undoes both scale and height.
  s.Append(host::Tweens::Scale(self, host::Vector3(0.f, 1.5f, 0.f), u * 0.25f));
  s.Join(host::Tweens::LocalMoveY(self, 0.75f, u * 0.25f));
}

void LevelEndCollectorBriefCaseView::RestoreScales() {
  host::Transform* lid = BriefcaseLid.Get();
  if (lid) {
    // Without a closed marker the lid keeps its current rotation and position; only its scale is
    // reset.
    if (auto* closed = BriefcaseLidClosedTransform.Get()) {
      lid->SetLocalRotation(closed->LocalRotation());
      lid->SetLocalPosition(closed->LocalPosition());
    }
    lid->SetLocalScale(host::Vector3(1.f));
  }
  if (auto* body = Briefcase.Get()) {
    body->SetLocalPosition(host::Vector3(0.f));
    body->SetLocalRotation(host::Identity());
    body->SetLocalScale(host::Vector3(1.f));
  }
  GetTransform().SetLocalPosition(host::Vector3(0.f));
  GetTransform().SetLocalScale(host::Vector3(1.f));
}

void LevelEndCollectorBriefCaseView::Restore() {
  // Stop what a fill or a hit shortly before still plays, so nothing moves the restored case.
  host::Tweens::KillTweensOf(GetTransform());
  if (auto* lid = BriefcaseLid.Get()) host::Tweens::KillTweensOf(*lid);
  if (auto* body = Briefcase.Get()) host::Tweens::KillTweensOf(*body);
  RestoreScales();
  for (const host::Ref<ProjectileView>& look : m_Collected) {
    if (ProjectileView* v = look.Get()) {
      // Stopped before the look is given back, so an unfinished flight cannot move it once it is
      // used elsewhere.
      host::Tweens::KillTweensOf(v->GetTransform());
      TemporaryProjectileCreator::ReturnProjectileView(v);
    }
  }
  // Also sends the next look to slot 0 again.
  m_Collected.clear();
  if (LevelEndProjectileCollector* collector = Collector.Get()) ShowMoneyLeft(std::max(1, collector->Capacity));
}

}  // namespace Halvorn
