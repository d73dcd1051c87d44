// Log sinks that change the sink list while a message is being written.
#include <gtest/gtest.h>

#include "host/log.h"

#include <cstdint>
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

}  // namespace
