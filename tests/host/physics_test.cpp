// Physics world: trigger and collision contacts, queries, bodies following transforms.
#include "host/physics.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/host_fixture.h"

using namespace host;
using testing_support::HostTest;

namespace {

// Records every contact callback as "phase:other" with the fixed step it came in.
class ContactProbe : public Component {
 public:
  struct Entry {
    std::string what;
    std::int64_t step;
  };
  std::vector<Entry> log;
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& c) override {
    Add("enter:", c);
    if (onEnter) onEnter(c);
  }
  void OnTriggerStay(Collider& c) override { Add("stay:", c); }
  void OnTriggerExit(Collider& c) override { Add("exit:", c); }
  void OnCollisionEnter(const Collision& c) override { Add("hit:", *c.collider); }
  void OnCollisionStay(const Collision& c) override { Add("touch:", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("leave:", *c.collider); }

  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : log) n += e.what == what;
    return n;
  }
  // The phases in order, runs of stays folded to one "stay*".
  std::string Sequence() const {
    std::string out;
    std::string last;
    for (auto& e : log) {
      std::string phase = e.what.substr(0, e.what.find(':'));
      if (phase == "stay" && last == "stay") continue;
      if (!out.empty()) out += ",";
      out += phase == "stay" ? "stay*" : phase;
      last = phase;
    }
    return out;
  }

 private:
  void Add(const char* phase, Collider& c) { log.push_back({phase + c.GetGameObject().Name(), Time::FixedStepCount()}); }
};

// Moves its kinematic body along +z by a fixed speed in every fixed step.
class Mover : public Component {
 public:
  float speed = 0.f;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->MovePosition(rb->Position() + Vector3(0.f, 0.f, speed * Time::FixedDeltaTime()));
  }
};

GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false, int layer = 0) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->GetTransform().SetPosition(pos);
  auto* c = g->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  return g;
}

GameObject* KinematicRunner(Vector3 pos, float speed) {
  GameObject* g = Box("runner", pos, Vector3(1.f));
  g->AddComponent<Rigidbody>()->SetKinematic(true);
  if (speed != 0.f) g->AddComponent<Mover>()->speed = speed;
  return g;
}

}  // namespace

// A kinematic runner crossing a static trigger 1 unit deep: enter once, stay while the boxes
// are within the contact slop (centres less than 1.01 units apart along z), exit once, at
// slow, fast and very fast speeds. A body stepping over the trigger in one step misses it
// (150 units/s: from z 2.99 to 5.99, never within 1 unit of the trigger's centre).
TEST_F(HostTest, KinematicBodyCrossingStaticTriggerAtDifferentSpeeds) {
  for (float speed : {1.f, 7.f, 40.f, 140.f, 150.f}) {
    SCOPED_TRACE(speed);
    GameObject* gate = Box("gate", Vector3(0.f, 0.f, 5.f), Vector3(2.f, 2.f, 1.f), true);
    auto* gateProbe = gate->AddComponent<ContactProbe>();
    GameObject* runner = KinematicRunner(Vector3(0.f, 0.f, 0.0123f), speed);
    auto* runnerProbe = runner->AddComponent<ContactProbe>();

    const float d = speed * Runtime::kFixedDeltaTime;
    const int steps = static_cast<int>(10.f / d) + 2;
    // Step k (1-based) sees the runner at z0 + k * d.
    int expectedTouching = 0;
    std::int64_t firstStep = -1;
    const std::int64_t base = Time::FixedStepCount();
    for (int k = 1; k <= steps; ++k)
      if (std::fabs(0.0123f + k * d - 5.f) < 1.f + Physics::kContactSlop) {
        ++expectedTouching;
        if (firstStep < 0) firstStep = base + k;
      }
    Steps(steps);

    if (expectedTouching == 0) {
      EXPECT_TRUE(gateProbe->log.empty());
    } else {
      EXPECT_EQ(gateProbe->Sequence(), expectedTouching > 1 ? "enter,stay*,exit" : "enter,exit");
      EXPECT_EQ(gateProbe->Count("enter:runner"), 1);
      EXPECT_EQ(gateProbe->Count("stay:runner"), expectedTouching - 1);
      EXPECT_EQ(gateProbe->Count("exit:runner"), 1);
      ASSERT_FALSE(gateProbe->log.empty());
      EXPECT_EQ(gateProbe->log.front().step, firstStep);
      // Both objects hear about the contact.
      EXPECT_EQ(runnerProbe->Count("enter:gate"), 1);
      EXPECT_EQ(runnerProbe->Count("exit:gate"), 1);
    }
    DestroyImmediate(gate);
    DestroyImmediate(runner);
    Steps(1);
  }
}

// Contacts of one step come in the order their colliders joined the world, not by object id or
// address: a trigger switched off and on again joins anew and is reported after one that stayed,
// though its id is older. Touching answers as the contacts count.
TEST_F(HostTest, ContactsOfOneStepComeInTheOrderTheirCollidersJoinedTheWorld) {
  GameObject* left = Box("left", Vector3(-1.f, 0.f, 2.f), Vector3(2.f, 2.f, 1.f), true);
  GameObject* right = Box("right", Vector3(1.f, 0.f, 2.f), Vector3(2.f, 2.f, 1.f), true);
  GameObject* runner = KinematicRunner(Vector3(0.f, 0.f, -3.f), 0.f);
  auto* probe = runner->AddComponent<ContactProbe>();
  const Collider& runnerBox = *runner->GetComponent<Collider>();
  for (const bool leftRejoins : {false, true, false}) {
    SCOPED_TRACE(leftRejoins ? "the left trigger joined again" : "the right trigger joined again");
    (leftRejoins ? left : right)->SetActive(false);
    (leftRejoins ? left : right)->SetActive(true);
    probe->log.clear();
    runner->GetComponent<Rigidbody>()->MovePosition(Vector3(0.f, 0.f, 2.f));  // on the seam of both
    Steps(1);
    ASSERT_EQ(probe->log.size(), 2u);
    EXPECT_EQ(probe->log[0].what, leftRejoins ? "enter:right" : "enter:left");
    EXPECT_EQ(probe->log[1].what, leftRejoins ? "enter:left" : "enter:right");
    EXPECT_TRUE(Physics::Touching(runnerBox, *left->GetComponent<Collider>()));
    EXPECT_TRUE(Physics::Touching(*right->GetComponent<Collider>(), runnerBox));
    runner->GetComponent<Rigidbody>()->MovePosition(Vector3(0.f, 0.f, -3.f));
    Steps(1);
    EXPECT_FALSE(Physics::Touching(runnerBox, *left->GetComponent<Collider>()));
  }
  left->SetActive(false);
  EXPECT_FALSE(Physics::Touching(runnerBox, *left->GetComponent<Collider>()));
  EXPECT_FALSE(Physics::Touching(runnerBox, runnerBox));
}

// A collider that leaves the world and joins again while the contacts of a step are being
// delivered takes a new place: what was still to be delivered about its old contacts is not,
// and the next step finds them afresh, after the contacts of colliders that stayed.
TEST_F(HostTest, AColliderThatRejoinsWhileContactsAreDeliveredTakesANewPlace) {
  GameObject* gate = Box("gate", Vector3(0.f, 0.f, 2.f), Vector3(4.f, 2.f, 1.f), true);
  GameObject* first = KinematicRunner(Vector3(-1.f, 0.f, -3.f), 0.f);
  first->SetName("first");
  GameObject* second = KinematicRunner(Vector3(1.8f, 0.f, -3.f), 0.f);
  second->SetName("second");
  // Touches the second runner where it stops (x 2.2 to 2.3), not the gate (which ends at x 2).
  GameObject* watcher = Box("watcher", Vector3(2.7f, 0.f, 2.f), Vector3(1.f), true);
  auto* gateProbe = gate->AddComponent<ContactProbe>();
  auto* secondProbe = second->AddComponent<ContactProbe>();
  bool rejoined = false;
  gateProbe->onEnter = [&](Collider&) {
    if (rejoined) return;
    rejoined = true;
    gate->SetActive(false);
    gate->SetActive(true);
  };
  first->GetComponent<Rigidbody>()->MovePosition(Vector3(-1.f, 0.f, 2.f));
  second->GetComponent<Rigidbody>()->MovePosition(Vector3(1.8f, 0.f, 2.f));
  Steps(1);
  const std::int64_t rejoinStep = Time::FixedStepCount();
  ASSERT_TRUE(rejoined);
  // The gate heard of the first runner and left; its contact with the second runner was gone.
  ASSERT_EQ(gateProbe->log.size(), 1u);
  EXPECT_EQ(gateProbe->log[0].what, "enter:first");
  for (const auto& e : secondProbe->log) EXPECT_NE(e.what, "enter:gate") << "in the step the gate left";
  EXPECT_EQ(secondProbe->Count("enter:watcher"), 1);

  secondProbe->log.clear();
  Steps(1);
  // Next step: both contacts of the gate are new, and the gate now joined after the watcher.
  EXPECT_EQ(gateProbe->Count("enter:first"), 2);
  EXPECT_EQ(gateProbe->Count("enter:second"), 1);
  EXPECT_EQ(gateProbe->Count("exit:first") + gateProbe->Count("exit:second"), 0);
  ASSERT_EQ(secondProbe->log.size(), 2u);
  EXPECT_EQ(secondProbe->log[0].what, "stay:watcher");
  EXPECT_EQ(secondProbe->log[1].what, "enter:gate");
  EXPECT_EQ(secondProbe->log[1].step, rejoinStep + 1);
  (void)watcher;
}

TEST_F(HostTest, ReenteringATriggerRaisesEnterAgain) {
  GameObject* gate = Box("gate", Vector3(0.f, 0.f, 2.f), Vector3(1.f), true);
  auto* probe = gate->AddComponent<ContactProbe>();
  GameObject* runner = KinematicRunner(Vector3(0.f), 0.f);
  auto* rb = runner->GetComponent<Rigidbody>();
  rb->MovePosition(Vector3(0.f, 0.f, 2.f));
  Steps(3);
  rb->MovePosition(Vector3(0.f, 0.f, -5.f));
  Steps(2);
  rb->MovePosition(Vector3(0.f, 0.f, 2.3f));
  Steps(2);
  EXPECT_EQ(probe->Sequence(), "enter,stay*,exit,enter,stay*");
}

TEST_F(HostTest, TransformMovedStaticTriggerMeetsStaticCollider) {
  // No rigid body on either side: a trigger moved by its transform (as a tween does).
  GameObject* wall = Box("wall", Vector3(0.f, 0.f, 10.f), Vector3(4.f, 4.f, 0.5f));
  GameObject* pickup = Box("pickup", Vector3(0.f, 0.f, 0.f), Vector3(1.f), true);
  auto* probe = pickup->AddComponent<ContactProbe>();
  auto* wallProbe = wall->AddComponent<ContactProbe>();
  Steps(2);
  EXPECT_TRUE(probe->log.empty());
  pickup->GetTransform().SetPosition(Vector3(0.f, 0.f, 9.8f));
  Steps(2);
  EXPECT_EQ(probe->Sequence(), "enter,stay*");
  EXPECT_EQ(wallProbe->Count("enter:pickup"), 1);
}

TEST_F(HostTest, ContactWithDestroyedObjectIsDroppedWithoutExit) {
  GameObject* gate = Box("gate", Vector3(0.f), Vector3(2.f), true);
  auto* probe = gate->AddComponent<ContactProbe>();
  GameObject* runner = KinematicRunner(Vector3(0.f, 0.f, 0.5f), 0.f);
  Steps(2);
  EXPECT_EQ(probe->Sequence(), "enter,stay*");
  Destroy(runner);  // deferred: still in the world this frame, but no longer talked about
  const std::size_t before = probe->log.size();
  Steps(3);
  EXPECT_EQ(probe->log.size(), before);
}

TEST_F(HostTest, DestroyingFromEnterCallbackStopsFurtherDelivery) {
  GameObject* gate = Box("gate", Vector3(0.f), Vector3(2.f), true);
  auto* first = gate->AddComponent<ContactProbe>();
  auto* second = gate->AddComponent<ContactProbe>();
  KinematicRunner(Vector3(0.f), 0.f);
  first->onEnter = [&](Collider& other) { Destroy(&other.GetGameObject()); };
  Steps(3);
  EXPECT_EQ(first->Count("enter:runner"), 1);
  EXPECT_TRUE(second->log.empty());
}

TEST_F(HostTest, SwitchingAColliderOffDropsItsContactsAndBackOnEntersAgain) {
  GameObject* gate = Box("gate", Vector3(0.f), Vector3(2.f), true);
  auto* probe = gate->AddComponent<ContactProbe>();
  GameObject* runner = KinematicRunner(Vector3(0.f), 0.f);
  auto* collider = runner->GetComponent<BoxCollider>();
  Steps(2);
  collider->SetEnabled(false);
  // At once: the same frame's queries no longer see it.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f), 0.1f).size(), 1u);  // the gate only
  Steps(2);
  collider->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(probe->Sequence(), "enter,stay*,enter");

  // An inactive object takes no part; reactivated, it enters again.
  runner->SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f), 0.1f).size(), 1u);
  Steps(1);
  runner->SetActive(true);
  Steps(1);
  EXPECT_EQ(probe->Count("enter:runner"), 3);
  EXPECT_EQ(probe->Count("exit:runner"), 0);

  // Removing the collider component alone keeps the object.
  DestroyImmediate(collider);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f), 0.1f).size(), 1u);
  Steps(2);
  EXPECT_EQ(probe->Count("enter:runner"), 3);
  EXPECT_NE(runner->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(HostTest, RaycastReturnsNearestHitHonouringMasksAndTriggers) {
  Box("near", Vector3(0.f, 0.f, 5.f), Vector3(2.f), false, 3);
  Box("trigger", Vector3(0.f, 0.f, 10.f), Vector3(2.f), true, 4);
  Box("far", Vector3(0.f, 0.f, 15.f), Vector3(2.f), false, 5);
  Box("aside", Vector3(5.f, 0.f, 2.f), Vector3(1.f));

  struct Case {
    const char* label;
    Vector3 origin;
    float maxDistance;
    std::uint32_t mask;
    const char* expected;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"nearest first", Vector3(0.f), 100.f, kAllLayers, "near", 4.f},
      {"mask skips the near box", Vector3(0.f), 100.f, ~(1u << 3), "trigger", 9.f},
      {"trigger colliders are hit", Vector3(0.f, 0.f, 7.f), 100.f, kAllLayers, "trigger", 2.f},
      {"only the far layer", Vector3(0.f), 100.f, 1u << 5, "far", 14.f},
      {"too short", Vector3(0.f), 3.9f, kAllLayers, nullptr, 0.f},
      {"starting inside a box does not report it", Vector3(0.f, 0.f, 5.f), 100.f, kAllLayers, "trigger", 4.f},
      {"empty mask", Vector3(0.f), 100.f, 0u, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, kForward * 3.f, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vector3(0.f), hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vector3(NAN, 0.f, 1.f), hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, NAN));
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, -1.f));
  EXPECT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit));  // no limit by default
}

// Two colliders that a ray enters at one distance: the one that joined the world first is hit,
// whichever was made first; switched off and on again, a collider joins anew and loses the tie.
TEST_F(HostTest, RayHitsAtOneDistanceGoToTheColliderThatJoinedFirst) {
  GameObject* a = Box("a", Vector3(0.f, 0.f, 5.f), Vector3(2.f));
  GameObject* b = Box("b", Vector3(0.f, 0.f, 5.f), Vector3(2.f));
  GameObject* c = Box("c", Vector3(0.f, 0.f, 5.f), Vector3(2.f));
  struct Case {
    GameObject* rejoins;  // switched off and on before the cast; null: none
    const char* hit;
  };
  // Join order after each case: abc, bca, cab, abc.
  const Case cases[] = {{nullptr, "a"}, {a, "b"}, {b, "c"}, {c, "a"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rejoins ? k.rejoins->Name() + " joined again" : std::string("as made"));
    if (k.rejoins) {
      k.rejoins->SetActive(false);
      k.rejoins->SetActive(true);
    }
    for (const float x : {0.f, 0.5f, -0.7f}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Vector3(x, 0.f, 0.f), kForward, hit, 100.f));
      EXPECT_EQ(hit.collider->GetGameObject().Name(), k.hit) << "x " << x;
      EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    }
  }
  (void)c;
}

TEST_F(HostTest, BoxAndSphereOverlaps) {
  GameObject* a = Box("a", Vector3(0.f), Vector3(1.f));
  GameObject* b = Box("b", Vector3(3.f, 0.f, 0.f), Vector3(1.f), true, 2);
  GameObject* c = GameObject::Create("c");
  c->GetTransform().SetPosition(Vector3(0.f, 0.f, 3.f));
  c->AddComponent<SphereCollider>()->SetRadius(0.5f);
  GameObject* d = GameObject::Create("d");
  d->GetTransform().SetPosition(Vector3(-3.f, 0.f, 0.f));
  auto* cap = d->AddComponent<CapsuleCollider>();
  cap->SetDirection(0);

  auto names = [](const std::vector<Collider*>& v) {
    std::string s;
    for (Collider* c : v) s += c->GetGameObject().Name();
    return s;
  };
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f), Vector3(10.f))), "abcd");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 0.f), Vector3(1.2f, 0.1f, 0.1f))), "ab");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 0.f), Vector3(1.2f, 0.1f, 0.1f), Identity(), 1u << 2)), "b");
  // A thin box between a and b misses both. A long thin box at (1.5, 0, 1.5) misses
  // everything along x, but turned 45 degrees about y it lies on the line from c to b.
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 0.f), Vector3(0.9f, 0.1f, 0.1f))), "");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 1.5f), Vector3(2.f, 0.1f, 0.1f))), "");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 1.5f), Vector3(2.f, 0.1f, 0.1f), EulerDegrees(0.f, 45.f, 0.f))), "bc");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(1.5f, 0.f, 1.5f), Vector3(1.2f, 0.1f, 0.1f), EulerDegrees(0.f, 45.f, 0.f))), "");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f, 0.f, 1.5f), Vector3(0.1f, 0.1f, 1.2f))), "ac");
  // The capsule reaches 1 unit along x from its centre.
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(-1.7f, 0.f, 0.f), 0.4f)), "d");
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(-1.7f, 0.f, 0.f), 0.25f)), "");
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0.f, 0.f, 1.5f), 1.1f)), "ac");
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0.f), -1.f)), "");
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(NAN), 1.f)), "");
  // Just apart is no overlap; just into it is.
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f, 1.001f, 0.f), Vector3(0.5f))), "");
  EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f, 0.999f, 0.f), Vector3(0.5f))), "a");
  (void)a;
  (void)b;
}

TEST_F(HostTest, ImpulseMovesADynamicBody) {
  GameObject* g = GameObject::Create("plank");
  g->AddComponent<BoxCollider>();
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  Steps(5);
  EXPECT_EQ(g->GetTransform().Position(), Vector3(0.f));
  // Breaking: dynamic, no gravity here to keep the numbers plain, one impulse.
  rb->SetKinematic(false);
  rb->SetUseGravity(false);
  rb->SetMass(2.f);
  rb->AddForceImpulse(Vector3(0.f, 0.f, 4.f));  // 2 units/s
  EXPECT_NEAR(rb->Velocity().z, 2.f, 1e-4f);
  Steps(10);  // 0.2 s
  EXPECT_NEAR(g->GetTransform().Position().z, 0.4f, 1e-3f);
  rb->AddTorqueImpulse(Vector3(0.f, 1.f, 0.f));
  Steps(5);
  EXPECT_GT(std::fabs(rb->AngularVelocity().y), 0.1f);
  EXPECT_GT(std::fabs(g->GetTransform().EulerAngles().y - 0.f), 0.1f);

  // With gravity the body falls; made kinematic again with zero velocity it stays put.
  rb->SetUseGravity(true);
  const float y0 = g->GetTransform().Position().y;
  Steps(10);
  EXPECT_LT(g->GetTransform().Position().y, y0 - 0.1f);
  rb->SetKinematic(true);
  rb->SetVelocity(Vector3(0.f));
  rb->SetAngularVelocity(Vector3(0.f));
  rb->SetPosition(Vector3(1.f, 2.f, 3.f));
  rb->SetRotation(Identity());
  Steps(5);
  EXPECT_EQ(g->GetTransform().Position(), Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(rb->Velocity(), Vector3(0.f));
}

TEST_F(HostTest, FallingBodyRaisesCollisionContacts) {
  GameObject* ground = Box("ground", Vector3(0.f, -0.5f, 0.f), Vector3(20.f, 1.f, 20.f));
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* ball = GameObject::Create("ball");
  ball->GetTransform().SetPosition(Vector3(0.f, 2.f, 0.f));
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  auto* ballProbe = ball->AddComponent<ContactProbe>();
  Steps(100);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_EQ(ballProbe->Count("hit:ground"), 1);
  EXPECT_GT(ballProbe->Count("touch:ground"), 10);
  EXPECT_EQ(groundProbe->Count("hit:ball"), 1);
}

TEST_F(HostTest, MovePositionIsAppliedInTheSimulationAfterFixedUpdate) {
  class Recorder : public Component {
   public:
    std::vector<float> seen;
    void FixedUpdate() override {
      seen.push_back(GetTransform().Position().z);
      GetComponent<Rigidbody>()->MovePosition(GetTransform().Position() + Vector3(0.f, 0.f, 1.f));
      seen.push_back(GetTransform().Position().z);  // unchanged until the step
    }
  };
  GameObject* g = Box("runner", Vector3(0.f), Vector3(1.f));
  g->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* rec = g->AddComponent<Recorder>();
  Steps(3);
  EXPECT_EQ(rec->seen, (std::vector<float>{0.f, 0.f, 1.f, 1.f, 2.f, 2.f}));
  EXPECT_EQ(g->GetTransform().Position().z, 3.f);
}

TEST_F(HostTest, CollidersFollowMovingReparentingAndScaling) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* target = Box("target", Vector3(0.f, 0.f, 5.f), Vector3(1.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  target->GetTransform().SetLocalScale(Vector3(3.f));
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

  target->GetTransform().SetParent(&parent->GetTransform(), false);  // local (0,0,5) under parent
  parent->GetTransform().SetPosition(Vector3(0.f, 0.f, 10.f));
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);

  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  parent->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));

  // Shape settings take effect for the next query too.
  target->GetComponent<BoxCollider>()->SetCenter(Vector3(0.f, 0.f, -1.f));  // 3 units in world
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);

  // Layers and destroyed colliders; the ignore-ray-cast layer only when the mask asks for it.
  target->SetLayer(kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
  EXPECT_TRUE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f, kAllLayers));
  target->SetLayer(7);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f, ~(1u << 7)));
  Destroy(target->GetComponent<BoxCollider>());
  EXPECT_FALSE(Physics::Raycast(Vector3(0.f), kForward, hit, 100.f));
}

TEST_F(HostTest, WorldBoundsOfEachShape) {
  GameObject* g = GameObject::Create("g");
  g->GetTransform().SetPosition(Vector3(1.f, 2.f, 3.f));
  g->GetTransform().SetLocalScale(Vector3(2.f, 1.f, 1.f));
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize(Vector3(3.f, 1.f, 1.f));
  box->SetCenter(Vector3(0.5f, 0.f, 0.f));
  Bounds b = box->WorldBounds();
  EXPECT_NEAR(b.center.x, 2.f, 1e-5f);
  EXPECT_NEAR(b.Size().x, 6.f, 1e-5f);
  EXPECT_NEAR(b.Size().y, 1.f, 1e-5f);

  g->GetTransform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
  b = box->WorldBounds();
  EXPECT_NEAR(b.Size().z, 6.f, 1e-4f);
  EXPECT_NEAR(b.Size().x, 1.f, 1e-4f);

  GameObject* h = GameObject::Create("h");
  auto* cap = h->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  cap->SetHeight(3.f);
  EXPECT_NEAR(cap->WorldBounds().Size().y, 3.f, 1e-5f);
  EXPECT_NEAR(cap->WorldBounds().Size().x, 1.f, 1e-5f);
  cap->SetHeight(0.2f);  // never shorter than its two caps
  EXPECT_NEAR(cap->WorldBounds().Size().y, 1.f, 1e-5f);
  auto* sphere = h->AddComponent<SphereCollider>();
  h->GetTransform().SetLocalScale(Vector3(1.f, 4.f, 1.f));
  EXPECT_NEAR(sphere->WorldBounds().extents.x, 2.f, 1e-5f);
}

TEST_F(HostTest, IgnoredLayerPairsRaiseNoContacts) {
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  GameObject* gate = Box("gate", Vector3(0.f), Vector3(2.f), true, 3);
  auto* probe = gate->AddComponent<ContactProbe>();
  GameObject* runner = KinematicRunner(Vector3(0.f), 0.f);
  runner->SetLayer(4);
  Steps(2);
  EXPECT_TRUE(probe->log.empty());
  runner->SetLayer(5);
  Steps(2);
  EXPECT_EQ(probe->Sequence(), "enter,stay*");
  // Queries still see both layers.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f), 0.1f).size(), 2u);
}
