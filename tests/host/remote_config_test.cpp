// The remote-configuration stand-in: values from a file, delivered from the frame loop,
// again on change or request; typed reads with defaults; the unavailable store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>

#include "host/application.h"
#include "host/file_read.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "support/host_fixture.h"

using host::Json;
using host::RemoteConfig;
using testing_support::HostTest;

namespace {

class RemoteConfigTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_sub = RemoteConfig::Loaded().Subscribe([this] { ++deliveries; });
  }
  void TearDown() override {
    RemoteConfig::Stop();
    m_sub.Release();
    HostTest::TearDown();
  }
  void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
  }
  int deliveries = 0;

 private:
  host::Subscription m_sub;
};

}  // namespace

TEST_F(RemoteConfigTest, DeliversFileValuesFromTheFrameLoopAfterTheDelay) {
  const auto file = TempDir() / "values.json";
  Write(file, R"({"name":"x","money":250})");
  RemoteConfig::Start(file, 0.1f);
  EXPECT_TRUE(RemoteConfig::IsRunning());
  EXPECT_EQ(deliveries, 0);
  Frames(3);  // 0.05 s
  EXPECT_EQ(deliveries, 0);
  Frames(4);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(RemoteConfig::GetString("name", "d"), "x");
  EXPECT_EQ(RemoteConfig::GetInt("money", -1), 250);
  Frames(60);
  EXPECT_EQ(deliveries, 1);
}

TEST_F(RemoteConfigTest, FallsBackToTheDataFolderFileOrToNoValues) {
  RemoteConfig::Start();
  EXPECT_EQ(RemoteConfig::File(), host::Application::DataDir() / "remote-config.json");
  Frames(1);
  EXPECT_EQ(deliveries, 1);  // delivered with no values
  EXPECT_FALSE(RemoteConfig::HasKey("a"));

  Write(host::Application::DataDir() / "remote-config.json", R"({"a":1})");
  RemoteConfig::Refresh();
  Frames(1);
  EXPECT_EQ(deliveries, 2);
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 1);
}

TEST_F(RemoteConfigTest, ChangedFileIsDeliveredAgainAndBadFileKeepsValues) {
  const auto file = TempDir() / "values.json";
  Write(file, R"({"a":1})");
  RemoteConfig::Start(file);
  Frames(1);
  ASSERT_EQ(deliveries, 1);

  Write(file, R"({"a":2, "b":"long enough to change the size"})");
  Frames(40);  // past the watch interval
  EXPECT_EQ(deliveries, 2);
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 2);

  host::LogCapture log;
  Write(file, "{ not json");
  Frames(40);
  EXPECT_EQ(deliveries, 3);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "not valid JSON"));
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 2);

  Write(file, "[1,2,3,4,5,6,7,8]");
  Frames(40);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "JSON object"));
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 2);
}

// The file is checked before it is read: a file one byte over the bound, a huge sparse file, a
// named pipe (which would block the start) or a link to a device (which would fill the memory)
// is refused with one error naming it, the values stay as they were and the delivery still
// comes; a file at the bound is read. What is refused is not looked at again until it changes.
TEST_F(RemoteConfigTest, AFileThatIsNoRegularFileWithinTheBoundIsRefusedNamingIt) {
  const std::size_t bound = host::FileLimits::kMaxRemoteConfigBytes;
  const std::string values = R"({"a":1})";
  const auto file = TempDir() / "values.json";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;  // nullptr: read
  };
  const Case cases[] = {
      {"at the bound", [&] { Write(file, values + std::string(bound - values.size(), ' ')); }, nullptr},
      {"one byte over", [&] { Write(file, values + std::string(bound - values.size() + 1, ' ')); },
       "is 33554433 bytes, more than 33554432"},
      {"sparse 1 GiB", [&] {
         Write(file, "");
         std::filesystem::resize_file(file, 1u << 30);
       }, "is 1073741824 bytes, more than 33554432"},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a named pipe, not a regular file"},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
       "is a character device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    c.make();
    deliveries = 0;
    host::LogCapture log;
    RemoteConfig::Start(file);
    Frames(1);
    EXPECT_EQ(deliveries, 1);
    if (!c.reason) {
      EXPECT_EQ(RemoteConfig::GetInt("a", 0), 1);
      EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
    } else {
      EXPECT_FALSE(RemoteConfig::HasKey("a"));
      ASSERT_EQ(log.Count(host::LogLevel::Error), 1);
      const std::string& line = log.Entries().back().text;
      EXPECT_NE(line.find(host::QuotePath(file)), std::string::npos) << line;
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      EXPECT_NE(line.find("keeping the values as they were"), std::string::npos) << line;
    }
    Frames(40);  // the watch sees nothing new
    EXPECT_EQ(deliveries, 1);
    EXPECT_LE(log.Count(host::LogLevel::Error), 1);
    RemoteConfig::Stop();
  }
}

TEST_F(RemoteConfigTest, TypedReadsTakeOnlyValuesThatFit) {
  RemoteConfig::Start(TempDir() / "none.json");
  RemoteConfig::SetValues(Json::parse(R"({
    "s":"text", "n":12, "f":2.5, "neg":-3, "big":3000000000, "whole":7.0, "frac":7.5,
    "ntext":" 42 ", "ftext":"0.25", "bad":"12abc", "b":true, "obj":{"A":1}, "nul":null,
    "huge":1e300, "plusminus":"+-5"})"));
  struct IntCase {
    const char* key;
    int expected;
  };
  for (const IntCase& c : {IntCase{"n", 12}, {"neg", -3}, {"big", -1}, {"whole", 7}, {"frac", -1}, {"ntext", 42},
                           {"bad", -1}, {"b", -1}, {"obj", -1}, {"nul", -1}, {"missing", -1}, {"huge", -1},
                           {"plusminus", -1}, {"s", -1}})
    EXPECT_EQ(RemoteConfig::GetInt(c.key, -1), c.expected) << c.key;
  struct FloatCase {
    const char* key;
    float expected;
  };
  for (const FloatCase& c : {FloatCase{"f", 2.5f}, {"n", 12.f}, {"ftext", 0.25f}, {"huge", -1.f}, {"bad", -1.f},
                             {"b", -1.f}, {"missing", -1.f}, {"s", -1.f}})
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat(c.key, -1.f), c.expected) << c.key;
  EXPECT_EQ(RemoteConfig::GetString("s", "d"), "text");
  EXPECT_EQ(RemoteConfig::GetString("n", "d"), "12");
  EXPECT_EQ(RemoteConfig::GetString("obj", "d"), R"({"A":1})");
  EXPECT_EQ(RemoteConfig::GetString("nul", "d"), "d");
  EXPECT_EQ(RemoteConfig::GetString("missing", "d"), "d");
}

// Values are written back out as text by a walk that recurses: nothing deeper than the parser's
// bound gets in, from the file or from SetValues, and what does get in reads back whole.
TEST_F(RemoteConfigTest, ValuesNestedDeeperThanTheBoundAreRefusedNamingTheKey) {
  const auto file = TempDir() / "values.json";
  Write(file, R"({"a":1})");
  RemoteConfig::Start(file);
  Frames(1);
  ASSERT_EQ(RemoteConfig::GetInt("a", 0), 1);

  // A record key holding raw JSON 100,000 deep (a stack overflow when it was written back).
  host::LogCapture log;
  Write(file, R"({"a":2, "v1.0_gameSettings": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
  Frames(40);
  EXPECT_EQ(deliveries, 2);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "(v1.0_gameSettings[0][0]")) << log.Entries().front().text;
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "nesting deeper than 128 levels); keeping the values as they were"));
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 1);
  EXPECT_FALSE(RemoteConfig::HasKey("v1.0_gameSettings"));

  auto nested = [](int depth) {
    Json j = 1;
    for (int i = 0; i < depth; ++i) j = Json::array({std::move(j)});
    return j;
  };
  // The key itself is one level: a value 127 deep fills the bound exactly.
  Json deepest = Json::object();
  deepest["k"] = nested(host::json::kMaxDepth - 1);
  RemoteConfig::SetValues(std::move(deepest));
  Frames(1);
  EXPECT_EQ(RemoteConfig::GetString("k", "d"), std::string(127, '[') + "1" + std::string(127, ']'));

  Json tooDeep = Json::object();
  tooDeep["a"] = 3;
  tooDeep["k"] = nested(5000);
  log.Clear();
  RemoteConfig::SetValues(std::move(tooDeep));
  Frames(1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "RemoteConfig: k: nesting deeper than 128 levels"));
  EXPECT_FALSE(RemoteConfig::HasKey("a"));
  EXPECT_EQ(RemoteConfig::GetString("k", "d").size(), 255u);
}

TEST_F(RemoteConfigTest, UnavailableStoreThrowsForTheChosenKeys) {
  RemoteConfig::Start(TempDir() / "none.json");
  RemoteConfig::SetValues(Json{{"a", 1}, {"b", 2}});
  RemoteConfig::SimulateUnavailable("b");
  EXPECT_EQ(RemoteConfig::GetInt("a", 0), 1);
  EXPECT_THROW(RemoteConfig::GetInt("b", 0), host::RemoteConfigError);
  RemoteConfig::SimulateUnavailable("");
  EXPECT_THROW(RemoteConfig::GetString("a", ""), host::RemoteConfigError);
  RemoteConfig::SimulateUnavailable(std::nullopt);
  EXPECT_EQ(RemoteConfig::GetInt("b", 0), 2);
}

TEST_F(RemoteConfigTest, StopsWithItsRuntime) {
  RemoteConfig::Start(TempDir() / "none.json");
  runtime.reset();
  EXPECT_FALSE(RemoteConfig::IsRunning());
  EXPECT_EQ(RemoteConfig::GetInt("a", 5), 5);
}
