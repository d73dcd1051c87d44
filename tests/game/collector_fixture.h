// Multi-gates, collectors and the conveyor from their real templates on a headless runtime:
// the four projectile looks, a level root for the ready notifications, a runner stand-in, the
// hub's values set to a run's start, and the floating texts recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/content/collector_templates.h"
#include "game/content/projectile_templates.h"
#include "game/frame/config.h"
#include "game/frame/observables_hub.h"
#include "game/gameplay/conveyor.h"
#include "game/gameplay/conveyor_view.h"
#include "game/gameplay/evo_multi_gate.h"
#include "game/gameplay/evo_multi_gate_view.h"
#include "game/gameplay/floating_text.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile_collector.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "game/levels/level_object.h"
#include "host/json.h"
#include "host/physics.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "host/text_mesh.h"
#include "support/host_fixture.h"

namespace collectors_test {

// Days in a year as the hub counts them, without leap years: year 1830 is 667950 days, which a
// float still holds exactly.
inline constexpr float kYear = 365.f;

// Tests act on collectors by hand through Ready, Hit, RunnerTo and Unload, and read the results
// from the filled and texts lists. A derived fixture must call this SetUp first and this TearDown
// last.
class CollectorTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::Config::ResetInstance();
    Halvorn::RegisterProjectileTemplates();
    Halvorn::RegisterCollectorTemplates();
    // The order of the look prefabs fixes the look indices passed to Hit: coin 0, banknote 1, card
    // 2 and cypto coin 3.
    Halvorn::GameResources::SetInstance(std::make_unique<Halvorn::GameResources>(
        std::vector<Halvorn::MaterialResource>{},
        std::vector<std::string>{Halvorn::kCoinLookPrefab, Halvorn::kBanknoteLookPrefab, Halvorn::kCardLookPrefab,
                                 Halvorn::kCyptoCoinLookPrefab},
        Halvorn::kProjectilePrefab));
    hub().PlayerFireRate().SetValue(2.f);
    hub().EvoDays().SetValue(1830.f * kYear);
    // Both counts are taken before any collector exists and before the fixture's own subscription
    // below, so tests can compare against them to find listeners left behind.
    baseEvoDaysListeners = hub().EvoDays().ValueChanged.Count();
    baseFilledListeners = hub().CollectorFilled().Event.Count();
    texts.clear();
    Halvorn::FloatingText::SetPresenter([this](const std::string& t, bool positive) { texts.emplace_back(t, positive); });
    filled.clear();
    // The count is stored at the moment of the event, because a later restore sets the collector
    // back to 0. A null collector is recorded as -1.
    m_filled = hub().CollectorFilled().Event.Subscribe([this](Halvorn::ProjectileCollector* c) {
      filled.emplace_back(c, c ? c->Current : -1);
    });
    level = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
    host::GameObject* r = host::GameObject::Create("runner");
    r->GetTransform().SetPosition(kAway);
    r->AddComponent<host::BoxCollider>()->SetSize(host::Vector3(0.5f));
    r->AddComponent<host::Rigidbody>()->SetKinematic(true);
    runner = r->AddComponent<Halvorn::PlayerCharacter>();
    runner->EvoYearsText = host::GameObject::Create("years", &r->GetTransform())->AddComponent<host::TextMesh>();
    runner->SetEnabled(false);  // placed by hand
  }
  // The subscription and the presenter both hold lambdas that capture this fixture, so they go
  // first, before anything can call into a finished test.
  void TearDown() override {
    m_filled.Release();
    Halvorn::FloatingText::SetPresenter(nullptr);
    Halvorn::GameResources::SetInstance(nullptr);
    host::RemoteConfig::Stop();
    Halvorn::Config::ResetInstance();
    HostTest::TearDown();
  }

  static Halvorn::ObservablesHub& hub() { return Halvorn::ObservablesHub::Instance(); }

  // A copy of a template, active, under the level root at a world position.
  template <class T>
  T* Make(const char* prefab, host::Vector3 at) {
    // The position is set after the copy is under the level root, so it is a world position
    // wherever the root stands.
    host::GameObject* g = host::Instantiate(*host::Prefabs::Find(prefab), &level->GetTransform());
    g->GetTransform().SetPosition(at);
    return g->GetComponent<T>();
  }
  Halvorn::EvoMultiGate* Gate(float z) { return Make<Halvorn::EvoMultiGate>(Halvorn::kEvoMultiGateId, {0.f, 0.f, z}); }
  Halvorn::ProjectileCollector* Collector(host::Vector3 at = {0.f, 0.f, 20.f}) {
    return Make<Halvorn::ProjectileCollector>(Halvorn::kProjectileCollectorId, at);
  }
  Halvorn::Conveyor* Belt() { return Make<Halvorn::Conveyor>(Halvorn::kConveyorId, {0.f, 0.f, 0.f}); }

  // Stands in for the loader's notification. Copies from Make have not had it, so a test calls it
  // before relying on what a level start sets up.
  void Ready(host::Component* c) {
    c->GetGameObject().GetComponent<Halvorn::LevelObject>()->LevelObjectsReady(*level, false);
  }
  void Unload(host::Component* c) { c->GetGameObject().GetComponent<Halvorn::LevelObject>()->LevelObjectsAboutUnload(*level); }

  // Game settings with these multi-gate lists (through remote configuration, as in play).
  void UseEvoGate(const std::vector<int>& requirements, const std::vector<int>& rewards) {
    // Started on a file that does not exist, so the values set below are the only ones.
    host::RemoteConfig::Start(TempDir() / "no-file.json");
    const host::Json settings{{"EvoGate", {{"GateUnlockLevelRequirements", requirements}, {"GateEvoRewards", rewards}}}};
    // The settings travel as a string inside the outer JSON, hence the dump. They are set before
    // Config is asked for its instance.
    host::RemoteConfig::SetValues(host::Json{{"v1.0_gameSettings", settings.dump()}});
    Halvorn::Config::Instance();
    Frames(1);
  }

  // A projectile of look index `look` hitting the collector; true when it asked for removal.
  static bool Hit(Halvorn::ICollectsProjectile* target, int look = 0, host::Vector3 at = {0.f, 1.f, 18.f}) {
    // Starts as false, so a true result can only come from the target itself.
    bool destroy = false;
    target->OnProjectileHit(at, look, look + 1, destroy);
    return destroy;
  }

  // The step lets physics report the contact at the new place before the call returns.
  void RunnerTo(host::Vector3 at) {
    runner->GetTransform().SetPosition(at);
    Steps(1);
  }
  // Needed between two contacts: without leaving first, a second RunnerTo to the same place would
  // not be a new contact.
  void RunnerAway() { RunnerTo(kAway); }

  // Far behind the places where the tests put collectors, so the waiting runner touches none of
  // them.
  static constexpr host::Vector3 kAway{0.f, 0.5f, -500.f};

  Halvorn::Level* level = nullptr;
  Halvorn::PlayerCharacter* runner = nullptr;
  std::vector<std::pair<std::string, bool>> texts;
  // Every CollectorFilled, with the count the collector held then.
  std::vector<std::pair<Halvorn::ProjectileCollector*, int>> filled;
  std::size_t baseEvoDaysListeners = 0;
  std::size_t baseFilledListeners = 0;

 private:
  host::Subscription m_filled;
};

}  // namespace collectors_test
