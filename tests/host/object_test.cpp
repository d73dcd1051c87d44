// Objects, the transform hierarchy, component lookup and weak references.
#include <gmock/gmock.h>

#include <glm/gtc/epsilon.hpp>

#include "host/log.h"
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

// An interface with no host::Component base: a pointer to it does not by itself lead to the object
// that owns it.
struct Shootable {
  virtual ~Shootable() = default;
  virtual int Hits() const = 0;
};
class Target : public host::Component, public Shootable {
 public:
  int Hits() const override { return 3; }
};
class Marker : public host::Component {};

// Compares each axis within 1e-4, since poses that went through a rotation and a scale are not
// exact in floats.
bool Near(const host::Vector3& a, const host::Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

using ObjectTest = HostTest;

TEST_F(ObjectTest, RefReadsEmptyOnceItsObjectIsDestroyed) {
  auto* g = host::GameObject::Create("A");
  Target* t = g->AddComponent<Target>();
  host::Ref<host::GameObject> obj(g);
  host::Ref<Target> comp(t);
  // The second argument names the component whose lifetime the reference follows, because
  // Shootable carries none of its own.
  host::Ref<Shootable> iface(static_cast<Shootable*>(t), t);
  host::Ref<host::Component> base = comp;
  EXPECT_TRUE(obj && comp && iface && base);
  EXPECT_EQ(iface->Hits(), 3);

  host::Destroy(g);
  EXPECT_TRUE(obj);  // deferred to the end of the frame
  EXPECT_TRUE(g->IsDestroying());
  // The end of this frame carries out the destruction. The object takes its component along, so
  // the references to the component, to its interface and to its base class empty together with
  // the one to the object.
  Frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(iface);
  EXPECT_FALSE(base);
  EXPECT_EQ(comp.Get(), nullptr);

  // A new object in the same slot is not mistaken for the old one.
  auto* again = host::GameObject::Create("B");
  EXPECT_FALSE(obj);
  EXPECT_NE(host::Ref<host::GameObject>(again), obj);
}

TEST_F(ObjectTest, DestroyImmediateEmptiesRefsAtOnceAndRemovesOneComponent) {
  auto* g = host::GameObject::Create("A");
  Target* t = g->AddComponent<Target>();
  g->AddComponent<Marker>();
  host::Ref<Target> comp(t);
  // No frame is run here: the reference and the lookup must be empty as soon as the call returns,
  // while the Marker beside it stays.
  host::DestroyImmediate(t);
  EXPECT_FALSE(comp);
  EXPECT_EQ(g->GetComponent<Target>(), nullptr);
  EXPECT_NE(g->GetComponent<Marker>(), nullptr);

  // The capture has to exist before the refused call, or the error would go unheard.
  host::LogCapture log;
  host::Destroy(&g->GetTransform());  // a transform stays with its object
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Transform"));
  host::Ref<host::GameObject> obj(g);
  host::DestroyImmediate(g);
  EXPECT_FALSE(obj);
}

TEST_F(ObjectTest, SetParentKeepsWorldPoseOrLocalValues) {
  auto* parent = host::GameObject::Create("Parent");
  parent->GetTransform().SetPosition({10.f, 0.f, 0.f});
  parent->GetTransform().SetLocalScale(host::Vector3(2.f));
  parent->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  auto* child = host::GameObject::Create("Child");
  child->GetTransform().SetPosition({1.f, 2.f, 3.f});

  // Keeping the world pose means new local values: under a parent scaled by 2 the child needs a
  // local scale of 0.5 to stay at 1 in the world.
  child->GetTransform().SetParent(&parent->GetTransform(), true);
  EXPECT_TRUE(Near(child->GetTransform().Position(), {1.f, 2.f, 3.f}));
  EXPECT_TRUE(Near(child->GetTransform().LossyScale(), host::Vector3(1.f)));

  // Detaching with the default argument keeps the world pose, so the local position is (1,2,3)
  // again before the second attach.
  child->GetTransform().SetParent(nullptr);
  // Now the local values stay and the world pose changes: scaling gives (2,4,6), the turn about y
  // gives (6,4,-2), and the parent's position moves that to (16,4,-2).
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  EXPECT_TRUE(Near(child->GetTransform().LocalPosition(), {1.f, 2.f, 3.f}));
  // Local (1,2,3), scaled by 2 and turned 90 degrees about y, then moved by (10,0,0).
  EXPECT_TRUE(Near(child->GetTransform().Position(), {16.f, 4.f, -2.f}));

  host::LogCapture log;
  parent->GetTransform().SetParent(&child->GetTransform());  // would make a loop
  EXPECT_EQ(parent->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "descendant"));
}

TEST_F(ObjectTest, ChildrenKeepTheirOrder) {
  auto* root = host::GameObject::Create("Root");
  for (const char* n : {"a", "b", "c"}) host::GameObject::Create(n, &root->GetTransform());
  host::Transform& t = root->GetTransform();
  // Moving the last child to the front shifts the others back by one, so b goes from index 1 to 2.
  t.GetChild(2)->SetSiblingIndex(0);
  std::vector<std::string> names;
  for (auto* c : t.Children()) names.push_back(c->GetGameObject().Name());
  EXPECT_THAT(names, ElementsAre("c", "a", "b"));
  // An index past the last child gives null.
  EXPECT_EQ(t.GetChild(7), nullptr);
  EXPECT_EQ(t.Find("b")->GetSiblingIndex(), 2);
}

TEST_F(ObjectTest, ComponentLookupAcrossTheHierarchy) {
  auto* root = host::GameObject::Create("Root");
  auto* mid = host::GameObject::Create("Mid", &root->GetTransform());
  auto* leaf = host::GameObject::Create("Leaf", &mid->GetTransform());
  Target* deep = leaf->AddComponent<Target>();
  Marker* top = root->AddComponent<Marker>();

  EXPECT_EQ(root->GetComponentInChildren<Target>(), deep);
  EXPECT_EQ(root->GetComponentInChildren<Shootable>(), deep);  // by interface
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), top);
  // Switching off the middle object also hides the leaf, which was not switched off itself;
  // passing true to a lookup brings it back.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Target>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Target>(true), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Target>(true).size(), 1u);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), top);  // root is still active
  EXPECT_EQ(host::FindObjectsOfType<Target>().size(), 0u);
  EXPECT_EQ(host::FindObjectsOfType<Target>(true).size(), 1u);
}

TEST_F(ObjectTest, FindObjectSeesOnlyLiveActiveObjects) {
  auto* a = host::GameObject::Create("Same");
  auto* b = host::GameObject::Create("Same");
  EXPECT_EQ(host::FindObject("Same"), a);  // the first made
  a->SetActive(false);
  EXPECT_EQ(host::FindObject("Same"), b);
  // Destruction is deferred and no frame follows, yet the name lookup must already skip b. With a
  // switched off, nothing is left to find.
  host::Destroy(b);
  EXPECT_EQ(host::FindObject("Same"), nullptr);
  EXPECT_EQ(host::FindObject("Nobody"), nullptr);
}

TEST_F(ObjectTest, LayersAreZeroToThirtyOne) {
  auto* g = host::GameObject::Create("G");
  // Layer 31 is the highest accepted value. The calls with 32 and -1 each log an error and leave
  // the layer at 31.
  host::LogCapture log;
  g->SetLayer(31);
  g->SetLayer(32);
  g->SetLayer(-1);
  EXPECT_EQ(g->Layer(), 31);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 2);
  g->SetTag("Player");
  EXPECT_TRUE(g->CompareTag("Player"));
}

TEST_F(ObjectTest, InstantiateKeepsThePrefabPoseUnderItsParent) {
  // The builder receives the root and fills it in; poses are set as local ones, so they are
  // relative to whatever parent the instance gets.
  host::Prefabs::Register("Post", [](host::GameObject& root) {
    root.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    host::GameObject::Create("Top", &root.GetTransform())->GetTransform().SetLocalPosition({0.f, 2.f, 0.f});
  });
  auto* holder = host::GameObject::Create("Holder");
  holder->GetTransform().SetPosition({5.f, 0.f, 0.f});
  // Find gives a pointer that is null for an unknown name; it can be dereferenced here because
  // Post was registered just above.
  host::GameObject* post = host::Instantiate(*host::Prefabs::Find("Post"), &holder->GetTransform());
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->Name(), "Post");
  // The holder's (5,0,0) plus the root's local (0,1,0). Top adds its own (0,2,0) to that and ends
  // at y 3.
  EXPECT_TRUE(Near(post->GetTransform().Position(), {5.f, 1.f, 0.f}));
  EXPECT_TRUE(Near(post->GetTransform().Find("Top")->Position(), {5.f, 3.f, 0.f}));
  EXPECT_EQ(host::Prefabs::Find("Missing"), nullptr);
  host::LogCapture log;
  // A prefab without a builder yields null and an error that names it.
  EXPECT_EQ(host::Instantiate(host::Prefab{"Empty", nullptr}), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Empty"));
  host::Prefabs::Clear();
}

TEST_F(ObjectTest, ResourceNamesCannotLeaveTheDataFolder) {
  host::LogCapture log;
  // A name that climbs out with dots and an absolute path are both refused, with one error each.
  EXPECT_FALSE(host::Resources::LoadText("../secret"));
  EXPECT_FALSE(host::Resources::LoadText("/etc/passwd"));
  EXPECT_EQ(log.Count(host::LogLevel::Error), 2);
  // Text set under a name is what LoadText returns for it.
  host::Resources::OverrideText("levels", "{}");
  EXPECT_EQ(host::Resources::LoadText("levels"), "{}");
}

}  // namespace

namespace {

// Made on demand by the destruction hook of another module.
struct LateModule : host::RuntimeModule {
  // Counts only the object destructions that come after this module was created.
  int objects = 0;
  void OnObjectDestroyed(host::GameObject&) override { ++objects; }
};
// Both hooks ask for LateModule. The first call creates it in the middle of the runtime's walk
// over its modules, and later calls get the same one.
struct HookModule : host::RuntimeModule {
  int components = 0, objects = 0;
  void OnComponentDestroyed(host::Component&) override {
    ++components;
    host::Runtime::Current().Module<LateModule>();
  }
  void OnObjectDestroyed(host::GameObject&) override {
    ++objects;
    host::Runtime::Current().Module<LateModule>();
  }
};

// The order matters: LateModule must not be requested before the first destruction, or the hooks
// would have nothing left to create. The reference to the HookModule is held throughout, so a
// module has to keep its address while the list grows.
TEST_F(HostTest, DestructionHooksMayCreateModules) {
  auto& hooks = runtime->Module<HookModule>();
  // Many modules: the list must grow (and move) while the hooks are being called.
  struct Filler : host::RuntimeModule {};
  runtime->Module<Filler>();
  auto* g = host::GameObject::Create("g");
  // Destroying the Marker runs the component hook, and that creates LateModule before either
  // object goes.
  host::DestroyImmediate(g->AddComponent<Marker>());
  EXPECT_EQ(hooks.components, 1);
  host::DestroyImmediate(host::GameObject::Create("h"));
  // Deferred, so the frame below must run before g is counted; h was destroyed at once, which
  // makes two.
  host::Destroy(g);
  Frames(1);
  EXPECT_EQ(hooks.objects, 2);
  // Created by the first hook, it hears the destructions after it.
  EXPECT_EQ(runtime->Module<LateModule>().objects, 2);
}

}  // namespace
