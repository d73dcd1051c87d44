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

}  // namespace
