// Field tables and the in-place JSON overwrite; JSON helpers.
#include <gmock/gmock.h>

#include "host/fields.h"
#include "host/json.h"
#include "host/log.h"

namespace {

enum class Kind { Plain = 0, Fancy = 1, Odd = 5 };

class GateSample : public host::Serializable {
  HOST_FIELDS(GateSample, Value, Hits, Type, Label, Locked)
 public:
  float Value = 1.5f;
  int Hits = 3;
  Kind Type = Kind::Plain;
  std::string Label = "gate";
  bool Locked = false;
};

TEST(Fields, TableNamesTheTypeAndWritesEveryFieldInOrder) {
  GateSample g;
  EXPECT_STREQ(g.TypeName(), "GateSample");
  EXPECT_EQ(host::WriteFields(g).dump(), R"({"Value":1.5,"Hits":3,"Type":0,"Label":"gate","Locked":false})");
}

TEST(Fields, OverwriteSetsPresentMembersByExactNameAndLeavesTheRest) {
  GateSample g;
  host::LogCapture log;
  const int set = host::OverwriteFields(g, host::Json::parse(R"({"Hits": 9, "Type": 5, "value": 7, "Extra": 1})"));
  EXPECT_EQ(set, 2);
  EXPECT_EQ(g.Hits, 9);
  EXPECT_EQ(g.Type, Kind::Odd);  // enums as integers
  EXPECT_FLOAT_EQ(g.Value, 1.5f);  // "value" is not "Value"
  EXPECT_EQ(g.Label, "gate");
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}

TEST(Fields, WrongTypedMembersAreSkippedAndLogged) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (const Case c : {Case{R"({"Hits": "many"})", "Hits"}, Case{R"({"Hits": 1e30})", "Hits"},
                       Case{R"({"Hits": 4294967296})", "Hits"}, Case{R"({"Value": "x"})", "Value"},
                       Case{R"({"Value": 1e300})", "Value"}, Case{R"({"Label": 12})", "Label"},
                       Case{R"({"Locked": 1})", "Locked"}, Case{R"({"Type": [1]})", "Type"},
                       Case{R"({"Type": null})", "Type"}}) {
    GateSample g;
    host::LogCapture log;
    EXPECT_EQ(host::OverwriteFields(g, host::Json::parse(c.json), "level 3"), 0) << c.json;
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, std::string("GateSample.") + c.field)) << c.json;
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "level 3")) << c.json;
    EXPECT_EQ(g.Hits, 3);
    EXPECT_FLOAT_EQ(g.Value, 1.5f);
    EXPECT_EQ(g.Label, "gate");
    EXPECT_FALSE(g.Locked);
    EXPECT_EQ(g.Type, Kind::Plain);
  }
}

TEST(Fields, ANonObjectIsRefused) {
  GateSample g;
  host::LogCapture log;
  EXPECT_EQ(host::OverwriteFields(g, host::Json::array({1, 2})), 0);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "not a JSON object"));
}

TEST(Json, NumbersConvertOnlyWhenTheyFit) {
  int i = 7;
  EXPECT_TRUE(host::json::ReadValue(host::Json(2.9), i));
  EXPECT_EQ(i, 2);  // toward zero
  EXPECT_FALSE(host::json::ReadValue(host::Json(2147483648.0), i));
  EXPECT_FALSE(host::json::ReadValue(host::Json(-2147483649LL), i));
  EXPECT_TRUE(host::json::ReadValue(host::Json(-2147483648LL), i));
  EXPECT_EQ(i, std::numeric_limits<int>::min());
  unsigned u = 1;
  EXPECT_FALSE(host::json::ReadValue(host::Json(-1), u));
  EXPECT_EQ(u, 1u);
  float f = 0.f;
  EXPECT_TRUE(host::json::ReadValue(host::Json(3), f));
  EXPECT_FLOAT_EQ(f, 3.f);
}

TEST(Json, ParseNeverThrowsAndCaseInsensitiveLookupPrefersTheExactName) {
  std::string error;
  EXPECT_FALSE(host::json::Parse("{oops", &error));
  EXPECT_FALSE(error.empty());
  const host::Json j = host::Json::parse(R"({"speed": 1, "SPEED": 2, "Range": 3})");
  int v = 0;
  EXPECT_TRUE(host::json::ReadMemberCI(j, "SPEED", v));
  EXPECT_EQ(v, 2);
  EXPECT_TRUE(host::json::ReadMemberCI(j, "range", v));
  EXPECT_EQ(v, 3);
  EXPECT_FALSE(host::json::ReadMember(j, "range", v));
  EXPECT_EQ(host::json::FindMemberCI(host::Json(5), "x"), nullptr);
}

// The parser's own tree builder gives nlohmann's tree, keeps nesting within its bound, and names
// where in the tree a refusal happened.
TEST(Json, ParseBuildsTheSameTreeAndRefusesDeepNestingNamingWhere) {
  const std::string sample =
      R"({"a": [1, -2, 3.5, "t\u00e9", true, null, {"b": {}}, []], "dup": 1, "dup": 2, "big": 18446744073709551615})";
  const auto parsed = host::json::Parse(sample);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, host::Json::parse(sample));
  EXPECT_EQ((*parsed)["dup"], 2);  // the last of repeated members, as nlohmann keeps it

  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  struct Case {
    std::string text;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {nested(host::json::kMaxDepth), nullptr},
      {nested(host::json::kMaxDepth + 1), "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nesting deeper than 128 levels"},
      // Far past the bound, as a remote file may be: refused, never a stack overflow.
      {"{\"key\": " + nested(100000) + "}", "key[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nesting deeper than 128"},
      {std::string(100000, '['), "[0][0]"},
      {R"({"a": [1, {"b": 1e400}]})", "a[1].b: 1e400 does not fit a number"},
      {R"([-1e400])", "[0]: -1e400 does not fit a number"},
      {R"({"a": {"b": tru}})", "a.b: [json.exception.parse_error.101]"},
      {"{oops", "[json.exception.parse_error.101]"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto j = host::json::Parse(c.text, &error);
    if (!c.refusal) {
      EXPECT_TRUE(j) << error;
      EXPECT_EQ(host::json::Depth(*j), host::json::kMaxDepth);
      continue;
    }
    EXPECT_FALSE(j) << c.refusal;
    EXPECT_EQ(error.rfind(c.refusal, 0), 0u) << error;
  }
  std::string error;
  EXPECT_FALSE(host::json::Parse(R"({"x": [1e400]})", &error, host::json::kMaxDepth, "Root"));
  EXPECT_EQ(error, "Root.x[0]: 1e400 does not fit a number");
  EXPECT_FALSE(host::json::Parse("[[[]]]", &error, 2));
  EXPECT_EQ(error, "[0][0]: nesting deeper than 2 levels");
}

// A tree costs tens of bytes a value however short the text: past kMaxValues a text is refused,
// wherever the values stand, before the tree grows further.
TEST(Json, ParseTakesAtMostTheBoundOfValuesFromOneText) {
  // "[0,0,...]": the array and its zeros, so n zeros make n + 1 values.
  auto zeros = [](std::size_t n) {
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) text += i ? ",0" : "0";
    return text + "]";
  };
  std::string error;
  const auto full = host::json::Parse(zeros(host::json::kMaxValues - 1), &error);
  ASSERT_TRUE(full) << error;
  EXPECT_EQ(full->size(), host::json::kMaxValues - 1);
  EXPECT_FALSE(host::json::Parse(zeros(host::json::kMaxValues), &error));
  EXPECT_EQ(error, "[1999999]: more than 2000000 values in one text");
  // Empty objects count as values too, and the error names where the text went past the bound.
  std::string objects = R"({"k": [)";
  for (std::size_t i = 0; i < host::json::kMaxValues; ++i) objects += i ? ",{}" : "{}";
  objects += "]}";
  EXPECT_FALSE(host::json::Parse(objects, &error, host::json::kMaxDepth, "Root"));
  EXPECT_EQ(error, "Root.k[1999998]: more than 2000000 values in one text");
}

// nlohmann's reader ends the text at a NUL byte; the parser refuses one wherever it stands, as it
// refuses any trailing content.
TEST(Json, ParseRefusesANulByteInsideOrAfterTheDocument) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* refusal;  // the start of the error
  };
  const Case cases[] = {
      {"{\"1.0_initialMoney\": 777}\0{\"1.0_initialMoney\": 5}"s,
       "[json.exception.parse_error.101] parse error at line 1, column 26: syntax error while parsing value - "
       "unexpected NUL byte; expected end of input"},
      {"[1]\n\0"s, "[json.exception.parse_error.101] parse error at line 2, column 1: syntax error while parsing value - "
                    "unexpected NUL byte; expected end of input"},
      {"{\"a\": [1, \0 2]}"s, "a[1]: [json.exception.parse_error.101] parse error at line 1, column 11: syntax error "
                             "while parsing value - unexpected NUL byte"},
      {"{\"a\": \"b\0c\"}"s, "a: [json.exception.parse_error.101] parse error at line 1, column 9"},
      {"\0{}"s, "[json.exception.parse_error.101] parse error at line 1, column 1"},
      // A fault before the NUL is the one named.
      {"{\"a\": x}\0"s, "a: [json.exception.parse_error.101] parse error at line 1, column 7: syntax error while "
                        "parsing value - invalid literal; last read: \""},
      // Other trailing content, for comparison.
      {"{\"1.0_initialMoney\": 777} xyz", "[json.exception.parse_error.101] parse error at line 1, column 27"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(host::json::Parse(c.text, &error)) << c.refusal;
    EXPECT_EQ(error.rfind(c.refusal, 0), 0u) << error;
  }
  // Under a root path, as the record reader parses.
  std::string error;
  EXPECT_FALSE(host::json::Parse("{}\0"s, &error, host::json::kMaxDepth, "GameSettings"));
  EXPECT_EQ(error.rfind("GameSettings: [json.exception.parse_error.101] parse error at line 1, column 3", 0), 0u) << error;
}

// A token the parser could not read, a member name and a number may each be megabytes long; the
// error names them by a quoted prefix and their length, and still says where.
TEST(Json, ParseErrorsQuoteLongTokensByAPrefixAndTheirLength) {
  const std::string five(5'000'000, 'a');
  const std::string megaKey(1'000'000, 'k');
  struct Case {
    std::string text;
    std::string start;  // the error begins so
    std::string length;  // and names the token's length so
  };
  const Case cases[] = {
      // A file cut off inside a 5 MB string.
      {R"({"v1.0_gameSettings": ")" + five, "v1.0_gameSettings: [json.exception.parse_error.101]",
       "missing closing quote; last read: \"\"" + std::string(63, 'a') + "\"... (5000001 bytes)"},
      {"{\"" + megaKey + "\": [1, tru]}", "\"" + std::string(64, 'k') + "\"... (1000000 bytes)[1]: [json", "invalid literal; last read: \""},
      {"{\"n\": 1" + std::string(1'000'000, '0') + "}", "n: \"1" + std::string(63, '0') + "\"... (1000001 bytes) does not fit a number", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(host::json::Parse(c.text, &error));
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << error.substr(0, 400);
    EXPECT_NE(error.find(c.length), std::string::npos) << error.substr(0, 400);
  }
}

TEST(Json, DepthCountsNestedArraysAndObjectsWithoutRecursing) {
  EXPECT_EQ(host::json::Depth(host::Json(5)), 0);
  EXPECT_EQ(host::json::Depth(host::Json::array()), 1);
  EXPECT_EQ(host::json::Depth(host::Json::parse(R"({"a": [1, {"b": []}], "c": {}})")), 4);
  host::Json deep = 1;
  for (int i = 0; i < 100000; ++i) deep = host::Json::array({std::move(deep)});
  EXPECT_EQ(host::json::Depth(deep), 100000);
}

}  // namespace
