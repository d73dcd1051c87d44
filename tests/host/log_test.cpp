// Log sinks that change the sink list while a message is being written; quoting outside text;
// the bounds on a line and on the log file; a filter for repeated refusals.
#include <gtest/gtest.h>

#include "host/log.h"
#include "support/host_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Log, SinksMayRemoveThemselvesOrAddOthersWhileAMessageIsWritten) {
  host::Log::SetStderr(false);
  std::vector<std::string> heard;
  std::uint64_t once = 0;
  std::uint64_t added = 0;
  once = host::Log::AddSink([&](host::LogLevel, std::string_view text) {
    heard.push_back("once:" + std::string(text));
    host::Log::RemoveSink(once);  // a one-shot sink
    added = host::Log::AddSink([&](host::LogLevel, std::string_view t) { heard.push_back("added:" + std::string(t)); });
  });
  const std::uint64_t steady =
      host::Log::AddSink([&](host::LogLevel, std::string_view text) { heard.push_back("steady:" + std::string(text)); });
  host::Log::Info("a");
  // The sink added while "a" was written hears only what comes after.
  host::Log::Info("b");
  host::Log::RemoveSink(steady);
  host::Log::RemoveSink(added);
  host::Log::SetStderr(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"once:a", "steady:a", "steady:b", "added:b"}));
}

TEST(Log, QuoteKeepsOneLineAndAPrefixWithTheLength) {
  struct Case {
    std::string text;
    std::size_t keep;
    std::string quoted;
  };
  const std::string long5000(5000, 'a');
  const std::vector<Case> cases = {
      {"level_1", 64, "\"level_1\""},
      {"", 64, "\"\""},
      {"abcdef", 6, "\"abcdef\""},
      {"abcdefg", 6, "\"abcdef\"... (7 bytes)"},
      {long5000, 64, "\"" + std::string(64, 'a') + "\"... (5000 bytes)"},
      {std::string("a\nb\0c\x7f", 6), 64, "\"a\\x0Ab\\x00c\\x7F\""},
      // "\xC3\xA9" is one character: the cut steps back before it rather than splitting it.
      {"ab\xC3\xA9" "cd", 3, "\"ab\"... (6 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::Log::Quote(c.text, c.keep), c.quoted) << c.text.size();
}

TEST(Log, ALineLongerThanTheBoundIsCutWithItsLengthBeforeAnySinkSeesIt) {
  host::Log::SetStderr(false);
  host::LogCapture log;
  const std::size_t max = host::Log::kMaxLineBytes;
  host::Log::Error(std::string(max, 'a'));
  // "\xC3\xA9" straddles the bound: the cut steps back before it.
  host::Log::Error(std::string(max - 1, 'b') + "\xC3\xA9" + std::string(5'000'000, 'c'));
  host::Log::SetStderr(true);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].text, std::string(max, 'a'));
  EXPECT_EQ(log.Entries()[1].text, std::string(max - 1, 'b') + "... (5004097 bytes)");
}

class LogFile : public testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::FreshTestDir("lumenrush-log");
    host::Log::SetStderr(false);
    level = host::Log::MinLevel();
    host::Log::SetMinLevel(host::LogLevel::Info);
  }
  void TearDown() override {
    host::Log::SetFile({});
    host::Log::SetMinLevel(level);
    host::Log::SetStderr(true);
    std::filesystem::remove_all(dir);
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::uintmax_t Size(const std::filesystem::path& p) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
  }
  std::filesystem::path dir;
  host::LogLevel level = host::LogLevel::Info;
  std::filesystem::path Log() const { return dir / "game.log"; }
  std::filesystem::path Older() const { return dir / "game.log.1"; }
};

TEST_F(LogFile, AnOldLogPastTheBoundKeepsOnlyItsLastLinesAsTheOlderFile) {
  const std::uintmax_t max = host::Log::kMaxFileBytes;
  {
    // 64 MiB of numbered lines, as years of appending left it.
    std::ofstream out(Log(), std::ios::binary);
    const std::string pad(90, '.');
    for (int i = 0; i < 64 * 1024 * 1024 / 100; ++i) out << "[info] " << pad << (100000 + i % 900000) << '\n';
    out << "[info] the last line of the old log\n";
  }
  ASSERT_GT(Size(Log()), 64u * 1024 * 1024 - 200);
  ASSERT_TRUE(host::Log::SetFile(Log()));
  host::Log::Info("a new start");
  host::Log::SetFile({});

  EXPECT_EQ(Read(Log()), "[info] a new start\n");
  const std::string older = Read(Older());
  EXPECT_LE(older.size(), max);
  EXPECT_GT(older.size(), max - 200);
  EXPECT_EQ(older.rfind("[info] ", 0), 0u) << older.substr(0, 80);  // from a line start
  EXPECT_NE(older.find("the last line of the old log\n", older.size() - 40), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.1.tmp"));

  // A log within the bound is appended to, as before.
  ASSERT_TRUE(host::Log::SetFile(Log()));
  host::Log::Info("a second start");
  host::Log::SetFile({});
  EXPECT_EQ(Read(Log()), "[info] a new start\n[info] a second start\n");
  EXPECT_EQ(Read(Older()), older);
}

TEST_F(LogFile, ALongRunThatWritesPastTheBoundStartsANewFileAndKeepsOneOlder) {
  const std::uintmax_t max = 64 * 1024;
  ASSERT_TRUE(host::Log::SetFile(Log(), max));
  // About five bounds' worth of lines, each with its number.
  int written = 0;
  for (; written < 5 * 64 * 1024 / 40; ++written) host::Log::ErrorF("line {} of a long run", written);
  host::Log::SetFile({});

  const std::string now = Read(Log());
  const std::string older = Read(Older());
  EXPECT_LE(now.size(), max);
  EXPECT_LE(older.size(), max);
  EXPECT_GT(older.size(), max - 64);  // filled up to the bound before it was set aside
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));
  // The newest line is in the log, and no line is lost between the two files.
  EXPECT_NE(now.find(fmt::format("[error] line {} of a long run\n", written - 1)), std::string::npos);
  const auto first = [](const std::string& text) { return std::stoi(text.substr(text.find("line ") + 5)); };
  const auto last = [](const std::string& text) {
    return std::stoi(text.substr(text.rfind("line ", text.size() - 2) + 5));
  };
  EXPECT_EQ(first(now), last(older) + 1);
  EXPECT_EQ(older.rfind("[error] line ", 0), 0u);
}

TEST(Log, ARepeatFilterDropsRepeatedRefusalsWhileItsScopeIsOpen) {
  host::Log::SetStderr(false);
  host::LogCapture log;
  host::Log::RepeatFilter reads;
  host::Log::RepeatFilter other;
  for (int read = 0; read < 3; ++read) {
    const host::Log::RepeatFilter::Scope scope(reads);
    host::Log::Error("refused: A");
    host::Log::Warning("refused: A");  // another level, another line
    host::Log::Info("read done");      // information is never held back
    if (read == 1) host::Log::Error("refused: B");
    if (read == 2) {
      // A scope opened inside gives its own filter, and the outer one comes back after it.
      {
        const host::Log::RepeatFilter::Scope inner(other);
        host::Log::Error("refused: A");
      }
      host::Log::Error("refused: B");
    }
  }
  host::Log::Error("refused: A");  // no scope open: written
  host::Log::SetStderr(true);
  std::vector<std::string> lines;
  for (const auto& e : log.Entries()) lines.push_back(std::string(host::LogLevelName(e.level)) + " " + e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"error refused: A", "warning refused: A", "info read done",
                                             "info read done", "error refused: B", "info read done",
                                             "error refused: A", "error refused: A"}));
}

}  // namespace
