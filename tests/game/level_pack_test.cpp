// The level pack reader and the repository: defaults, letter case, all-or-nothing reads,
// entries left out, and the repository keeping its pack on bad input.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "game/content/player_template.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/resources.h"

using Halvorn::LevelData;
using Halvorn::LevelPackReadResult;
using Halvorn::LevelRepository;
using Halvorn::ReadLevelPack;
using host::LogCapture;
using host::LogLevel;
using Status = LevelPackReadResult::Status;

namespace {

// The pack most repository tests start from. Its level count of 1 and its Id "only" are what those
// tests look for to see whether the pack is still in place.
constexpr const char* kOneLevel = R"({"Levels":[{"Id":"only","Distance":42,"Objects":[{"T":"Gate","P":{"X":1,"Y":2}}]}]})";

// A file that cannot be opened gives an empty string, which the reader reports as Null, so a wrong
// path shows up as a failed update and not as a parse error.
std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(LUMENRUSH_TEST_DATA_DIR) + "/" + name);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LevelRepositoryTest : public ::testing::Test {
 protected:
  // The repository reads its pack on first use and then keeps it. Both steps therefore have to
  // come before a test's first Repo() call, and a test that changes the override resets the
  // instance again.
  void SetUp() override {
    host::Resources::OverrideText(LevelRepository::kResourceName, kOneLevel);
    LevelRepository::ResetInstance();
  }
  // Drops the instance as well as the override; otherwise the next user of the repository in this
  // process would still see this test's pack.
  void TearDown() override {
    LevelRepository::ResetInstance();
    host::Resources::ClearOverrides();
  }
  // Asks for the instance on each call, so no reference from before a ResetInstance() is kept.
  LevelRepository& Repo() { return LevelRepository::Instance(); }
};

}  // namespace

TEST(LevelPackRead, AbsentMembersTakeTheirDefaults) {
  // P gives only X, which shows that defaults are filled in member by member: X is 3 and Y falls
  // back to 0.
  auto r = ReadLevelPack(R"({"Levels":[{"Objects":[{"T":"Gate","P":{"X":3}}]}]})");
  ASSERT_EQ(r.status, Status::Parsed) << r.error;
  EXPECT_FALSE(r.pack.Comment.has_value());
  EXPECT_FLOAT_EQ(r.pack.ScoreFactor, 1.f);
  ASSERT_EQ(r.pack.Levels.size(), 1u);
  const LevelData& level = *r.pack.Levels[0];
  EXPECT_FALSE(level.Id.has_value());
  EXPECT_FLOAT_EQ(level.Distance, 100.f);
  EXPECT_EQ(level.CurveObject, "line");
  EXPECT_EQ(level.PlayerObject, "player");
  ASSERT_EQ(level.Objects.size(), 1u);
  EXPECT_FALSE(level.Objects[0].N.has_value());
  EXPECT_FLOAT_EQ(level.Objects[0].P.X, 3.f);
  EXPECT_FLOAT_EQ(level.Objects[0].P.Y, 0.f);
  EXPECT_TRUE(level.Objects[0].C.empty());

  // An empty object is a valid pack with no levels, unlike empty text, which gives Null. Refusing
  // a pack without levels is left to the repository.
  auto empty = ReadLevelPack("{}");
  ASSERT_EQ(empty.status, Status::Parsed);
  EXPECT_TRUE(empty.pack.Levels.empty());
}

TEST(LevelPackRead, PackMembersMatchInAnyLetterCaseButDValuesStayAsWritten) {
  auto r = ReadLevelPack(R"({"levels":[{"distance":7,"CURVEOBJECT":"c","objects":[
      {"t":"Gate","n":"g","p":{"x":1,"y":2},"c":[{"t":"GateData","d":{"value":5}}]}]}]})");
  ASSERT_EQ(r.status, Status::Parsed) << r.error;
  const LevelData& level = *r.pack.Levels.at(0);
  EXPECT_FLOAT_EQ(level.Distance, 7.f);
  EXPECT_EQ(level.CurveObject, "c");
  const auto& o = level.Objects.at(0);
  EXPECT_EQ(o.T, "Gate");
  EXPECT_EQ(o.N, "g");
  EXPECT_FLOAT_EQ(o.P.Y, 2.f);
  ASSERT_NE(o.GetComponentByType("GateData"), nullptr);
  // The "D" tree is kept verbatim; the field serializer decides what matches.
  EXPECT_TRUE(o.GetComponentByType("GateData")->D.contains("value"));
  // Letter case is ignored for member names only. The type is a value, so "gatedata" does not find
  // "GateData".
  EXPECT_EQ(o.GetComponentByType("gatedata"), nullptr);
}

TEST(LevelPackRead, AnythingThatDoesNotFitFailsTheWholeRead) {
  struct Case {
    // Part of the expected error text, for most cases the path to the offending value, with list
    // indices counted from 0.
    const char* text;
    const char* inMessage;
  };
  // The failing value often sits behind good ones: in the two-level case Distance 5 is fine and
  // "far" is not, and the good level must not survive. 1e300 is valid JSON and fits a double, but
  // it exceeds the largest float, about 3.4e38, so it fails too.
  const Case cases[] = {
      {"[]", "(root)"},
      {"5", "(root)"},
      {R"("text")", "(root)"},
      {"{\"Levels\":", "parse"},
      {R"({"Levels":{}})", "Levels"},
      {R"({"Levels":[{"Distance":5},{"Distance":"far"}]})", "Levels[1].Distance"},
      {R"({"Levels":[{"Distance":1e300}]})", "Levels[0].Distance"},
      {R"({"Levels":[7]})", "Levels[0]"},
      {R"({"Levels":[{"Objects":[{"T":5,"P":{}}]}]})", "Levels[0].Objects[0].T"},
      {R"({"Levels":[{"Objects":[{"T":"a","P":[1,2]}]}]})", "Levels[0].Objects[0].P"},
      {R"({"Levels":[{"Objects":[{"T":"a","P":{"X":"1"}}]}]})", "P.X"},
      {R"({"Levels":[{"Objects":[{"T":"a","C":[{"T":3}]}]}]})", "C[0].T"},
      {R"({"Comment":4})", "Comment"},
      {R"({"ScoreFactor":true})", "ScoreFactor"},
  };
  for (const Case& c : cases) {
    auto r = ReadLevelPack(c.text);
    EXPECT_EQ(r.status, Status::Failed) << c.text;
    EXPECT_NE(r.error.find(c.inMessage), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_TRUE(r.pack.Levels.empty()) << c.text;
  }
}

TEST(LevelPackRead, NullOrBlankTextIsNothingToTake) {
  // Null is a status of its own, apart from Failed, which lets the repository turn such text down
  // without logging an error.
  for (const char* text : {"null", "", "  \n\t", " null "}) EXPECT_EQ(ReadLevelPack(text).status, Status::Null) << text;
}

TEST(LevelPackRead, NullListsAndEntriesWithoutPositionAreLeftOutWithAReason) {
  auto r = ReadLevelPack(R"({"Levels":[
      {"Id":"a","Objects":null},
      null,
      {"Id":"b","Objects":[{"T":"Gate"},{"T":"Band","P":null},null,{"T":"Road","P":{"X":1,"Y":1},"C":null},
                           {"T":"Gate","P":{"X":0,"Y":5},"C":[null,{"T":"GateData"}]}]}]})");
  ASSERT_EQ(r.status, Status::Parsed) << r.error;
  // Entries left out close the gap, so "b", written third, is found at index 1. Among its objects
  // only Road and the last Gate have a P, and they move up to 0 and 1. A null list inside a kept
  // entry just reads as empty.
  ASSERT_EQ(r.pack.Levels.size(), 2u);
  EXPECT_TRUE(r.pack.Levels[0]->Objects.empty());
  const auto& objects = r.pack.Levels[1]->Objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].T, "Road");
  EXPECT_TRUE(objects[0].C.empty());
  ASSERT_EQ(objects[1].C.size(), 1u);
  EXPECT_TRUE(objects[1].C[0].D.is_null());
  // Objects null, Levels[1] null, two objects without P, one null object, C null, one null C entry.
  EXPECT_EQ(r.skipped.size(), 7u);

  auto levelsNull = ReadLevelPack(R"({"Levels":null})");
  ASSERT_EQ(levelsNull.status, Status::Parsed);
  EXPECT_TRUE(levelsNull.pack.Levels.empty());
  EXPECT_EQ(levelsNull.skipped.size(), 1u);

  // A left-out entry is still checked, so the read stays all or nothing.
  EXPECT_EQ(ReadLevelPack(R"({"Levels":[{"Objects":[{"T":"Gate","C":[{"T":1}]}]}]})").status, Status::Failed);
}

TEST(LevelPackRead, AbsentTypeIdStaysDistinctFromAnEmptyOne) {
  // All three objects carry a P, so none is left out and the indices match the text. An explicit
  // null reads the same as an absent T; only "" gives a value.
  auto r = ReadLevelPack(R"({"Levels":[{"Objects":[{"P":{}},{"T":"","P":{}},{"T":null,"P":{}}]}]})");
  ASSERT_EQ(r.status, Status::Parsed) << r.error;
  const auto& objects = r.pack.Levels.at(0)->Objects;
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_FALSE(objects[0].T.has_value());
  // An optional without a value never equals a string, so this also proves that the value is
  // present.
  EXPECT_EQ(objects[1].T, std::string());
  EXPECT_FALSE(objects[2].T.has_value());
}

TEST(LevelPackRead, LookupsTakeTheFirstExactMatch) {
  auto r = ReadLevelPack(R"({"Levels":[{"Objects":[
      {"T":"Gate","N":"a","P":{},"C":[{"T":"GateData","D":{"Value":1}},{"T":"GateData","D":{"Value":2}}]},
      {"T":"Band","N":"a","P":{}},{"T":"Band","P":{}}]}]})");
  ASSERT_EQ(r.status, Status::Parsed) << r.error;
  const LevelData& level = *r.pack.Levels.at(0);
  // Two objects are named "a"; the Gate comes first in the list and wins over the Band. The same
  // holds below for its two GateData components, where Value 1 is found and not 2.
  ASSERT_NE(level.GetObjectByName("a"), nullptr);
  EXPECT_EQ(level.GetObjectByName("a")->T, "Gate");
  EXPECT_EQ(level.GetObjectByName("A"), nullptr);
  // An unnamed object has no name, not the empty one.
  EXPECT_EQ(level.GetObjectByName(""), nullptr);
  EXPECT_EQ(level.GetObjectByName("a")->GetComponentByType("GateData")->D["Value"], 1);
}

TEST_F(LevelRepositoryTest, FirstUseReadsTheBuiltInPack) {
  EXPECT_EQ(Repo().LevelCount(), 1);
  // The repository keeps the text it read, character for character, next to the parsed levels.
  EXPECT_EQ(Repo().Json, kOneLevel);
  EXPECT_EQ(Repo().GetLevel(0)->Id, "only");
  EXPECT_EQ(&Repo(), &LevelRepository::Instance());
}

TEST_F(LevelRepositoryTest, FixturePackReads) {
  LogCapture log;
  // The expectations that follow are tied to the contents of the fixture file, so the two have to
  // be changed together.
  ASSERT_TRUE(Repo().UpdateFromModel(ReadFixture("level_pack_small.json")));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_EQ(Repo().LevelCount(), 2);
  EXPECT_EQ(Repo().GetLevel(1)->PlayerObject, "runner");
  EXPECT_EQ(Repo().GetLevel(1)->GetObjectByName("curve")->GetComponentByType("SinCurveProvider")->D["Frequency"], 200);
}

TEST_F(LevelRepositoryTest, BuiltInDataPackReadsWithoutErrors) {
  host::Resources::ClearOverrides();
  LevelRepository::ResetInstance();
  // The capture has to exist before the first Repo() call, because the pack is read, and errors
  // would be logged, inside that call.
  LogCapture log;
  EXPECT_GT(Repo().LevelCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Empty built-in text is tolerated: the repository comes up with zero levels, index 0 gives null,
// and nothing is logged as an error. Callers cannot count on a level being there.
TEST_F(LevelRepositoryTest, EmptyBuiltInTextGivesNoLevels) {
  host::Resources::OverrideText(LevelRepository::kResourceName, "");
  LevelRepository::ResetInstance();
  LogCapture log;
  EXPECT_EQ(Repo().LevelCount(), 0);
  EXPECT_EQ(Repo().GetLevel(0), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LevelRepositoryTest, BadPacksKeepTheCurrentOne) {
  // Triggers the first read and holds on to the level. The last check compares pointers, so it
  // asks for the very same level and not just an equal one.
  auto before = Repo().GetLevel(0);
  {
    LogCapture log;
    // A null pack is turned down silently, without an entry at any log level.
    EXPECT_FALSE(Repo().UpdateFromModel("null"));
    EXPECT_TRUE(log.Entries().empty());
  }
  {
    LogCapture log;
    EXPECT_FALSE(Repo().UpdateFromModel("[]"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // rfind with start position 0 can match only at the beginning, so this checks the message's
    // prefix.
    EXPECT_EQ(log.Entries()[0].text.rfind("LevelPack parse exception:", 0), 0u);
  }
  {
    LogCapture log;
    // This text parses, but a pack without levels is refused with a message of its own, as taking
    // it would leave nothing to play.
    EXPECT_FALSE(Repo().UpdateFromModel(R"({"Levels":[]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level"));
  }
  {
    LogCapture log;
    // The first level is sound and the second has an array for Distance. The whole pack is
    // refused, so "x" does not show up and the count stays at 1.
    EXPECT_FALSE(Repo().UpdateFromModel(R"({"Levels":[{"Id":"x"},{"Distance":[]}]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelPack parse exception:"));
  }
  EXPECT_EQ(Repo().LevelCount(), 1);
  EXPECT_EQ(Repo().GetLevel(0), before);
}

TEST_F(LevelRepositoryTest, ANewPackReplacesTheOldWholeWhileBuiltLevelsStayValid) {
  // Held across the update: the level stays readable through this handle after the repository has
  // moved on to another pack.
  auto old = Repo().GetLevel(0);
  LogCapture log;
  // The Gate in "n2" has no P. That costs the object and logs an error, yet the update as a whole
  // succeeds and returns true.
  ASSERT_TRUE(Repo().UpdateFromModel(R"({"Levels":[{"Id":"n1"},{"Id":"n2","Objects":[{"T":"Gate"}]}]})"));
  EXPECT_EQ(Repo().LevelCount(), 2);
  EXPECT_EQ(Repo().GetLevel(1)->Id, "n2");
  EXPECT_TRUE(Repo().GetLevel(1)->Objects.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no position"));
  EXPECT_EQ(old->Id, "only");
}

TEST_F(LevelRepositoryTest, IndicesOutsideThePackAreRefused) {
  // With one level, 0 is the only valid index. 1 tests the upper edge, and INT_MIN and INT_MAX the
  // ends of the range.
  for (int index : {-1, 1, INT_MIN, INT_MAX}) EXPECT_EQ(Repo().GetLevel(index), nullptr) << index;
  LevelData replacement;
  replacement.Id = "swapped";
  // Writing outside the pack does nothing: index 1, one past the end, does not append, and -1 does
  // not reach the last level.
  Repo().SetLevel(1, replacement);
  Repo().SetLevel(-1, replacement);
  EXPECT_EQ(Repo().LevelCount(), 1);
  EXPECT_EQ(Repo().GetLevel(0)->Id, "only");
  Repo().SetLevel(0, replacement);
  EXPECT_EQ(Repo().GetLevel(0)->Id, "swapped");
}

// A remote level has one runner: the object its PlayerObject names (the last of that name with
// a type, as the loader takes it), of the runner's type, and no other object of that type. A
// refusal names the level and the object; the built-in pack is not held to it.
TEST(LevelPackRead, ARemoteLevelHasExactlyOneRunnerOfTheRunnersType) {
  // Puts the case's objects first and a LevelEnd after them, so the indices in the expected errors
  // count from the case's own first object. The comma before LevelEnd means objects must not be
  // empty.
  const auto pack = [](const std::string& objects) {
    return R"({"Levels":[{"Id":"one","Objects":[)" + objects + R"(,{"T":"LevelEnd","P":{"X":0,"Y":70}}]}]})";
  };
  const std::string runner = R"({"T":"Player","N":"player","P":{"X":0,"Y":0}})";
  struct Case {
    std::string objects;
    const char* refusal;  // the whole error; nullptr: taken
  };
  // With two identical runners the error names Objects[0], because the later one counts as the
  // runner and the earlier is the surplus. In the last case the runner is Objects[0], and the
  // nameless Player at index 2 is refused for its type alone.
  const Case cases[] = {
      {runner, nullptr},
      {R"({"T":"Gate","N":"player","P":{"X":0,"Y":0}})",
       R"xx(Levels[0] ("one").Objects[0] (Gate "player"): PlayerObject "player" is of type "Gate", not the runner's "Player"; the level has no runner)xx"},
      // The later object of the name is the runner; an entry without a type builds nothing.
      {R"({"T":"Gate","N":"player","P":{"X":0,"Y":0}},)" + runner, nullptr},
      {runner + R"(,{"N":"player","P":{"X":0,"Y":5}})", nullptr},
      {runner + R"(,{"T":"Gate","N":"player","P":{"X":0,"Y":5}})",
       R"xx(Levels[0] ("one").Objects[1] (Gate "player"): PlayerObject "player" is of type "Gate", not the runner's "Player"; the level has no runner)xx"},
      {runner + "," + runner,
       R"xx(Levels[0] ("one").Objects[0] (Player "player"): a second object of the runner's type "Player"; a level has one runner, the one PlayerObject "player" names)xx"},
      {runner + R"(,{"T":"Gate","P":{"X":0,"Y":9}},{"T":"Player","P":{"X":1,"Y":9}})",
       R"xx(Levels[0] ("one").Objects[2] (Player): a second object of the runner's type "Player"; a level has one runner, the one PlayerObject "player" names)xx"},
  };
  for (const Case& c : cases) {
    const std::string text = pack(c.objects);
    // The same text is read twice: as Remote it may be refused, while the call without a source
    // has to parse it in every case.
    const LevelPackReadResult remote = ReadLevelPack(text, Halvorn::LevelPackSource::Remote);
    EXPECT_EQ(ReadLevelPack(text).status, Status::Parsed) << c.objects;
    if (!c.refusal) {
      EXPECT_EQ(remote.status, Status::Parsed) << c.objects << " -> " << remote.error;
      continue;
    }
    EXPECT_EQ(remote.status, Status::Failed) << c.objects;
    // Compares the whole message, so a change in its wording has to be made in the table above
    // too.
    EXPECT_EQ(remote.error, c.refusal) << c.objects;
  }
  // Names from the pack reach the one error line quoted, control bytes escaped.
  const LevelPackReadResult quoted = ReadLevelPack(
      R"({"Levels":[{"Id":"a\nb","PlayerObject":"p\u0007","Objects":[{"T":"Gate","N":"p\u0007","P":{"X":0,"Y":0}}]}]})",
      Halvorn::LevelPackSource::Remote);
  // In the raw string the backslash sequences reach the JSON parser, which turns them into the
  // bytes 0x0A and 0x07. The name still matches PlayerObject on those raw bytes; only the message
  // shows them as \x0A and \x07, which keeps it on one line.
  EXPECT_EQ(quoted.error,
            R"xx(Levels[0] ("a\x0Ab").Objects[0] (Gate "p\x07"): PlayerObject "p\x07" is of type "Gate", not the runner's "Player"; the level has no runner)xx");
  // The type the check asks for is the one the runner's template carries.
  EXPECT_STREQ(Halvorn::LevelPackLimits::kRunnerType, Halvorn::kPlayerId);
}
