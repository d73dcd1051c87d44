/*
 * Runs a gate split into side-by-side lanes, each with a required number of years and a reward.
 * LevelObjectsReady resets the gate and loads both lists from the game settings. Years are then
 * raised from outside, with AnimateEvoChange showing the progress, until the player's entry pays
 * out at most one lane and consumes the gate.
 */
#include "game/gameplay/evo_multi_gate.h"

#include "game/frame/config.h"
#include "game/frame/math_utils.h"
#include "game/gameplay/evo_multi_gate_view.h"
#include "game/gameplay/floating_text.h"
#include "game/gameplay/player_character.h"
#include "host/log.h"
#include "host/physics.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace Halvorn {

// The table is empty because the lane numbers come from the game settings, not from level data.
const host::FieldTable& EvoMultiGateData::Fields() const {
  static const host::FieldTable none;
  return none;
}

void EvoMultiGate::Awake() {
  host::GameObject& object = GetGameObject();
  if (!object.GetComponent<EvoMultiGateData>()) AddLevelObjectSerialization<EvoMultiGateData>(object);
  // OnTriggerEnter needs a collider to fire; one already on the object is kept with its own
  // settings.
  if (!object.GetComponent<host::Collider>()) object.AddComponent<host::BoxCollider>()->SetTrigger(true);
}

void EvoMultiGate::LevelObjectsReady(Level&, LevelObject&) {
  m_EvoYears = 0;
  m_Consumed = false;
  const auto& settings = Config::Instance().GetGameSettings()->EvoGate;
  m_GateUnlockLevelRequirements = settings.GateUnlockLevelRequirements;
  m_GateEvoRewards = settings.GateEvoRewards;
  // The lists are already stored at this point, so on a mismatch only the view update is skipped.
  if (m_GateUnlockLevelRequirements.size() != m_GateEvoRewards.size()) {
    host::Log::Error(kLengthMismatch);
    return;
  }
  if (EvoMultiGateView* view = View.Get()) {
    view->SetGateEvoYearTexts(m_GateEvoRewards);
    view->Restore();
  }
}

float EvoMultiGate::Progress(int evoYears, const std::vector<int>& requirements) {
  static constexpr std::array<float, 4> kValues{0.f, 0.33f, 0.66f, 1.f};
  // The leading 0 pairs with progress 0, and the first three requirements pair with 0.33, 0.66 and
  // 1.
  std::vector<float> intervals{0.f};
  for (std::size_t i = 0; i < requirements.size() && i < 3; ++i) intervals.push_back(static_cast<float>(requirements[i]));
  return MathUtils::Interpolate(static_cast<float>(evoYears), kValues, intervals);
}

// Counts each requirement met, whatever their order; an exact match counts. Requirements 5, 10 and
// 20 at 10 years give 2.
int EvoMultiGate::UnlockedCount(int evoYears, const std::vector<int>& requirements) {
  int unlocked = 0;
  for (int r : requirements)
    if (r <= evoYears) ++unlocked;
  return unlocked;
}

void EvoMultiGate::AnimateEvoChange(int newEvoYears) {
  const float progress = Progress(newEvoYears, m_GateUnlockLevelRequirements);
  const int unlocked = UnlockedCount(newEvoYears, m_GateUnlockLevelRequirements);
  if (EvoMultiGateView* view = View.Get()) view->AnimateEvoChange(progress, unlocked);
}

// Projectiles are absorbed without changing the years.
void EvoMultiGate::OnProjectileHit(const host::Vector3&, int, int, bool& shouldDestroyProjectile) {
  shouldDestroyProjectile = true;
}

// Maps a sideways offset from the gate's centre to a lane index, counted from the negative side.
// With w = 6, n = 3 and x = 1.5, (1.5 + 3) / 2 = 2.25 gives lane 2.
std::optional<int> EvoMultiGate::Lane(float x, float w, int n) {
  // No lanes: nothing to divide the width into.
  if (n <= 0 || !(w > 0.f)) return std::nullopt;
  const float half = w / 2.f;
  // Both edges are outside, and the negated form turns away a NaN offset as well.
  if (!(-half < x && x < half)) return std::nullopt;
  const float lane = (x + half) / (w / static_cast<float>(n));
  // Inside the width the quotient lies in [0, n]; the cast is safe and n itself is folded in.
  const int i = static_cast<int>(lane);
  return i < n - 1 ? i : n - 1;
}

void EvoMultiGate::OnTriggerEnter(host::Collider& other) {
  PlayerCharacter* player = other.GetGameObject().GetComponent<PlayerCharacter>();
  if (!player || m_Consumed) return;
  auto* collider = GetGameObject().GetComponent<host::Collider>();
  // With no collider the width is 0, so Lane finds nothing and no reward is paid.
  const float w = collider ? collider->WorldBounds().Size().x : 0.f;
  host::Transform& self = GetTransform();
  // Signed offset along the gate's own right axis.
  const float x = glm::dot(player->GetTransform().Position() - self.Position(), self.Right());
  const int n = static_cast<int>(m_GateUnlockLevelRequirements.size());
  if (const std::optional<int> lane = Lane(x, w, n)) {
    const auto i = static_cast<std::size_t>(*lane);
    // With lists of different lengths a lane without a reward pays nothing.
    if (i < m_GateEvoRewards.size() && m_EvoYears >= m_GateUnlockLevelRequirements[i]) {
      const int reward = m_GateEvoRewards[i];
      FloatingText::Show("+ " + std::to_string(reward) + " years", true);
      // In 64 bits: a remote reward times 365 may not fit an int.
      const std::int64_t days = static_cast<std::int64_t>(reward) * 365;
      // Years are paid as days: a reward of 2 adds 730.
      player->SetEvoDays(player->EvoDays() + static_cast<float>(days));
      if (EvoMultiGateView* view = View.Get()) view->AnimateGatePassed(*lane);
    }
  }
  // Set even when the lane was locked or missed, so the player gets a single try per level.
  m_Consumed = true;
}

}  // namespace Halvorn
