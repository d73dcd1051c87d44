// A test player: it looks ahead along the loaded level as a player reads the screen and says
// where to steer. It takes the better gate of a row by what each is worth in years
// (WorthInYears; shooting a red gate up or a barricade away when its shots allow), keeps out of
// the lane a moving obstacle sweeps, lines up with the next collector so its shots fill it, and
// passes the multi-gate in the best unlocked lane.
// The caller turns the wanted x into swipes; the player also counts knock-backs per object.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/content/collector_templates.h"
#include "game/content/gameplay_templates.h"
#include "game/frame/config.h"
#include "game/frame/settings.h"
#include "game/gameplay/band.h"
#include "game/gameplay/evo_multi_gate.h"
#include "game/gameplay/gate.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile_collector.h"
#include "game/levels/level.h"
#include "game/levels/level_object.h"
#include "host/event.h"

namespace autoplay {

// What passing an open gate adds to the runner, by the gate rules: evolution days (years x 365,
// months x 30, days), money (the value truncated), fire rate or range (the value x its gain).
struct GateGain {
  float days = 0.f, money = 0.f, fireRate = 0.f, range = 0.f;

  static GateGain Of(Halvorn::GateType type, float v, const Halvorn::GameSettings& s) {
    GateGain g;
    switch (type) {
      case Halvorn::GateType::FireRate: g.fireRate = v * s.FireRateGain; break;
      case Halvorn::GateType::Range: g.range = v * s.ProjectileRangeGain; break;
      case Halvorn::GateType::Money: g.money = std::trunc(v); break;
      case Halvorn::GateType::EvoYears: g.days = v * 365.f; break;
      case Halvorn::GateType::EvoMonths: g.days = v * 30.f; break;
      case Halvorn::GateType::EvoDays: g.days = v; break;
    }
    return g;
  }
  std::string Text() const {
    char t[64];
    if (days != 0.f) std::snprintf(t, sizeof t, "%+.0f days", static_cast<double>(days));
    else if (money != 0.f) std::snprintf(t, sizeof t, "%+.0f money", static_cast<double>(money));
    else if (fireRate != 0.f) std::snprintf(t, sizeof t, "%+.2f shots/s", static_cast<double>(fireRate));
    else std::snprintf(t, sizeof t, "%+.2f range", static_cast<double>(range));
    return t;
  }
};

class AutoPlayer {
 public:
  // Where the runner's body reaches either side of its x (its collider, with a margin), and how
  // far it can steer.
  static constexpr float kRunnerHalfWidth = 0.4f;
  static constexpr float kReach = Halvorn::PlayerCharacter::kHalfWidth;

  AutoPlayer(const AutoPlayer&) = delete;  // its knock-back listeners hold it by address
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  explicit AutoPlayer(Halvorn::Level& level) {
    for (const auto& ref : level.LevelObjects()) {
      Halvorn::LevelObject* lo = ref.Get();
      if (!lo) continue;
      const std::string& id = lo->Id;
      const host::Vector3 at = lo->GetTransform().Position();
      if (auto* gate = lo->GetComponent<Halvorn::Gate>()) m_Gates.emplace_back(gate);
      if (id == Halvorn::kAxeObstacleId || id == Halvorn::kSlidingObstacleId || id == Halvorn::kSpinnerObstacleId)
        m_Hazards.push_back(at);
      if (auto* c = lo->GetComponent<Halvorn::ProjectileCollector>()) m_Collectors.emplace_back(c);
      if (auto* g = lo->GetComponent<Halvorn::EvoMultiGate>()) m_MultiGates.emplace_back(g);
      if (auto* b = lo->GetComponent<Halvorn::BandData>()) m_Bands.emplace_back(b);
      if (id == "LevelEnd") {
        m_EndX = at.x;
        continue;  // its cases end the run; they are not obstacles to count
      }
      for (Halvorn::Obstacle* o : lo->GetGameObject().GetComponentsInChildren<Halvorn::Obstacle>(true)) {
        char name[64];
        std::snprintf(name, sizeof name, "%s at x %.1f z %.0f", id.c_str(), at.x, at.z);
        m_Knocks.push_back(o->PlayerKnockedBack.Subscribe([this, key = std::string(name)] { ++m_Hits[key]; }));
      }
    }
    m_Settings = *Halvorn::Config::Instance().GetGameSettings();
    m_Speed = m_Settings.ForwardSpeed;
    // Per gate row, the years one hit on its best gate adds.
    for (Halvorn::Gate* g : Alive(m_Gates)) {
      const Halvorn::GateData& d = *g->Data();
      const GateGain hit = GateGain::Of(d.GateType, d.ValueChangeOnHit, m_Settings);
      const float years = std::max(0.f, hit.days / 365.f + hit.money / 30.f);
      const float z = g->GetTransform().Position().z;
      auto row = std::find_if(m_RowHitYears.begin(), m_RowHitYears.end(),
                              [&](const std::pair<float, float>& r) { return std::abs(r.first - z) < 0.5f; });
      if (row == m_RowHitYears.end()) m_RowHitYears.emplace_back(z, years);
      else row->second = std::max(row->second, years);
    }
  }

  // What a gain at the gate row at z is worth to the run's end, in years, for a runner with this
  // fire rate and range:
  // - evolution time by its years; money at 30 to the year (about what a briefcase row pays:
  //   money counts, but a run's end is judged by its years);
  // - fire rate and range by the years their extra shots add to the gates still ahead: the
  //   runner shoots a row for range / speed seconds as it comes up to it, and every hit on the
  //   best gate of the row adds that gate's change per hit (hits on fire-rate and range gates
  //   are left out, and so are collectors and briefcases: they only need the shots a runner
  //   has).
  float WorthInYears(const GateGain& g, float z, float fireRate, float range) const {
    float ahead = 0.f;  // years one shot on each row ahead adds
    for (const auto& [rowZ, perHit] : m_RowHitYears)
      if (rowZ > z + 0.5f) ahead += perHit;
    const float extraShotsPerRow = (g.fireRate * range + fireRate * g.range) / m_Speed;
    return g.days / 365.f + g.money / 30.f + extraShotsPerRow * ahead;
  }

  // The x to steer to now.
  float DesiredX(const Halvorn::PlayerCharacter& runner) const {
    const host::Vector3 p = runner.GetTransform().Position();
    float want = Choice(runner, p);
    return AwayFromHazards(p, want);
  }

  // Knock-backs per object that gave any (named by type id and z).
  const std::map<std::string, int>& Hits() const { return m_Hits; }
  int TotalHits() const {
    int total = 0;
    for (const auto& [name, n] : m_Hits) total += n;
    return total;
  }

 private:
  static float Clamp(float x) { return std::clamp(x, -kReach + 0.05f, kReach - 0.05f); }

  // Shots that still reach a target ahead before the runner meets it.
  float ShotsBefore(const Halvorn::PlayerCharacter& runner, float distance) const {
    const float reach = std::min(distance, runner.ProjectileRange) - 1.f;
    return std::max(0.f, reach / m_Speed * runner.FireRate());
  }

  // Passing this gate, if the runner lines up with it now: whether its barricade can be shot away
  // in time (a knock-back and nothing gained when not), what it adds with the value it will have
  // after the shots that still land, and, between equals, the gate it is lined up with.
  struct Score {
    bool open = false;
    float years = 0.f;
    bool aligned = false;
    friend bool operator<(const Score& a, const Score& b) {
      return std::tie(a.open, a.years, a.aligned) < std::tie(b.open, b.years, b.aligned);
    }
  };
  Score GateScore(const Halvorn::PlayerCharacter& runner, Halvorn::Gate& gate, float distance, bool alignedNow) const {
    const Halvorn::GateData& d = *gate.Data();
    float shots = ShotsBefore(runner, distance);
    const int hp = gate.BarricadeHitPoints();
    if (hp > 0) {
      if (static_cast<float>(hp) > shots * 0.85f) return {false, {}, alignedNow};
      shots -= static_cast<float>(hp);
    }
    const GateGain gain = GateGain::Of(d.GateType, d.Value + d.ValueChangeOnHit * shots * 0.85f, m_Settings);
    return {true, WorthInYears(gain, gate.GetTransform().Position().z, runner.FireRate(), runner.ProjectileRange),
            alignedNow};
  }

  struct Next {
    float z = std::numeric_limits<float>::infinity();
    enum Kind { None, Gates, Collector, MultiGate, Bands } kind = None;
  };

  float Choice(const Halvorn::PlayerCharacter& runner, const host::Vector3& p) const {
    // Inside a row of gates (their triggers are 0.8 deep) it keeps its lane: steering away early
    // would brush the barricade of the gate beside the one it passes.
    for (Halvorn::Gate* g : Alive(m_Gates))
      if (std::abs(g->GetTransform().Position().z - p.z) < 0.4f + kRunnerHalfWidth + 0.1f) return p.x;
    // The nearest thing ahead that asks for a lane.
    Next next;
    auto consider = [&](float z, Next::Kind kind) {
      if (z < next.z) next = {z, kind};
    };
    for (Halvorn::Gate* g : Alive(m_Gates))
      if (!g->Consumed() && g->GetTransform().Position().z > p.z - 0.3f) consider(g->GetTransform().Position().z, Next::Gates);
    const Halvorn::ProjectileType kind = Halvorn::ProjectileCollector::KindFromDays(runner.EvoDays());
    for (Halvorn::ProjectileCollector* c : Alive(m_Collectors))
      if (c->IsActive() && c->ProjectileType == kind && c->GetTransform().Position().z > p.z + 0.2f)
        consider(c->GetTransform().Position().z, Next::Collector);
    for (Halvorn::EvoMultiGate* g : Alive(m_MultiGates))
      if (!g->Consumed() && g->GetTransform().Position().z > p.z - 0.3f) consider(g->GetTransform().Position().z, Next::MultiGate);
    for (Halvorn::BandData* b : Alive(m_Bands)) {
      const float z = b->GetTransform().Position().z;
      if (z + b->Length / 2.f > p.z) consider(std::max(z - b->Length / 2.f, p.z), Next::Bands);
    }
    const float distance = next.z - p.z;
    if (next.kind == Next::None || distance > 14.f) return m_EndX;

    switch (next.kind) {
      case Next::Gates: {
        // The row: every gate at that z. The runner may also pass beside a lone gate.
        float bestX = p.x;
        Score best;
        bool any = false;
        float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
        for (Halvorn::Gate* g : Alive(m_Gates)) {
          const host::Vector3 at = g->GetTransform().Position();
          if (g->Consumed() || std::abs(at.z - next.z) > 0.5f) continue;
          const float x = Clamp(at.x);
          const Score score = GateScore(runner, *g, distance, std::abs(p.x - at.x) < Halvorn::kGateWidth / 2.f);
          if (!any || best < score) best = score, bestX = x, any = true;
          lowest = std::min(lowest, at.x - Halvorn::kGateWidth / 2.f);
          highest = std::max(highest, at.x + Halvorn::kGateWidth / 2.f);
        }
        if (any && (!best.open || best.years < 0.f)) {
          // Around the row, where it leaves room.
          if (highest + kRunnerHalfWidth + 0.05f < kReach) return highest + kRunnerHalfWidth + 0.1f;
          if (lowest - kRunnerHalfWidth - 0.05f > -kReach) return lowest - kRunnerHalfWidth - 0.1f;
        }
        return bestX;
      }
      case Next::Collector: {
        for (Halvorn::ProjectileCollector* c : Alive(m_Collectors)) {
          const host::Vector3 at = c->GetTransform().Position();
          if (!c->IsActive() || c->ProjectileType != kind || std::abs(at.z - next.z) > 0.01f) continue;
          // Shoot it full; step aside rather than knock an empty one onto the belt.
          if (c->Current == 0 && distance < 1.6f)
            return at.x < 0.f ? at.x + Halvorn::kProjectileCollectorWidth / 2.f + kRunnerHalfWidth + 0.1f
                              : at.x - Halvorn::kProjectileCollectorWidth / 2.f - kRunnerHalfWidth - 0.1f;
          return Clamp(at.x);
        }
        return p.x;
      }
      case Next::MultiGate: {
        for (Halvorn::EvoMultiGate* g : Alive(m_MultiGates)) {
          const host::Vector3 at = g->GetTransform().Position();
          if (g->Consumed() || std::abs(at.z - next.z) > 0.01f) continue;
          const auto& need = g->GateUnlockLevelRequirements();
          const int n = static_cast<int>(need.size());
          if (n == 0) return p.x;
          int lane = 0;
          for (int i = 0; i < n; ++i)
            if (g->EvoYears() >= need[static_cast<std::size_t>(i)]) lane = i;
          const float w = Halvorn::kEvoMultiGateWidth / static_cast<float>(n);
          const float x = at.x - Halvorn::kEvoMultiGateWidth / 2.f + w * (static_cast<float>(lane) + 0.5f);
          // Inside the lane, clear of its pillars.
          return std::clamp(Clamp(x), at.x - Halvorn::kEvoMultiGateWidth / 2.f + w * static_cast<float>(lane) + 0.3f,
                            at.x - Halvorn::kEvoMultiGateWidth / 2.f + w * static_cast<float>(lane + 1) - 0.3f);
        }
        return p.x;
      }
      case Next::Bands: {
        // The fastest band of the row, or beside the row when every band slows.
        float bestX = p.x, best = -std::numeric_limits<float>::infinity();
        for (Halvorn::BandData* b : Alive(m_Bands)) {
          const host::Vector3 at = b->GetTransform().Position();
          if (std::abs(std::max(at.z - b->Length / 2.f, p.z) - next.z) > 0.5f) continue;
          if (b->SpeedEffect > best) best = b->SpeedEffect, bestX = Clamp(at.x);
        }
        return best >= 0.f ? bestX : p.x;
      }
      case Next::None: break;
    }
    return m_EndX;
  }

  // Keeps out of the band each moving obstacle sweeps while it is near (also when knocked back).
  float AwayFromHazards(const host::Vector3& p, float want) const {
    for (const host::Vector3& h : m_Hazards) {
      if (h.z < p.z - 1.5f || h.z > p.z + 6.f) continue;
      const float lo = h.x - Halvorn::kObstacleSweepHalfWidth - kRunnerHalfWidth - 0.1f;
      const float hi = h.x + Halvorn::kObstacleSweepHalfWidth + kRunnerHalfWidth + 0.1f;
      if (want <= lo || want >= hi) continue;
      const bool right = hi <= kReach, left = lo >= -kReach;
      if (right && (!left || std::abs(hi - want) <= std::abs(want - lo))) want = hi;
      else if (left) want = lo;
    }
    return Clamp(want);
  }

  // Objects of the level, held weakly: a dead one reads as gone.
  template <class T>
  static std::vector<T*> Alive(const std::vector<host::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }

  std::vector<host::Ref<Halvorn::Gate>> m_Gates;
  std::vector<host::Vector3> m_Hazards;
  std::vector<host::Ref<Halvorn::ProjectileCollector>> m_Collectors;
  std::vector<host::Ref<Halvorn::EvoMultiGate>> m_MultiGates;
  std::vector<host::Ref<Halvorn::BandData>> m_Bands;
  float m_EndX = 0.f;
  Halvorn::GameSettings m_Settings;
  float m_Speed = 3.f;
  std::vector<std::pair<float, float>> m_RowHitYears;  // gate row z, years a hit on its best gate adds
  std::map<std::string, int> m_Hits;
  std::vector<host::Subscription> m_Knocks;
};

}  // namespace autoplay
