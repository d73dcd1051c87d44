/*
 * Drives the level loader with small hand-registered prefabs and checks what it builds, whom it
 * notifies and what it hands back to the pool. A load takes each entry's type from the library,
 * gets an object from the pool or a new copy, applies the data and then sends the ready
 * notifications; unloading notifies first and then pools the objects, so several tests load twice
 * to see the reuse. Probes write what they saw to global records that SetUp clears. Prefabs have
 * to be registered before the library is made, because a listed name without one is reported and
 * left out.
 */
#include "game/content/road_templates.h"
#include "game/frame/layer.h"
#include "game/frame/general_manager.h"
#include "game/frame/layer.h"
#include "game/frame/registry.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "game/levels/curve_provider.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_object_pool.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "support/host_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Halvorn;
using host::LogLevel;

namespace loader_test {

// A data component shaped like a gate's, for the pool and reset checks.
class GateData : public LevelObjectSerialization {
  // These are the members the level data can set by name. On reuse, one the data leaves out starts
  // again from its template value.
  HOST_FIELDS(GateData, Value, ValueChangeOnHit)
 public:
  // Tests recognise an untouched or freshly reset gate by this 10, so the values they set
  // themselves, such as 3, 25 and 40, must differ from it.
  float Value = 10.f;
  float ValueChangeOnHit = 1.f;
};

// One notification as it looked at that moment. Everything is copied, since the object goes on
// changing and is later pooled.
struct Seen {
  std::string object;
  std::string event;
  bool everyObjectActive;
  // The gate's Value, or -1 for an object without GateData, such as the player.
  float value;
};
// Global because the probes are made inside prefab builders, which know nothing of the running
// test. The order of entries is the order of the notifications.
std::vector<Seen> g_seen;
// Counts wakings, so a test can show that making a copy wakes nothing.
int g_awake = 0;

// Records every notification and what the level looked like when it came.
class Probe : public host::Component, public ILevelObjectEvents {
 public:
  void Awake() override { ++g_awake; }
  void LevelObjectsReady(Level& level, LevelObject& lo) override { Record(level, lo, "ready"); }
  void LevelObjectsAboutUnload(Level& level, LevelObject& lo) override { Record(level, lo, "unload"); }

 private:
  // Looks at the whole level from inside one object's notification. That is how the tests tell
  // whether the others were already active on load, or still active on unload.
  static void Record(Level& level, LevelObject& lo, const char* event) {
    bool active = true;
    // One missing or inactive object makes the result false for good; the null test comes before
    // the object is used.
    for (auto& o : level.LevelObjects()) active = active && o && o->GetGameObject().ActiveInHierarchy();
    auto* data = lo.GetComponent<GateData>();
    g_seen.push_back({lo.GetGameObject().Name(), event, active, data ? data->Value : -1.f});
  }
};

// Builds a child of its object when it wakes, as the level end builds its briefcase rows.
class BuildsAChild : public host::Component {
 public:
  // The child appears only on waking, after the template has been built, so whatever is applied to
  // all parts must also reach children made this late.
  void Awake() override { host::GameObject::Create("built", &GetTransform()); }
};

// Builds one level entry on the ground, with z stored as the second coordinate. An empty name
// leaves N unset, and the object is then called by its type, such as T_Gate. Without gate data no
// component entry is added, so the template values stay.
LevelObjectData Entry(std::string type, std::string name, float x, float z, host::Json gateD = nullptr) {
  LevelObjectData e;
  e.T = std::move(type);
  if (!name.empty()) e.N = std::move(name);
  e.P = Vec2(x, z);
  if (!gateD.is_null()) e.C.emplace_back("GateData", std::move(gateD));
  return e;
}

// Unnamed gates one unit apart along z. All of them are called T_Gate, the name by which Alive
// counts them.
LevelData Gates(int count) {
  LevelData level;
  for (int i = 0; i < count; ++i) level.Objects.push_back(Entry("Gate", "", 0.f, static_cast<float>(i)));
  return level;
}

class LoaderTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_seen.clear();
    g_awake = 0;
    RegisterRoadTemplates();
    host::Prefabs::Register("Gate", [](host::GameObject& root) {
      root.AddComponent<LevelObject>()->Id = "Gate";
      root.AddComponent<GateData>();
      root.AddComponent<Probe>();
    });
    host::Prefabs::Register("Player", [](host::GameObject& root) {
      root.AddComponent<LevelObject>()->Id = "Player";
      root.AddComponent<Probe>();
    });
    // Comes last, once all four names have a prefab.
    UseLibrary({"LineRoad", "SinRoad", "Gate", "Player"});
  }
  void TearDown() override {
    // The library goes before the prefabs its entries name.
    LevelObjectLibrary::SetInstance(nullptr);
    host::Prefabs::Clear();
    HostTest::TearDown();
  }
  void UseLibrary(std::vector<std::string> names) {
    LevelObjectLibrary::SetInstance(std::make_unique<LevelObjectLibrary>(std::move(names)));
  }
  // Counts inactive objects as well, so idle ones in the pool are included. Objects already being
  // destroyed are left out.
  int Alive(const std::string& name) const {
    int n = 0;
    for (auto& g : runtime->Objects())
      if (g->Name() == name && !g->IsDestroying()) ++n;
    return n;
  }
  // The loaded level's objects in data order, with entries of unknown type missing. Needs a loaded
  // level, as the root is used without a check.
  std::vector<LevelObject*> Built() const {
    std::vector<LevelObject*> out;
    for (auto& r : LevelLoader::LoadedLevel()->LevelObjects()) out.push_back(r.Get());
    return out;
  }
};

TEST_F(LoaderTest, LibraryReportsBadRowsAndMakesInactiveCopies) {
  host::Prefabs::Register("NoLevelObject", [](host::GameObject&) {});
  host::LogCapture log;
  // Four rows, three of them bad: a name without a prefab, a second Gate, and a prefab that has no
  // LevelObject.
  UseLibrary({"Gate", "Missing", "Gate", "NoLevelObject"});
  auto& library = LevelObjectLibrary::Instance();
  EXPECT_EQ(library.GetObjectPrefab("Gate")->PrefabName, "Gate");
  EXPECT_EQ(library.GetObjectPrefab("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate entry in LevelObjects: Gate"));
  int missing = 0;
  // The text is compared whole, as nothing follows the colon. Two are expected: one for the name
  // without a prefab, one for the prefab without a LevelObject.
  for (auto& e : log.Entries()) missing += e.level == LogLevel::Error && e.text == "Missing prefab entry in LevelObjects: ";
  EXPECT_EQ(missing, 2);

  log.Clear();
  // A type the library does not know gives null from the pool without a further error.
  EXPECT_EQ(LevelObjectPool::Instance().GetObject("Unknown"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  LevelObject* copy = library.CreateObject("Gate");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
  // A copy has to stay asleep until its data is in place; waking it earlier would show its
  // components the template values.
  EXPECT_EQ(g_awake, 0);  // nothing has woken, the template probe included
  EXPECT_EQ(copy->GetTransform().Parent(), nullptr);

  // A template that stops building its LevelObject (or is unregistered) yields no object.
  host::Prefabs::Register("Gate", [](host::GameObject&) {});
  EXPECT_EQ(library.CreateObject("Gate"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelObject component is missing for Gate"));
  host::Prefabs::Clear();
  EXPECT_EQ(library.CreateObject("Gate"), nullptr);
}

TEST_F(LoaderTest, LibraryReadsItsResourceAndSurvivesABadOne) {
  host::Resources::OverrideText("LevelObjectLibrary", R"({"LevelObjectList":[{"Prefab":"Gate"}, null, {"Prefab":"SinRoad"}]})");
  // Dropping the instance makes the next Instance() call read the resource again.
  LevelObjectLibrary::SetInstance(nullptr);
  EXPECT_NE(LevelObjectLibrary::Instance().GetObjectPrefab("SinRoad"), nullptr);
  // The null entry is skipped without losing the one after it: three entries, two kept.
  EXPECT_EQ(LevelObjectLibrary::Instance().LevelObjectList().size(), 2u);

  host::LogCapture log;
  // Cut off in the middle of the list, so it cannot be parsed. The result is an error and an empty
  // library.
  host::Resources::OverrideText("LevelObjectLibrary", "[1,2");
  LevelObjectLibrary::SetInstance(nullptr);
  EXPECT_EQ(LevelObjectLibrary::Instance().GetObjectPrefab("Gate"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelObjectLibrary parse exception:"));
}

TEST_F(LoaderTest, ReadyNotificationsSeeEveryObjectActiveInDataOrder) {
  LevelData level;
  level.Distance = 250.f;
  level.Id = "L1";
  // Mixes named and unnamed entries. Only the first gate carries data, so the second shows the
  // template value in the same load.
  level.Objects = {Entry("LineRoad", "line", 0, 0), Entry("Gate", "", -1, 30, {{"Value", 3}}),
                   Entry("Player", "player", 0, 0), Entry("Gate", "g2", 1, 60)};
  Level* root = LevelLoader::LoadLevel(&level);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetGameObject().Name(), "Level");
  EXPECT_EQ(root->Distance, 250.f);
  EXPECT_EQ(root->Id(), std::optional<std::string>("L1"));

  ASSERT_EQ(g_seen.size(), 3u);  // the road has no probe
  // The gate comes before the player because it stands earlier in the data; the player gets no
  // precedence.
  EXPECT_EQ(g_seen[0].object, "T_Gate");
  EXPECT_EQ(g_seen[1].object, "player");
  EXPECT_EQ(g_seen[2].object, "g2");
  for (auto& s : g_seen) {
    EXPECT_EQ(s.event, "ready");
    EXPECT_TRUE(s.everyObjectActive);
  }
  // The data is already applied when the ready notification comes: 3 from the entry, and 10 for
  // the gate without one.
  EXPECT_EQ(g_seen[0].value, 3.f);
  EXPECT_EQ(g_seen[2].value, 10.f);

  ASSERT_EQ(Built().size(), 4u);
  // The entry's -1 and 30 become x and z, with y at 0.
  EXPECT_EQ(Built()[1]->GetTransform().Position(), host::Vector3(-1, 0, 30));
  EXPECT_EQ(Built()[1]->GetTransform().Parent(), &root->GetTransform());
  EXPECT_EQ(root->Player(), root->GetLevelObject("player"));
  ASSERT_NE(root->Curve(), nullptr);
  // CurveObject is not set in this level, yet the road named line supplies the curve, a straight
  // one.
  EXPECT_FALSE(root->Curve()->IsGenerated());
  // The first gate has no name, but an empty name must not find it.
  EXPECT_EQ(root->GetLevelObject(""), nullptr);
}

TEST_F(LoaderTest, NamesCurvesAndPlayersFollowTheirRules) {
  host::LogCapture log;
  LevelData level;
  level.CurveObject = "road";
  level.Objects = {Entry("Gate", "road", 0, 0),      // no provider: reported, a later one may serve
                   Entry("SinRoad", "road", 0, 0),   // supplies the curve
                   Entry("LineRoad", "road", 0, 0),  // a second curve: reported, first kept
                   Entry("Player", "player", 0, 0), Entry("Player", "player", 0, 5), Entry("Nope", "x", 0, 0)};
  // Index 1 is the SinRoad, the first of the three objects named road that can supply a curve.
  level.Objects[1].C.emplace_back("SinCurveProvider", host::Json{{"Amplitude", 8}, {"Frequency", 400}});
  Level* root = LevelLoader::LoadLevel(&level);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong CurveProvider:road !!!"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Must be one CurveProvider in a Level. Previously set before road !!!"));
  ASSERT_NE(root->Curve(), nullptr);
  EXPECT_TRUE(root->Curve()->IsGenerated());
  // 100 is a quarter of the period of 400, where the sine is 1, so the sideways shift is the full
  // amplitude of 8.
  EXPECT_NEAR(root->Curve()->QueryWorld({0, 0, 100}).PointInWorldSpace.x, 8.f, 1e-4f);
  EXPECT_EQ(Built().size(), 5u);  // the unknown type id is skipped
  // The later player wins the player slot; the name index keeps the first.
  EXPECT_EQ(root->Player()->GetTransform().Position().z, 5.f);
  EXPECT_EQ(root->GetLevelObject("player")->GetTransform().Position().z, 0.f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate name in level: player"));
}

// Every object a placed object holds is on the level-objects layer, which ignores itself, so
// objects never meet one another: the roots, their children at any depth and what they build
// when they wake. A part that chose a layer keeps it; the runner and its parts keep theirs.
TEST_F(LoaderTest, PlacedObjectsAndAllTheirPartsAreOnTheLevelObjectsLayer) {
  // Covers each way a part can arise: a child, a child of that child, one with a layer of its own,
  // and one built on waking.
  host::Prefabs::Register("Framed", [](host::GameObject& root) {
    root.AddComponent<LevelObject>()->Id = "Framed";
    root.AddComponent<BuildsAChild>();
    host::GameObject* post = host::GameObject::Create("post", &root.GetTransform());
    host::GameObject::Create("cap", &post->GetTransform());
    host::GameObject::Create("piece", &root.GetTransform())->SetLayer(host::kIgnoreRaycastLayer);
  });
  host::Prefabs::Register("Player", [](host::GameObject& root) {
    root.AddComponent<LevelObject>()->Id = "Player";
    host::GameObject::Create("label", &root.GetTransform());
  });
  UseLibrary({"Framed", "Player"});
  LevelData level;
  level.Objects = {Entry("Player", "player", 0, 0), Entry("Framed", "", 0, 10), Entry("Framed", "", 0, 10)};
  Level* root = LevelLoader::LoadLevel(&level);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(Built().size(), 3u);
  const int kLayer = static_cast<int>(Layer::LevelObjects);
  EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(kLayer, kLayer));
  // A std::function because the lambda calls itself for the children. The path it carries names
  // the failing part in the message.
  std::function<void(const host::Transform&, const std::string&, int)> expectLayer =
      [&](const host::Transform& t, const std::string& path, int layer) {
        const std::string here = path + "/" + t.GetGameObject().Name();
        const int want = t.GetGameObject().Name() == "piece" ? host::kIgnoreRaycastLayer : layer;
        EXPECT_EQ(t.GetGameObject().Layer(), want) << here;
        for (const host::Transform* child : t.Children()) expectLayer(*child, here, layer);
      };
  // Starts at 1 because the player is the first entry. Two framed objects stand in the same place,
  // the case in which colliding with each other would matter.
  for (int i = 1; i < 3; ++i) {
    const host::Transform& framed = Built()[static_cast<std::size_t>(i)]->GetTransform();
    ASSERT_EQ(framed.Children().size(), 3u) << "post, piece and the child built at waking";
    expectLayer(framed, "", kLayer);
  }
  // The runner and its label stay on layer 0, so that they still meet the objects on the other
  // layer.
  expectLayer(root->Player()->GetTransform(), "", 0);
}

TEST_F(LoaderTest, PoolKeepsFifteenPerTypeAndReusesFirstReturnedFirst) {
  // Twenty gates against a limit of 15 per type, so five do not fit in the pool.
  LevelData level = Gates(20);
  LevelLoader::LoadLevel(&level);
  // Ids are kept instead of pointers because the later checks ask about objects that no longer
  // exist.
  std::vector<host::ObjectId> firstIds;
  for (LevelObject* lo : Built()) firstIds.push_back(lo->GetGameObject().Id());
  LevelLoader::UnloadLevel();
  EXPECT_EQ(LevelLoader::LoadedLevel(), nullptr);
  EXPECT_EQ(LevelObjectPool::Instance().IdleCount("Gate"), LevelObjectPool::kQueueSize);
  Frames(1);  // the five over the limit went with the root; the deferred destroys find them gone
  EXPECT_EQ(Alive("T_Gate"), 15);
  EXPECT_EQ(Alive("Level"), 0);

  LevelLoader::LoadLevel(&level);
  std::vector<LevelObject*> second = Built();
  ASSERT_EQ(second.size(), 20u);
  // By object id, not address: the five made anew may take the addresses of the five destroyed.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(second[i]->GetGameObject().Id(), firstIds[i]) << i;  // first returned, first reused
  for (int i = 15; i < 20; ++i) EXPECT_EQ(std::count(firstIds.begin(), firstIds.end(), second[i]->GetGameObject().Id()), 0) << i;
  // The second level took all 15 idle gates and only then had five new ones made.
  EXPECT_EQ(LevelObjectPool::Instance().IdleCount("Gate"), 0);
  for (auto* lo : second) EXPECT_TRUE(lo->GetGameObject().ActiveInHierarchy());
}

TEST_F(LoaderTest, AnIdleObjectDestroyedElsewhereIsSkipped) {
  LevelData level = Gates(2);
  LevelLoader::LoadLevel(&level);
  std::vector<LevelObject*> first = Built();
  LevelLoader::UnloadLevel();
  host::Ref<LevelObject> second(first[1]);
  // The pool still has this gate first in its queue and is not told that it is gone. Its next
  // request must step over it and give the second one.
  host::DestroyImmediate(&first[0]->GetGameObject());
  EXPECT_EQ(LevelObjectPool::Instance().GetObject("Gate"), second.Get());
  // The queue is empty now, so a new gate has to be made.
  LevelObject* fresh = LevelObjectPool::Instance().GetObject("Gate");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, second.Get());
}

TEST_F(LoaderTest, ReloadReusesPooledObjectsWithFreshValues) {
  LevelData level;
  // Each object sets only one of its members, and the second level sets the other one. A value
  // left over from either load would then show.
  level.Objects = {Entry("Gate", "a", 0, 10, {{"Value", 25}}), Entry("SinRoad", "line", 0, 0)};
  level.Objects[1].C.emplace_back("SinCurveProvider", host::Json{{"Amplitude", 8}});
  LevelLoader::LoadLevel(&level);
  LevelObject* gate = Built()[0];
  auto* gateData = gate->GetComponent<GateData>();
  gateData->Value = 40.f;  // changed in play
  auto* provider = Built()[1]->GetComponent<SinCurveProvider>();
  EXPECT_EQ(provider->Amplitude, 8.f);
  EXPECT_EQ(provider->Frequency, 1000.f);
  LevelLoader::UnloadLevel();
  ASSERT_EQ(g_seen.back().event, "unload");
  // The unload notification still sees the value changed in play: the reset comes later, when the
  // object is used again.
  EXPECT_EQ(g_seen.back().value, 40.f);

  // The same objects come back; omitted members start from the template again.
  LevelData next;
  next.Objects = {Entry("Gate", "a", 0, 10, {{"ValueChangeOnHit", 2}}), Entry("SinRoad", "line", 0, 0)};
  next.Objects[1].C.emplace_back("SinCurveProvider", host::Json{{"Frequency", 500}});
  Level* root = LevelLoader::LoadLevel(&next);
  EXPECT_EQ(Built()[0], gate);
  // Back to the template's 10, not the first level's 25 or the 40 set in play.
  EXPECT_EQ(gateData->Value, 10.f);
  EXPECT_EQ(gateData->ValueChangeOnHit, 2.f);
  // The reset is done before the ready notification, so a handler never sees the old value.
  EXPECT_EQ(g_seen.back().value, 10.f);
  EXPECT_EQ(Built()[1]->GetComponent<SinCurveProvider>(), provider);
  EXPECT_EQ(provider->Amplitude, 30.f);
  // The pooled provider built a new curve for the new values: 30 at a quarter of 500.
  EXPECT_NEAR(root->Curve()->QueryWorld({0, 0, 125}).PointInWorldSpace.x, 30.f, 1e-3f);
}

// Every placed object but the runner stands on the level-objects layer while its level is up;
// handed out again by the pool it is off that layer, as its template made it (a layer the
// template chose stays). So a spare of the runner's type in one level, reused as the next
// level's runner, meets that level.
TEST_F(LoaderTest, PooledObjectsComeBackOffTheLevelObjectsLayer) {
  constexpr int kLevelObjects = static_cast<int>(Layer::LevelObjects);
  constexpr int kChosen = static_cast<int>(Layer::Ground);
  host::Prefabs::Register("Runner", [](host::GameObject& root) {
    root.AddComponent<LevelObject>()->Id = "Runner";
    host::GameObject::Create("Body", &root.GetTransform());
    host::GameObject::Create("Feet", &root.GetTransform())->SetLayer(static_cast<int>(Layer::Ground));
  });
  UseLibrary({"LineRoad", "Gate", "Runner"});
  // The object's own layer first, then those of its direct children in the order they were made:
  // Body, then Feet.
  const auto layers = [](LevelObject* lo) {
    std::vector<int> out{lo->GetGameObject().Layer()};
    for (host::Transform* child : lo->GetTransform().Children()) out.push_back(child->GetGameObject().Layer());
    return out;
  };
  LevelData first;
  // The spare stands before the player, so it goes into the pool first and comes out first. That
  // makes it the next level's runner.
  first.Objects = {Entry("Runner", "spare", 1, 0), Entry("Runner", "player", 0, 0), Entry("Gate", "", 0, 5)};
  Level* root = LevelLoader::LoadLevel(&first);
  ASSERT_NE(root, nullptr);
  LevelObject* spare = Built()[0];
  // Feet chose its layer in the template and keeps it; the root and Body are moved to the
  // level-objects layer.
  EXPECT_EQ(layers(spare), (std::vector<int>{kLevelObjects, kLevelObjects, kChosen}));
  EXPECT_EQ(layers(root->Player()), (std::vector<int>{0, 0, kChosen}));
  const host::ObjectId spareId = spare->GetGameObject().Id();
  LevelLoader::UnloadLevel();

  LevelData next;
  next.Objects = {Entry("Runner", "player", 0, 0), Entry("Gate", "", 0, 5)};
  root = LevelLoader::LoadLevel(&next);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Player()->GetGameObject().Id(), spareId);  // first returned, first reused
  // The same object as the spare above, now back on layer 0. Had it kept the level-objects layer,
  // it would pass through everything in this level.
  EXPECT_EQ(layers(root->Player()), (std::vector<int>{0, 0, kChosen}));
  EXPECT_EQ(Built()[1]->GetGameObject().Layer(), kLevelObjects);
  // An idle object taken straight from the pool is off the layer too.
  LevelLoader::UnloadLevel();
  LevelObject* gate = LevelObjectPool::Instance().GetObject("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->GetGameObject().Layer(), 0);
}

TEST_F(LoaderTest, SineProviderRebuildsOnChangeAndFallsBackOnFrequencyZero) {
  host::GameObject* object = host::GameObject::Create("road");
  auto* provider = AddLevelObjectSerialization<SinCurveProvider>(*object);
  auto curve = provider->GetCurve();
  EXPECT_EQ(provider->GetCurve(), curve);  // same object while the values stay
  provider->Amplitude = 5.f;
  auto rebuilt = provider->GetCurve();
  EXPECT_NE(rebuilt, curve);
  // Frequency is left at its template value of 1000, so the peak lies at 250, and the new
  // amplitude of 5 shows there.
  EXPECT_NEAR(rebuilt->QueryWorld({0, 0, 250}).PointInWorldSpace.x, 5.f, 1e-4f);

  host::LogCapture log;
  // A period of 0 cannot be divided by. The provider reports it and gives a straight curve, which
  // returns the queried point unchanged.
  provider->Frequency = 0.f;
  auto straight = provider->GetCurve();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "using a straight road"));
  EXPECT_FALSE(straight->IsGenerated());
  const auto w = straight->QueryWorld({1, 0, 250});
  EXPECT_EQ(w.PointInWorldSpace, host::Vector3(1, 0, 250));

  auto* line = AddLevelObjectSerialization<LineCurveProvider>(*host::GameObject::Create("line"));
  // The straight road also hands out one curve object again and again.
  EXPECT_EQ(line->GetCurve(), line->GetCurve());
}

TEST_F(LoaderTest, ARootWithoutLevelComponentBuildsAndTakesDownNothing) {
  // The loader finds its root by name, so it meets this object instead of making its own. Without
  // a Level component it must neither fill it nor take it down.
  host::GameObject::Create("Level");  // an impostor
  host::LogCapture log;
  LevelData level = Gates(3);
  EXPECT_EQ(LevelLoader::LoadLevel(&level), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No Level component in Level!!!"));
  EXPECT_EQ(Alive("T_Gate"), 0);
  LevelLoader::UnloadLevel();
  Frames(1);
  EXPECT_EQ(Alive("Level"), 1);
}

TEST_F(LoaderTest, WithoutDataOnlyTheRootIsMadeAndUnloadOfNothingIsQuiet) {
  int loaded = 0, unloaded = 0;
  auto a = LevelLoader::LevelLoaded().Subscribe([&](Level&) { ++loaded; });
  auto b = LevelLoader::LevelUnloaded().Subscribe([&] { ++unloaded; });
  LevelLoader::UnloadLevel();  // makes an empty root and takes it down
  // The root had no level in it, so nobody is told of an unload.
  EXPECT_EQ(unloaded, 0);
  EXPECT_EQ(LevelLoader::LoadedLevel(), nullptr);
  // Null data makes the root without raising the loaded event; the next load with data uses that
  // same root.
  Level* root = LevelLoader::LoadLevel(nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->LevelObjects().size(), 0u);
  EXPECT_EQ(loaded, 0);
  LevelData level = Gates(1);
  EXPECT_EQ(LevelLoader::LoadLevel(&level), root);
  EXPECT_EQ(loaded, 1);
  LevelLoader::UnloadLevel();
  EXPECT_EQ(unloaded, 1);
}

TEST_F(LoaderTest, UnloadNotifiesEveryObjectBeforeAnyLeaves) {
  LevelData level = Gates(3);
  LevelLoader::LoadLevel(&level);
  // Drops the ready records from the load, so that only the unload ones are counted.
  g_seen.clear();
  // Each unload handler sees the whole level still active and in place.
  LevelLoader::UnloadLevel();
  ASSERT_EQ(g_seen.size(), 3u);
  for (auto& s : g_seen) EXPECT_TRUE(s.everyObjectActive);
  // Once all have been notified the gates are switched off, and they stay in the runtime as idle
  // objects.
  for (auto& g : runtime->Objects()) {
    if (g->Name() == "T_Gate") {
      EXPECT_FALSE(g->ActiveSelf());
    }
  }
}

TEST_F(LoaderTest, PoolSurvivesASceneLoad) {
  host::SceneManager::Register("Other", [] {});
  LevelData level = Gates(2);
  LevelLoader::LoadLevel(&level);
  LevelLoader::UnloadLevel();
  host::SceneManager::LoadScene("Other");
  // Idle objects have to be kept out of the scene change together with the pool, or it would hold
  // references to destroyed gates.
  EXPECT_EQ(Alive("T_Gate"), 2);
  EXPECT_NE(LevelObjectPool::Existing(), nullptr);
}

TEST_F(LoaderTest, MockLoaderTurnsATestSceneIntoALevel) {
  host::GameObject* player = host::Instantiate(*host::Prefabs::Find("Player"));
  // There is no level data to name it, so the name by which the level finds its player is set by
  // hand.
  player->GetComponent<LevelObject>()->Name = "player";
  host::Instantiate(*host::Prefabs::Find("Gate"));
  host::GameObject* mock = host::GameObject::Create("TestLevel");
  mock->AddComponent<MockLevelLoader>();
  Frames(1);
  auto* level = mock->GetComponent<Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->LevelObjects().size(), 2u);
  EXPECT_EQ(level->Player(), player->GetComponent<LevelObject>());
  // The scene has no road at all, but the level still gets a curve.
  ASSERT_NE(level->Curve(), nullptr);
  EXPECT_EQ(player->GetTransform().Parent(), &mock->GetTransform());
  EXPECT_EQ(g_seen.size(), 2u);
  // The level lives on the mock's own object, and the loader does not count it as loaded.
  EXPECT_EQ(LevelLoader::LoadedLevel(), nullptr);
}

TEST_F(LoaderTest, GoToLevelBuildsAndTakesDownPackLevels) {
  // In this text P holds X and Y, and Y is the distance along the road, which becomes z. Only the
  // first level has a player and a gate with its own value.
  host::Resources::OverrideText("LevelRepository", R"({"Levels": [
    {"Id": "one", "Distance": 120, "Objects": [
      {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0}},
      {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}},
      {"T": "Gate", "P": {"X": 1, "Y": 30}, "C": [{"T": "GateData", "D": {"Value": 25}}]}]},
    {"Id": "two", "Objects": [
      {"T": "SinRoad", "N": "line", "P": {"X": 0, "Y": 0},
       "C": [{"T": "SinCurveProvider", "D": {"Amplitude": 8, "Frequency": 400}}]},
      {"T": "Gate", "P": {"X": 0, "Y": 40}}]}]})");
  // Drops whatever levels were read before, so the text above is used.
  LevelRepository::ResetInstance();
  Registry::Reload();
  SetLevelService(std::make_unique<PackLevelService>());

  // Level numbers start at 1, so this is the first entry of the pack.
  GeneralManager::Instance()->GoToLevel(1);
  Level* level = LevelLoader::LoadedLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Id(), std::optional<std::string>("one"));
  EXPECT_EQ(LevelService().LoadedDistance(), 120.f);
  ASSERT_NE(LevelService().LoadedPlayer(), nullptr);
  EXPECT_EQ(LevelService().LoadedPlayer()->Name(), "player");
  LevelObject* gate = level->GetLevelObject("") ? nullptr : Built()[2];

  GeneralManager::Instance()->GoToLevel(2);
  level = LevelLoader::LoadedLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Id(), std::optional<std::string>("two"));
  // The second level has no player, and the one from the first must not linger.
  EXPECT_EQ(LevelService().LoadedPlayer(), nullptr);
  EXPECT_TRUE(level->Curve()->IsGenerated());
  EXPECT_EQ(Built()[1], gate);  // the pooled gate, back at its template value
  // The first level set 25; its entry in the second has no data, so the template's 10 is back.
  EXPECT_EQ(gate->GetComponent<GateData>()->Value, 10.f);
  // Going to another level takes the old root down first, so the two never stand side by side.
  EXPECT_EQ(Alive("Level"), 1);

  // The service and the repository are shared by the whole process, and this fixture's TearDown
  // does not name them, so the test puts them back itself.
  SetLevelService(nullptr);
  LevelRepository::ResetInstance();
}

}  // namespace loader_test
