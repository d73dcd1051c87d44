// The level end on a bare headless runtime: the real briefcase, finish and pickup templates,
// the projectile looks, a runner placed by hand, level-end settings from remote values, and the
// floating texts recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/content/level_end_templates.h"
#include "game/content/projectile_templates.h"
#include "game/frame/config.h"
#include "game/frame/observables_hub.h"
#include "game/gameplay/floating_text.h"
#include "game/gameplay/level_end_collector_briefcase_view.h"
#include "game/gameplay/level_end_projectile_collector.h"
#include "game/gameplay/level_end_projectile_collectors.h"
#include "game/gameplay/money_pickup.h"
#include "game/gameplay/player_character.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "game/levels/level_object.h"
#include "host/json.h"
#include "host/physics.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "spine_fixture.h"

namespace level_end_test {

class LevelEndTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    Halvorn::Config::ResetInstance();
    host::RemoteConfig::Start();
    Halvorn::RegisterProjectileTemplates();
    Halvorn::RegisterLevelEndTemplates();
    Halvorn::GameResources::SetInstance(std::make_unique<Halvorn::GameResources>(
        std::vector<Halvorn::MaterialResource>{},
        std::vector<std::string>{Halvorn::kCoinLookPrefab, Halvorn::kBanknoteLookPrefab, Halvorn::kCardLookPrefab,
                                 Halvorn::kCyptoCoinLookPrefab},
        Halvorn::kProjectilePrefab));
    Halvorn::ObservablesHub::Instance().PlayerFireRate().SetValue(1.f);
    texts.clear();
    Halvorn::FloatingText::SetPresenter([this](const std::string& t, bool positive) { texts.emplace_back(t, positive); });
    levelRoot = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
  }
  void TearDown() override {
    Halvorn::FloatingText::SetPresenter(nullptr);
    Halvorn::ObservablesHub::Instance().PlayerFireRate().SetValue(1.f);
    Halvorn::GameResources::SetInstance(nullptr);
    Halvorn::Config::ResetInstance();
    host::RemoteConfig::Stop();
    SpineTest::TearDown();
  }

  // Level-end settings as remote configuration would give them.
  void Area(const host::Json& levelEndArea) {
    host::RemoteConfig::SetValues(host::Json{{"v1.0_gameSettings", host::Json{{"LevelEndArea", levelEndArea}}.dump()}});
    Frames(1);
  }

  // The level-end object, placed at `at` before it wakes, as the level loader does.
  Halvorn::LevelEndProjectileCollectors* MakeEnd(host::Vector3 at = host::Vector3(0.f)) {
    host::GameObject* g = host::Instantiate(*host::Prefabs::Find(Halvorn::kLevelEndId), nullptr, false);
    g->GetTransform().SetPosition(at);
    g->SetActive(true);
    return g->GetComponent<Halvorn::LevelEndProjectileCollectors>();
  }

  // The runner, standing still until moved by hand.
  Halvorn::PlayerCharacter* MakeRunner() {
    host::GameObject* r = host::GameObject::Create("runner");
    r->GetTransform().SetPosition(host::Vector3(0.f, 0.5f, -50.f));
    r->AddComponent<host::BoxCollider>()->SetSize(host::Vector3(0.5f));
    r->AddComponent<host::Rigidbody>()->SetKinematic(true);
    auto* runner = r->AddComponent<Halvorn::PlayerCharacter>();
    runner->SetEnabled(false);
    return runner;
  }

  static Halvorn::LevelEndCollectorBriefCaseView* ViewOf(Halvorn::LevelEndProjectileCollector* c) {
    return c->GetGameObject().GetComponentInChildren<Halvorn::LevelEndCollectorBriefCaseView>(true);
  }
  static std::string TextOf(Halvorn::LevelEndProjectileCollector* c) {
    return ViewOf(c)->MoneyLeftText->text;
  }
  // A hit with this level-end value (look index value - 1); whether the projectile goes.
  static bool Hit(Halvorn::LevelEndProjectileCollector* c, int value) {
    bool destroy = false;
    c->OnProjectileHit(c->GetTransform().Position() + host::Vector3(0.f, 0.5f, -2.f), value - 1, value, destroy);
    return destroy;
  }
  static std::vector<Halvorn::MoneyPickup*> Pickups() {
    std::vector<Halvorn::MoneyPickup*> out;
    for (auto* p : host::FindObjectsOfType<Halvorn::MoneyPickup>())
      if (!p->GetGameObject().IsDestroying()) out.push_back(p);
    return out;
  }

  std::vector<std::pair<std::string, bool>> texts;
  Halvorn::Level* levelRoot = nullptr;
};

}  // namespace level_end_test
