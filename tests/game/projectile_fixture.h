// Game resources with the real projectile templates, for projectile and player tests.
#pragma once

#include "game/content/projectile_templates.h"
#include "game/gameplay/collects_projectile.h"
#include "game/gameplay/projectile.h"
#include "game/levels/game_resources.h"
#include "host/physics.h"
#include "support/host_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace projectile_test {

// A collecting object stand-in: records each hit and asks for removal when told.
class Collector final : public host::Component, public Halvorn::ICollectsProjectile {
 public:
  struct Hit {
    host::Vector3 position;
    int index;
    int value;
  };
  bool destroy = true;
  std::vector<Hit> hits;
  void OnProjectileHit(const host::Vector3& position, int index, int value, bool& shouldDestroy) override {
    EXPECT_FALSE(shouldDestroy) << "the flag comes in false";
    hits.push_back({position, index, value});
    shouldDestroy = destroy;
  }
};

class ProjectileTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::RegisterProjectileTemplates();
    UseLooks({Halvorn::kCoinLookPrefab, Halvorn::kBanknoteLookPrefab, Halvorn::kCardLookPrefab,
              Halvorn::kCyptoCoinLookPrefab});
  }
  void TearDown() override {
    Halvorn::GameResources::SetInstance(nullptr);
    HostTest::TearDown();
  }
  void UseLooks(std::vector<std::string> looks) {
    Halvorn::GameResources::SetInstance(
        std::make_unique<Halvorn::GameResources>(std::vector<Halvorn::MaterialResource>{}, std::move(looks),
                                                 Halvorn::kProjectilePrefab));
  }
  // A box at z with a collector (or a plain blocker) on it.
  Collector* Wall(float z, bool collects = true, float x = 0.f) {
    auto* g = host::GameObject::Create("Wall");
    g->GetTransform().SetPosition({x, 0.f, z});
    g->AddComponent<host::BoxCollider>()->SetSize({2.f, 2.f, 0.1f});
    return collects ? g->AddComponent<Collector>() : nullptr;
  }
  static int Count() { return static_cast<int>(host::FindObjectsOfType<Halvorn::Projectile>().size()); }
};

}  // namespace projectile_test
