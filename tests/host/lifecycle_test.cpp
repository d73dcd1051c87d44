// Order of component callbacks: waking, starting, activation, destruction.
#include <gmock/gmock.h>

#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "support/host_fixture.h"
#include "support/probe.h"

using testing::ElementsAre;
using testing_support::HostTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Gives the tests probes that write their callbacks as "name.Callback" lines into one shared
// journal, so the order of the lines is the order of calls across all the probes.
class LifecycleTest : public HostTest {
 protected:
  // The name serves both the object, for FindObject, and the probe's journal lines. Outside a
  // construction scope the component wakes right here, so a test that only cares about later
  // callbacks clears the journal after calling this.
  Probe* Make(const std::string& name, host::Transform* parent = nullptr) {
    auto* g = host::GameObject::Create(name, parent);
    return g->AddComponent<Probe>(journal, name);
  }
  Journal journal;
};

TEST_F(LifecycleTest, SceneWakesEveryComponentBeforeAnyStarts) {
  bool sawWholeSceneInAwake = false;
  host::SceneManager::Register("Level", [&] {
    auto* a = host::GameObject::Create("A");
    auto* a1 = a->AddComponent<Probe>(journal, "A1");
    a->AddComponent<Probe>(journal, "A2");
    auto* b = host::GameObject::Create("B", &a->GetTransform());
    b->AddComponent<Probe>(journal, "B1");
    auto* hidden = host::GameObject::Create("Hidden");
    hidden->AddComponent<Probe>(journal, "H1");
    // Switched off while the scene is still being built, before anything wakes, so H1 gets no
    // Awake even though it was added to an active object.
    hidden->SetActive(false);
    // Awake sees the finished scene: the child exists and has its component.
    a1->onAwake = [&](Probe&) { sawWholeSceneInAwake = host::FindObject("B") && host::FindObject("B")->GetComponent<Probe>(); };
  });
  ASSERT_TRUE(host::SceneManager::LoadScene("Level"));
  // Awake and OnEnable come as a pair for each component, in hierarchy order: both components of
  // A, then its child B. No Start appears because no frame has run yet.
  EXPECT_THAT(journal.lines, ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B1.Awake", "B1.OnEnable"));
  EXPECT_TRUE(sawWholeSceneInAwake);

  journal.Clear();
  Frames(1);
  // Each phase passes over all the components before the next phase begins, so B1 has started
  // before A1 gets its first Update.
  EXPECT_THAT(journal.lines, ElementsAre("A1.Start", "A2.Start", "B1.Start", "A1.Update", "A2.Update", "B1.Update",
                                         "A1.LateUpdate", "A2.LateUpdate", "B1.LateUpdate"));
  journal.Clear();
  Frames(1);
  EXPECT_EQ(journal.Count("A1.Start"), 0);
  EXPECT_EQ(journal.Count("H1.Awake"), 0);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenActivated) {
  host::Prefabs::Register("Crate", [&](host::GameObject& root) {
    root.AddComponent<Probe>(journal, "Crate");
    auto* child = host::GameObject::Create("Lid", &root.GetTransform());
    child->AddComponent<Probe>(journal, "Lid");
  });
  // The last argument asks for an inactive instance, so the three frames below leave the journal
  // empty.
  host::GameObject* crate = host::Instantiate(*host::Prefabs::Find("Crate"), nullptr, false);
  ASSERT_NE(crate, nullptr);
  Frames(3);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(crate->ActiveSelf());
  host::GameObject* lid = crate->GetTransform().Find("Lid") ? &crate->GetTransform().Find("Lid")->GetGameObject() : nullptr;
  ASSERT_NE(lid, nullptr);
  // The lid's own flag is on; only its inactive root keeps it from being active in the hierarchy.
  // That is why activating the root alone wakes both.
  EXPECT_TRUE(lid->ActiveSelf());
  EXPECT_FALSE(lid->ActiveInHierarchy());

  // Waking happens inside this call, root before child, while Start waits for the next frame.
  crate->SetActive(true);
  EXPECT_THAT(journal.lines, ElementsAre("Crate.Awake", "Crate.OnEnable", "Lid.Awake", "Lid.OnEnable"));
  journal.Clear();
  Frames(1);
  EXPECT_THAT(journal.lines, ElementsAre("Crate.Start", "Lid.Start", "Crate.Update", "Lid.Update", "Crate.LateUpdate",
                                         "Lid.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationNeverWakesOrStartsAgain) {
  Probe* parent = Make("P");
  Probe* child = Make("C", &parent->GetTransform());
  Frames(1);
  journal.Clear();

  // Callbacks run inside SetActive, parent before child, and the child is disabled through its
  // parent without its own flag being touched.
  parent->GetGameObject().SetActive(false);
  EXPECT_THAT(journal.lines, ElementsAre("P.OnDisable", "C.OnDisable"));
  EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(child->IsActiveAndEnabled());
  journal.Clear();
  Frames(2);
  EXPECT_TRUE(journal.lines.empty());

  parent->GetGameObject().SetActive(true);
  EXPECT_THAT(journal.lines, ElementsAre("P.OnEnable", "C.OnEnable"));
  journal.Clear();
  Frames(1);
  EXPECT_THAT(journal.lines, ElementsAre("P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"));

  // A child switched off itself stays off when its parent comes back.
  child->GetGameObject().SetActive(false);
  parent->GetGameObject().SetActive(false);
  parent->GetGameObject().SetActive(true);
  EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());

  // Disabling only the component.
  journal.Clear();
  // The object itself stays active. The child is still switched off from the step above, so only
  // the parent reports OnDisable.
  parent->SetEnabled(false);
  EXPECT_THAT(journal.lines, ElementsAre("P.OnDisable"));
  Frames(1);
  EXPECT_EQ(journal.Count("P.Update"), 0);
}

TEST_F(LifecycleTest, ComponentEnabledFirstAfterStartupStartsBeforeItsFirstUpdate) {
  Probe* p = Make("P");
  // The probe woke when it was made but is disabled before its first frame, so its Start stays
  // pending through the two frames below. Enabling it gives OnEnable at once, and the next frame
  // runs Start before Update.
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(journal.Count("P.Start"), 0);
  journal.Clear();
  p->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(journal.lines, ElementsAre("P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"));
}

// Destroy from inside each callback: the object gets no further callbacks, its
// OnDisable and OnDestroy run once, and its Ref reads empty after the frame.
struct DestroyCase {
  // Must be one of the five names compared in the test body; with another name no hook is set and
  // the object is never destroyed.
  const char* callback;
  bool immediate;
};
// Shown by gtest in place of the raw bytes of the case.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.callback << (c.immediate ? " immediate" : " deferred"); }

class DestroyInsideCallback : public LifecycleTest, public testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInsideCallback, NoFurtherCallbacks) {
  const DestroyCase c = GetParam();
  const std::string when = c.callback;
  // Destroys the whole object and not just the probe, so the sibling Y goes down with X.
  auto kill = [immediate = c.immediate](Probe& p) {
    if (immediate)
      host::DestroyImmediate(&p.GetGameObject());
    else
      host::Destroy(&p.GetGameObject());
  };
  // The FixedUpdate cases search the journal for X.FixedUpdate, so fixed steps have to be
  // recorded.
  journal.fixedSteps = true;
  host::GameObject* g = nullptr;
  {
    host::Runtime::ConstructionScope scope;  // hooks are in place before Awake
    g = host::GameObject::Create("X");
    Probe* p = g->AddComponent<Probe>(journal, "X");
    g->AddComponent<Probe>(journal, "Y");  // a sibling that would run after it
    if (when == "Awake") p->onAwake = kill;
    if (when == "Start") p->onStart = kill;
    if (when == "FixedUpdate") p->onFixedUpdate = kill;
    if (when == "Update") p->onUpdate = kill;
    if (when == "LateUpdate") p->onLateUpdate = kill;
  }
  host::Ref<host::GameObject> ref(g);
  Frames(3);
  EXPECT_FALSE(ref);
  const int at = journal.IndexOf("X." + when);
  ASSERT_GE(at, 0);
  // After the destroying call, only the teardown of the two components follows.
  std::vector<std::string> after(journal.lines.begin() + at + 1, journal.lines.end());
  // Y comes after X, so when X destroys the object in Awake, Y may or may not still wake; both
  // outcomes are accepted. In the other cases both woke earlier and only teardown lines may
  // follow.
  for (auto& line : after)
    EXPECT_TRUE(line.find("OnDisable") != std::string::npos || line.find("OnDestroy") != std::string::npos ||
                (when == "Awake" && line == "Y.Awake") || (when == "Awake" && line == "Y.OnEnable"))
        << "unexpected " << line << " after X." << when;
  EXPECT_EQ(journal.Count("X.OnDestroy"), 1);
  // Holds either way: a Y that never woke gets no OnDestroy (0 and 0), one that woke gets exactly
  // one for its Awake.
  EXPECT_EQ(journal.Count("Y.OnDestroy"), journal.Count("Y.Awake"));
  // Not exactly one, since a probe destroyed in its own Awake may never have been enabled.
  EXPECT_LE(journal.Count("X.OnDisable"), 1);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DestroyInsideCallback,
                         testing::Values(DestroyCase{"Awake", false}, DestroyCase{"Start", false},
                                         DestroyCase{"FixedUpdate", false}, DestroyCase{"Update", false},
                                         DestroyCase{"LateUpdate", false}, DestroyCase{"Awake", true},
                                         DestroyCase{"Start", true}, DestroyCase{"FixedUpdate", true},
                                         DestroyCase{"Update", true}, DestroyCase{"LateUpdate", true}),
                         [](const auto& info) {
                           // Test names in gtest must be unique and made of letters, digits or
                           // underscores. Callback plus suffix gives that, for example
                           // AwakeDeferred and AwakeImmediate.
                           return std::string(info.param.callback) + (info.param.immediate ? "Immediate" : "Deferred");
                         });

TEST_F(LifecycleTest, DestroyedLaterInTheSameFrameObjectGetsNoUpdate) {
  Probe* first = Make("First");
  Probe* second = Make("Second");
  Frames(1);
  journal.Clear();
  // First updates before Second, so this runs while Second's Update is still to come. Destroy is
  // deferred, yet the target must lose its remaining callbacks at once and be torn down by the end
  // of the same frame.
  first->onUpdate = [&](Probe&) { host::Destroy(&second->GetGameObject()); };
  host::Ref<Probe> secondRef(second);
  Frames(1);
  EXPECT_EQ(journal.Count("Second.Update"), 0);
  EXPECT_EQ(journal.Count("Second.LateUpdate"), 0);
  EXPECT_EQ(journal.Count("Second.OnDestroy"), 1);
  EXPECT_FALSE(secondRef);
}

TEST_F(LifecycleTest, DestroyTwiceAndDestroyOfTheDeadAreHarmless) {
  Probe* p = Make("P");
  host::GameObject* g = &p->GetGameObject();
  host::Ref<host::GameObject> ref(g);
  // The destruction waits for the frame below, so g still points to a live object in the second
  // call, which must not queue a second OnDestroy.
  host::Destroy(g);
  host::Destroy(g);
  host::Destroy(static_cast<host::GameObject*>(nullptr));
  Frames(1);
  EXPECT_EQ(journal.Count("P.OnDestroy"), 1);
  EXPECT_FALSE(ref);
  host::Destroy(ref.Get());  // null by now
  EXPECT_FALSE(host::FindObject("P"));
}

TEST_F(LifecycleTest, DestructionCallbacksThatDestroyMoreRunEachOnce) {
  Probe* parent = Make("P");
  Probe* child = Make("C", &parent->GetTransform());
  Probe* other = Make("O");
  Frames(1);
  journal.Clear();
  // The child's teardown destroys its parent (already going) and another object, at once.
  child->onDestroy = [&](Probe&) {
    // Comes back into a teardown that is still running, so the parent has to be recognised as
    // already going or its callbacks would run twice.
    host::DestroyImmediate(&parent->GetGameObject());
    // Unrelated to the parent, so its full teardown runs nested inside the child's.
    host::DestroyImmediate(&other->GetGameObject());
  };
  // Here a component destroys itself from its own OnDestroy, the tightest form of the same
  // re-entry.
  parent->onDestroy = [&](Probe& self) { host::DestroyImmediate(&self); };
  host::DestroyImmediate(&parent->GetGameObject());
  EXPECT_EQ(journal.Count("P.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("C.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("O.OnDestroy"), 1);
  EXPECT_EQ(journal.IndexOf("P.OnDisable") < journal.IndexOf("P.OnDestroy"), true);
  Frames(1);
  EXPECT_EQ(host::FindObject("P"), nullptr);
  EXPECT_EQ(host::FindObject("O"), nullptr);
}

TEST_F(LifecycleTest, ChildDestroyingItsParentFromOnDestroyDoesNotRepeatCallbacks) {
  Probe* parent = Make("P");
  Probe* child = Make("C", &parent->GetTransform());
  Frames(1);
  journal.Clear();
  // The reverse of the nesting above: teardown starts at the child, whose callback destroys the
  // parent, and the parent's teardown then meets a child that is already being destroyed and must
  // skip it.
  child->onDestroy = [&](Probe&) { host::DestroyImmediate(&parent->GetGameObject()); };
  host::DestroyImmediate(&child->GetGameObject());
  EXPECT_EQ(journal.Count("C.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("P.OnDestroy"), 1);
  // Nothing is checked after this frame; it has to run through with both objects gone.
  Frames(1);
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachAwokenComponents) {
  Make("A");
  journal.Clear();
  // No frame has run, so these callbacks reach a component that is awake but has not started.
  runtime->SetApplicationPaused(true);
  runtime->SetApplicationPaused(false);
  runtime->Quit();
  // The second call must do nothing, which is why the journal holds a single A.Quit. After
  // quitting, RunFrame returns false.
  runtime->Quit();
  EXPECT_THAT(journal.lines, ElementsAre("A.Pause", "A.Resume", "A.Quit"));
  EXPECT_FALSE(runtime->RunFrame(1.0 / 60.0));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  Probe* host = Make("Host");
  Probe* added = nullptr;
  host->onUpdate = [&](Probe& self) {
    // AddComponent wakes the new probe at once, but it joins neither Start nor Update of the
    // running frame. The check on added matters because this hook runs again in the second frame
    // and would add another probe.
    if (!added) added = self.GetGameObject().AddComponent<Probe>(journal, "Added");
  };
  Frames(1);
  EXPECT_EQ(journal.Count("Added.Awake"), 1);
  EXPECT_EQ(journal.Count("Added.Start"), 0);
  EXPECT_EQ(journal.Count("Added.Update"), 0);
  Frames(1);
  EXPECT_LT(journal.IndexOf("Added.Start"), journal.IndexOf("Added.Update"));
}

}  // namespace
