// Level objects: data from level entries applied through field tables, ground positions,
// the level's name index, and the notifications through a whole object hierarchy.
#include <gtest/gtest.h>

#include "game/levels/level.h"
#include "game/levels/level_object.h"
#include "host/log.h"
#include "support/host_fixture.h"

using Halvorn::ILevelObjectEvents;
using Halvorn::Level;
using Halvorn::LevelObject;
using Halvorn::LevelObjectData;
using Halvorn::LevelObjectSerialization;
using Halvorn::ReadLevelPack;
using host::GameObject;
using host::LogCapture;
using host::LogLevel;
using testing_support::HostTest;

namespace {

// The numbers are part of the data: a level entry carries the plain value, so 3 becomes EvoYears
// on reading and FireRate is written back as 0. Renumbering changes what the entries below mean.
enum class Kind { FireRate = 0, Range = 1, Money = 2, EvoYears = 3 };

// Stand-in data component; its class name is what level data refers to.
class GateData : public LevelObjectSerialization {
  // Only fields named here are read from or written to level data, and the spelling has to match
  // exactly. NotSerialized is left off the list, so an entry that names it changes nothing and
  // Serialize does not write it.
  HOST_FIELDS(GateData, GateType, Value, ValueChangeOnHit, m_BarricadeHitPointsMax)
 public:
  Kind GateType = Kind::FireRate;
  float Value = 10.f;
  float ValueChangeOnHit = 1.f;
  int m_BarricadeHitPointsMax = 0;
  float NotSerialized = 0.f;
};

// Sits beside GateData on the same object, so a test can tell whether data for one type spills
// into the other, or whether trouble in one entry stops the other.
class BandData : public LevelObjectSerialization {
  HOST_FIELDS(BandData, SpeedEffect)
 public:
  float SpeedEffect = 0.f;
};

// Points at a vector local to the running test, which has to set this back to null before the
// vector goes away. Record drops calls while it is null.
std::vector<std::string>* g_calls = nullptr;

class Listener : public host::Component, public ILevelObjectEvents {
 public:
  // The tag tells listeners apart even when two sit on one GameObject, as "a1" and "a1b" do.
  explicit Listener(std::string tag) : m_tag(std::move(tag)) {}
  void LevelObjectsReadyEditor(Level&, LevelObject&) override { Record("editor"); }
  // Adds the name of the LevelObject passed in, which shows that a listener on a child receives
  // the root's LevelObject: the one on a records "a ready:obj".
  void LevelObjectsReady(Level&, LevelObject& o) override { Record("ready:" + o.Name); }
  void LevelObjectsAboutUnload(Level&, LevelObject&) override { Record("unload"); }

 private:
  void Record(const std::string& what) {
    if (g_calls) g_calls->push_back(m_tag + " " + what);
  }
  std::string m_tag;
};

// Implements only one notification; the others keep their empty bodies.
class ReadyOnly : public host::Component, public ILevelObjectEvents {
 public:
  void LevelObjectsReady(Level&, LevelObject&) override { ++count; }
  int count = 0;
};

// Runs the snippet through the real pack reader as the single object of a single level. The reader
// leaves out an object without P, and at(0) would then find nothing, so the snippets below carry
// at least "P":{}. The entry is returned by value because the pack ends with this call.
LevelObjectData Entry(const char* json) {
  auto r = ReadLevelPack(std::string(R"({"Levels":[{"Objects":[)") + json + "]}]}");
  EXPECT_EQ(r.status, Halvorn::LevelPackReadResult::Status::Parsed) << r.error;
  return r.pack.Levels.at(0)->Objects.at(0);
}

class LevelObjectTest : public HostTest {
 protected:
  // Fetches the LevelObject instead of adding one, since AddLevelObjectSerialization has already
  // put it there. Two such calls still leave just one, which the first test checks.
  GameObject* MakeGate() {
    GameObject* g = GameObject::Create("GateTemplate");
    gate = Halvorn::AddLevelObjectSerialization<GateData>(*g);
    band = Halvorn::AddLevelObjectSerialization<BandData>(*g);
    object = g->GetComponent<LevelObject>();
    object->Id = "Gate";
    return g;
  }
  GateData* gate = nullptr;
  BandData* band = nullptr;
  LevelObject* object = nullptr;
};

}  // namespace

TEST_F(LevelObjectTest, DeserializeTakesNamePositionAndExactlyTheNamedFields) {
  GameObject* g = MakeGate();
  // Starting at height 4 makes the expected 0 the work of Deserialize, which maps X to x and Y to
  // z: {3, 12} becomes (3, 0, 12).
  g->GetTransform().SetPosition({9.f, 4.f, 9.f});
  EXPECT_EQ(g->GetComponents<LevelObject>().size(), 1u);
  LogCapture log;
  object->Deserialize(Entry(R"({"T":"Gate","N":"g1","P":{"X":3,"Y":12},"C":[
      {"T":"GateData","D":{"GateType":3,"value":99,"ValueChangeOnHit":2.5,"NotSerialized":5,"Unknown":1}},
      {"T":"GateData","D":{"Value":50}},
      {"T":"Missing","D":{"Value":70}}]})"));
  EXPECT_EQ(object->Name, "g1");
  EXPECT_EQ(g->GetTransform().Position(), host::Vector3(3.f, 0.f, 12.f));
  EXPECT_EQ(gate->GateType, Kind::EvoYears);
  EXPECT_FLOAT_EQ(gate->Value, 10.f);  // "value" is not "Value"; the second entry is never used
  EXPECT_FLOAT_EQ(gate->ValueChangeOnHit, 2.5f);
  EXPECT_FLOAT_EQ(gate->NotSerialized, 0.f);
  EXPECT_FLOAT_EQ(band->SpeedEffect, 0.f);
  // An entry whose type has no component here, and names that match no listed field, do not count
  // as errors.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(object->GetLevelObjectData().N, "g1");
}

TEST_F(LevelObjectTest, AbsentValuesKeepWhatTheComponentHad) {
  MakeGate();
  gate->Value = 25.f;  // left from an earlier use
  object->Deserialize(Entry(R"({"T":"Gate","P":{},"C":[{"T":"GateData","D":{"m_BarricadeHitPointsMax":3}},{"T":"BandData"}]})"));
  EXPECT_FLOAT_EQ(gate->Value, 25.f);
  EXPECT_EQ(gate->m_BarricadeHitPointsMax, 3);
  EXPECT_EQ(object->Name, "");

  object->Deserialize(Entry(R"({"T":"Gate","P":{},"C":[{"T":"GateData","D":{}},{"T":"BandData","D":null}]})"));
  EXPECT_FLOAT_EQ(gate->Value, 25.f);
}

TEST_F(LevelObjectTest, BadDataValuesAreLoggedAndLeaveTheFieldAlone) {
  MakeGate();
  LogCapture log;
  // Values fail one at a time: "ten" is no number and 1e12 is beyond the range of int, so each
  // gives a warning and keeps its field, while GateType 2 in the same entry still applies. A D
  // that is an array cannot be applied at all and gives an error naming the component.
  object->Deserialize(Entry(R"({"T":"Gate","P":{},"C":[{"T":"GateData","D":{"Value":"ten","m_BarricadeHitPointsMax":1e12,"GateType":2}},
                                                        {"T":"BandData","D":[1,2]}]})"));
  EXPECT_FLOAT_EQ(gate->Value, 10.f);
  EXPECT_EQ(gate->m_BarricadeHitPointsMax, 0);
  EXPECT_EQ(gate->GateType, Kind::Money);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BandData"));
}

TEST_F(LevelObjectTest, SerializeWritesTheEntryBack) {
  GameObject* g = MakeGate();
  object->Deserialize(Entry(R"({"T":"Gate","N":"g","P":{"X":-2,"Y":7.5},"C":[{"T":"GateData","D":{"Value":4}}]})"));
  // Height 3 has no place in the entry: Serialize takes x and z, giving (-2, 7.5).
  g->GetTransform().SetPosition({-2.f, 3.f, 7.5f});
  LevelObjectData out = object->Serialize();
  EXPECT_EQ(out.T, "Gate");
  EXPECT_EQ(out.N, "g");
  EXPECT_EQ(out.P, Halvorn::Vec2(-2.f, 7.5f));
  // Both components are written although the entry read above named only GateData, so the list
  // follows what sits on the object, not the entry it was read from.
  ASSERT_EQ(out.C.size(), 2u);
  EXPECT_EQ(out.C[0].T, "GateData");
  EXPECT_EQ(out.C[0].D["Value"], 4.0);
  EXPECT_EQ(out.C[0].D["GateType"], 0);
  EXPECT_FALSE(out.C[0].D.contains("NotSerialized"));

  // The message identifies the object by its GameObject name, GateTemplate, and not by its level
  // name "g".
  object->Id.clear();
  LogCapture log;
  object->Serialize();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Id is empty for GateTemplate"));
}

TEST_F(LevelObjectTest, NotificationsReachTheWholeHierarchyInOrderInactivePartsIncluded) {
  std::vector<std::string> calls;
  g_calls = &calls;
  GameObject* root = GameObject::Create("root");
  LevelObject* lo = root->AddComponent<LevelObject>();
  lo->Name = "obj";
  root->AddComponent<Listener>("root");
  GameObject* a = GameObject::Create("a", &root->GetTransform());
  a->AddComponent<Listener>("a");
  GameObject* a1 = GameObject::Create("a1", &a->GetTransform());
  a1->AddComponent<Listener>("a1");
  a1->AddComponent<Listener>("a1b");
  GameObject* b = GameObject::Create("b", &root->GetTransform());
  b->AddComponent<Listener>("b");
  auto* readyOnly = b->AddComponent<ReadyOnly>();
  a->SetActive(false);  // a and a1 are inactive in the hierarchy
  // Disabling just the component must not silence it either: b still appears in all three rounds
  // below.
  b->GetComponent<Listener>()->SetEnabled(false);

  GameObject* levelRoot = GameObject::Create("Level");
  Level* level = levelRoot->AddComponent<Level>();
  // The flag picks the notification: false calls LevelObjectsReady, true calls
  // LevelObjectsReadyEditor in its place. That is why ReadyOnly ends at 1 after both calls.
  lo->LevelObjectsReady(*level, false);
  lo->LevelObjectsReady(*level, true);
  lo->LevelObjectsAboutUnload(*level);
  g_calls = nullptr;

  // A parent comes before its children, siblings follow creation order, and components on one
  // object follow the order they were added. The subtree of a is finished, a1 and a1b included,
  // before b is reached.
  const std::vector<std::string> expected = {
      "root ready:obj", "a ready:obj", "a1 ready:obj", "a1b ready:obj", "b ready:obj",
      "root editor",    "a editor",    "a1 editor",    "a1b editor",    "b editor",
      "root unload",    "a unload",    "a1 unload",    "a1b unload",    "b unload"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(readyOnly->count, 1);
}

TEST_F(LevelObjectTest, SetupIndexesNamesAndReportsDuplicates) {
  GameObject* levelRoot = GameObject::Create("Level");
  Level* level = levelRoot->AddComponent<Level>();
  auto make = [](const char* name) {
    LevelObject* o = GameObject::Create(name)->AddComponent<LevelObject>();
    o->Name = name;
    return o;
  };
  LevelObject* first = make("A");
  LevelObject* unnamed = make("");
  LevelObject* second = make("A");
  LevelObject* player = make("player");
  LogCapture log;
  // The first holder of a name keeps it, so "A" finds first, and second causes the single error.
  // The unnamed object is not indexed and not reported. All four still stay in LevelObjects(),
  // whose size does not depend on the index.
  level->Setup(nullptr, {first, unnamed, second, player}, player);
  EXPECT_EQ(level->GetLevelObject("A"), first);
  EXPECT_EQ(level->GetLevelObject(""), nullptr);
  EXPECT_EQ(level->GetLevelObject("player"), player);
  EXPECT_EQ(level->Player(), player);
  EXPECT_EQ(level->Curve(), nullptr);
  EXPECT_EQ(level->LevelObjects().size(), 4u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate name in level: A"));

  // A second setup starts the index afresh; a destroyed object reads as gone.
  level->Setup(nullptr, {second}, nullptr);
  EXPECT_EQ(level->GetLevelObject("A"), second);
  EXPECT_EQ(level->GetLevelObject("player"), nullptr);
  host::DestroyImmediate(&second->GetGameObject());
  EXPECT_EQ(level->GetLevelObject("A"), nullptr);
  // The destroyed object's slot stays in the list and reads as null, so code walking
  // LevelObjects() has to check each Get().
  EXPECT_EQ(level->LevelObjects()[0].Get(), nullptr);
}
