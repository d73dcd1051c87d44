// A fresh headless runtime per test, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/runtime.h"
#include "host/time.h"
#include "platform/headless/headless_platform.h"

namespace testing_support {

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
