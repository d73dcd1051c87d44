// A fresh headless runtime per test, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "host/runtime.h"
#include "host/time.h"
#include "platform/headless/headless_platform.h"

namespace testing_support {

// A fresh, empty folder for the running test under the system's temporary folder:
// "<prefix>-<pid>-<suite>_<test>" (a parameterised test's slashes become underscores).
std::filesystem::path FreshTestDir(std::string_view prefix);

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames of 1/60 s.
  void Frames(int n) { runtime->RunFrames(n); }
  // Runs exactly n fixed steps (frames of 0.02 s).
  void Steps(int n) { runtime->RunFrames(n, host::Runtime::kFixedStep); }

  // A temporary folder for this test, removed afterwards.
  const std::filesystem::path& TempDir();

  std::unique_ptr<host::HeadlessPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;

 private:
  std::filesystem::path m_temp;
};

}  // namespace testing_support
