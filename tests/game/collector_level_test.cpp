// The shipped level with collectors: loaded through the real library and pool, the runner
// running and firing by itself, collectors sent, carried and counted by the multi-gate.
#include "collector_fixture.h"
#include "game/content/collector_templates.h"
#include "game/content/gameplay_templates.h"
#include "game/content/level_end_templates.h"
#include "game/content/player_template.h"
#include "game/content/road_templates.h"
#include "game/frame/config.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"
#include "host/log.h"

namespace {

using collectors_test::CollectorTest;

class CollectorLevelTest : public CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    host::Destroy(&runner->GetGameObject());  // the level brings its own
    Halvorn::RegisterRoadTemplates();
    Halvorn::RegisterPlayerTemplate();
    Halvorn::RegisterGameplayTemplates();
    Halvorn::RegisterLevelEndTemplates();
    Halvorn::GameResources::SetInstance(nullptr);
    Halvorn::LevelObjectLibrary::SetInstance(nullptr);
    Halvorn::LevelRepository::ResetInstance();
    Frames(1);
  }
  void TearDown() override {
    Halvorn::LevelLoader::UnloadLevel();
    Halvorn::LevelObjectLibrary::SetInstance(nullptr);
    Halvorn::LevelRepository::ResetInstance();
    CollectorTest::TearDown();
  }
  // The first level of the pack with a multi-gate.
  static std::shared_ptr<Halvorn::LevelData> LevelWithCollectors() {
    auto& repo = Halvorn::LevelRepository::Instance();
    for (int i = 0; i < repo.LevelCount(); ++i)
      if (auto level = repo.GetLevel(i))
        for (const auto& o : level->Objects)
          if (o.T == Halvorn::kEvoMultiGateId) return level;
    return nullptr;
  }
};

TEST_F(CollectorLevelTest, CollectorsReachTheMultiGateThroughTheConveyor) {
  auto data = LevelWithCollectors();
  ASSERT_NE(data, nullptr);
  host::LogCapture log;
  Halvorn::Level* root = Halvorn::LevelLoader::LoadLevel(data.get());
  ASSERT_NE(root, nullptr);
  auto gates = root->GetGameObject().GetComponentsInChildren<Halvorn::EvoMultiGate>();
  auto belts = root->GetGameObject().GetComponentsInChildren<Halvorn::Conveyor>();
  ASSERT_EQ(gates.size(), 1u);
  ASSERT_EQ(belts.size(), 1u);
  EXPECT_GT(belts[0]->View->ConveyorSegmentsParent->ChildCount(), 0u);
  // The collectors stand left and right of the middle: the runner takes the left ones.
  auto* player = root->Player()->GetComponent<Halvorn::PlayerCharacter>();
  player->SwipeInputOnSwiped({-10.f, 0.f});  // all the way left, under the left collectors
  Steps(1);
  ASSERT_LT(player->GetTransform().Position().x, -1.f);
  const float gateZ = gates[0]->GetTransform().Position().z;
  Steps(static_cast<int>(50.f * (gateZ / Halvorn::Config::Instance().GetGameSettings()->ForwardSpeed + 2.f)));
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  EXPECT_GE(filled.size(), 3u);
  EXPECT_GT(gates[0]->EvoYears(), 0) << "deliveries arrived before the runner did";
  EXPECT_TRUE(gates[0]->Consumed());

  // The next level reuses the pooled objects: every collector is back, empty and listening once.
  Halvorn::LevelLoader::UnloadLevel();
  EXPECT_EQ(hub().EvoDays().ValueChanged.Count(), baseEvoDaysListeners);
  root = Halvorn::LevelLoader::LoadLevel(data.get());
  for (auto* c : root->GetGameObject().GetComponentsInChildren<Halvorn::ProjectileCollector>()) {
    EXPECT_EQ(c->Current, 0);
    EXPECT_TRUE(c->IsActive());
  }
  EXPECT_TRUE(root->GetGameObject().GetComponentsInChildren<Halvorn::Conveyor>()[0]->Collectors().empty());
}

}  // namespace
