/*
 * Turns hits into a count and, at the end of a run, one announcement. OnProjectileHit raises
 * Current and hands the look to the shown view; the view's completion callback calls
 * JumpToConveyor once the count stands at capacity, while runner contact and a change of kind call
 * it directly. m_IsActive gates all three ways: JumpToConveyor clears it, Restore and
 * LevelObjectsReady set it again. Views finish their animations through callbacks that re-enter
 * this class, so state is changed before a view is told to complete or restore.
 */
#include "game/gameplay/projectile_collector.h"

#include "game/frame/observables_hub.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile_collector_view.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "game/levels/game_resources.h"
#include "host/log.h"
#include "host/tween.h"

#include <algorithm>
#include <cmath>

namespace Halvorn {

const host::FieldTable& ProjectileCollectorData::Fields() const {
  static const host::FieldTable none;
  return none;
}

// Reuses a body or data component already on the object and adds one only where it is missing.
void ProjectileCollector::Awake() {
  host::GameObject& object = GetGameObject();
  Rb = object.GetComponent<host::Rigidbody>();
  if (!Rb) Rb = object.AddComponent<host::Rigidbody>();
  Rb->SetKinematic(true);
  Rb->SetUseGravity(false);
  m_Data = object.GetComponent<ProjectileCollectorData>();
  if (!m_Data) m_Data = AddLevelObjectSerialization<ProjectileCollectorData>(object);
}

// Days become whole years, the years pick a template index, and that template's kind is the
// answer; without a template it is Coin.
ProjectileType ProjectileCollector::KindFromDays(float days) {
  const int years = PlayerCharacter::WholeYears(days);
  const GameResources& resources = GameResources::Instance();
  const ProjectileViewTemplate* look = resources.GetProjectileViewByPrefabIndex(resources.GetProjectileViewIndex(years));
  return look ? look->ProjectileType : Halvorn::ProjectileType::Coin;
}

float ProjectileCollector::CollectionDuration(float fireRate, float multiplier) {
  // A rate of 0 (or not a number) would give an endless or undefined time: the look lands at once.
  if (!(fireRate > 0.f) || !std::isfinite(fireRate)) return 0.f;
  // At 2 shots per second and multiplier 1 this is 1 / 2 * 0.6 = 0.3 s; with multiplier 0.5 it is
  // 0.15 s.
  return 1.f / fireRate * kSecondsPerShot * multiplier;
}

// Null for an index outside the list and also for an entry whose view is gone, so callers check
// the result.
ProjectileCollectorView* ProjectileCollector::ShownView() const {
  if (m_ViewIndex < 0 || static_cast<std::size_t>(m_ViewIndex) >= ViewsPerStage.size()) return nullptr;
  return ViewsPerStage[static_cast<std::size_t>(m_ViewIndex)].Get();
}

void ProjectileCollector::OnEvoDaysUpdated(float newEvoDays) {
  const Halvorn::ProjectileType kind = KindFromDays(newEvoDays);
  if (kind != ProjectileType) {
    // An empty collector just changes its look. One that holds something keeps its look and
    // leaves, since its content is of the old kind.
    if (Current < 1) SetViewProjectileType(kind);
    else JumpToConveyor();
  }
  // Stored last: ProjectileType still names the old kind while JumpToConveyor runs.
  ProjectileType = kind;
}

void ProjectileCollector::SetViewProjectileType(Halvorn::ProjectileType projectileType) {
  if (ViewsPerStage.empty()) return;
  const int last = static_cast<int>(ViewsPerStage.size()) - 1;
  const int value = static_cast<int>(projectileType);
  // With two views, Card (2) is past the last index and uses view 1; a negative value also uses
  // the last.
  const int index = value >= 0 && value <= last ? value : last;
  // m_ViewIndex starts at 0, so a first call that resolves to 0 switches nothing and relies on
  // view 0 being shown already.
  if (index == m_ViewIndex) return;
  for (const auto& view : ViewsPerStage)
    if (view) view->SetActive(false);
  if (ProjectileCollectorView* view = ViewsPerStage[static_cast<std::size_t>(index)].Get()) view->SetActive(true);
  m_ViewIndex = index;
}

void ProjectileCollector::OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex, int,
                                          bool& shouldDestroyProjectile) {
  shouldDestroyProjectile = false;
  // An inactive collector leaves the flag false, so the projectile flies on. An active one uses up
  // the projectile whatever its kind.
  if (!m_IsActive) return;
  shouldDestroyProjectile = true;
  ProjectileView* look = TemporaryProjectileCreator::GetProjectileView(projectilePrefabIndex);
  if (look) look->GetTransform().SetPositionAndRotation(projectilePosition, host::Quaternion(1.f, 0.f, 0.f, 0.f));
  const ProjectileViewTemplate* kind = GameResources::Instance().GetProjectileViewByPrefabIndex(projectilePrefabIndex);
  if (kind && kind->ProjectileType == ProjectileType) {
    // Read before the count goes up: with capacity 7 it is true at Current 6, and that last look
    // flies in half the time.
    const bool fills = Current == m_Capacity - 1;
    Current = std::min(Current + 1, m_Capacity);
    // A listener may destroy this collector, so self is checked before any member is used again.
    host::Ref<ProjectileCollector> self(this);
    ProjectileCollected.Invoke();
    if (!self) return;
    AnimateProjectileCollection(
        look,
        [self] {
          // The count is tested when the animation ends, not when it starts, so a Restore in
          // between, which sets Current to 0, keeps a finished animation from sending the
          // collector off.
          if (self && self->Current == self->m_Capacity) self->JumpToConveyor();
        },
        fills ? 0.5f : 1.f);
    return;
  }
  if (!look) return;
  // Another kind bounces off, hops back one unit and goes.
  host::Transform& t = look->GetTransform();
  host::Ref<ProjectileView> lookRef(look);
  host::Sequence bounce = host::Tweens::NewSequence();
  bounce.Append(host::Tweens::Jump(t, t.Position() - host::Vector3(0.f, 0.f, 1.f), 1.f, 1, 0.5f, false));
  // No view takes over this look, so the sequence itself has to hand it back.
  bounce.AppendCallback([lookRef] {
    if (lookRef) TemporaryProjectileCreator::ReturnProjectileView(lookRef.Get());
  });
}

void ProjectileCollector::AnimateProjectileCollection(ProjectileView* newProjectileCollected,
                                                      std::function<void()> onComplete, float animDurationMultiplier) {
  if (ViewsPerStage.empty()) {
    host::Log::Warning(kNoView);
    return;
  }
  // The rate is read for each collection; a later change does not alter an animation already
  // started.
  const float duration =
      CollectionDuration(ObservablesHub::Instance().PlayerFireRate().Value(), animDurationMultiplier);
  ProjectileCollectorView* view = ShownView();
  if (!view || !newProjectileCollected) {
    // A lost look (or no look to show): nothing to animate, but the collection still counts.
    if (newProjectileCollected) TemporaryProjectileCreator::ReturnProjectileView(newProjectileCollected);
    if (onComplete) onComplete();
    return;
  }
  view->AnimateProjectileCollection(newProjectileCollected->GetGameObject(), duration, std::move(onComplete));
}

void ProjectileCollector::JumpToConveyor() {
  if (!m_IsActive) return;
  // Cleared before the view completes: the forced completion can run the callback from
  // OnProjectileHit, which calls this method again and must return at the check above, or the
  // event would be raised twice.
  m_IsActive = false;
  if (ProjectileCollectorView* view = ShownView()) view->ForceCompleteAnimation();
  ObservablesHub::Instance().CollectorFilled().TriggerEvent(this);
}

void ProjectileCollector::OnTriggerEnter(host::Collider& other) {
  if (m_IsActive && other.GetGameObject().GetComponent<PlayerCharacter>()) JumpToConveyor();
}

void ProjectileCollector::Restore() {
  // Zeroed before the views restore, because restoring completes a running animation and its
  // callback would otherwise still find a full count.
  Current = 0;
  GetGameObject().SetActive(true);
  m_IsActive = true;
  RestoreCollectorViews();
}

void ProjectileCollector::RestoreCollectorViews() {
  for (const auto& view : ViewsPerStage)
    if (view) view->Restore();
}

// Restore switches the object on, so hiding has to come second. The collector ends hidden, empty
// and with m_IsActive true.
void ProjectileCollector::HandleDestroy() {
  Restore();
  GetGameObject().SetActive(false);
}

void ProjectileCollector::LevelObjectsReady(Level&, LevelObject&) {
  Current = 0;
  m_IsActive = true;
  RestoreCollectorViews();
  host::Ref<ProjectileCollector> self(this);
  // Replaces any earlier registration: a second ready without an unload still listens once.
  m_EvoDaysSubscription = ObservablesHub::Instance().EvoDays().ValueChanged.Subscribe([self](float days) {
    if (self) self->OnEvoDaysUpdated(days);
  });
  // Applies the present value at once instead of waiting for a change. Current is already 0, so a
  // different kind swaps the view and does not send the collector away.
  OnEvoDaysUpdated(ObservablesHub::Instance().EvoDays().Value());
  ViewsShouldRestore.Invoke();
}

void ProjectileCollector::OnDestroy() { m_EvoDaysSubscription.Release(); }

void ProjectileCollector::LevelObjectsAboutUnload(Level&, LevelObject&) {
  // Restore also switches the object back on, so a collector hidden on delivery leaves the level
  // visible and empty.
  Restore();
  m_EvoDaysSubscription = host::Subscription();
}

}  // namespace Halvorn
