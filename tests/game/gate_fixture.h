// Gates, obstacles and bands on a bare headless runtime: a runner with a trigger-facing body,
// gates built from their components, a level root for the ready notifications, and the floating
// texts recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/floating_text.h"
#include "game/gameplay/gate.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level.h"
#include "game/levels/level_object.h"
#include "host/physics.h"
#include "host/text_mesh.h"
#include "spine_fixture.h"

namespace gates_test {

class GatesTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    texts.clear();
    Halvorn::FloatingText::SetPresenter([this](const std::string& t, bool positive) { texts.emplace_back(t, positive); });
    levelRoot = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
    host::GameObject* r = host::GameObject::Create("runner");
    r->GetTransform().SetPosition(host::Vector3(0.f, 0.5f, -5.f));
    r->AddComponent<host::BoxCollider>()->SetSize(host::Vector3(0.5f));
    r->AddComponent<host::Rigidbody>()->SetKinematic(true);
    runner = r->AddComponent<Halvorn::PlayerCharacter>();
    runner->EvoYearsText = host::GameObject::Create("years", &r->GetTransform())->AddComponent<host::TextMesh>();
    runner->SetEnabled(false);  // placed by hand; the run itself is tested with the character
  }
  void TearDown() override {
    Halvorn::FloatingText::SetPresenter(nullptr);
    SpineTest::TearDown();
  }

  Halvorn::Gate* MakeGate(host::Vector3 at, Halvorn::GateType type, float value, float change = 1.f,
                          int barricade = 0, float depth = 0.1f) {
    host::GameObject* g = host::GameObject::Create("gate");
    g->GetTransform().SetPosition(at);
    auto* data = Halvorn::AddLevelObjectSerialization<Halvorn::GateData>(*g);
    data->GateType = type;
    data->Value = value;
    data->ValueChangeOnHit = change;
    data->SetBarricade(barricade, Halvorn::GateBarricadeType::Planks);
    auto* box = g->AddComponent<host::BoxCollider>();
    box->SetSize(host::Vector3(2.f, 2.f, depth));
    box->SetTrigger(true);
    return g->AddComponent<Halvorn::Gate>();
  }

  void Ready(Halvorn::Gate* gate) {
    gate->GetGameObject().GetComponent<Halvorn::LevelObject>()->LevelObjectsReady(*levelRoot, false);
  }

  // Puts the runner inside the object at `at` and steps physics once.
  void RunnerTo(host::Vector3 at) {
    runner->GetTransform().SetPosition(at);
    Steps(1);
  }
  void RunnerAway() { RunnerTo(host::Vector3(0.f, 0.5f, -50.f)); }

  static bool Hit(Halvorn::Gate* gate) {
    bool destroy = false;
    gate->OnProjectileHit(host::Vector3(0.f), 0, 1, destroy);
    return destroy;
  }

  std::vector<std::pair<std::string, bool>> texts;
  Halvorn::Level* levelRoot = nullptr;
  Halvorn::PlayerCharacter* runner = nullptr;
};

}  // namespace gates_test
