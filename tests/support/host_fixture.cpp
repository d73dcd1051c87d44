/*
 * Gives each test a new headless platform and runtime, a fixed random seed and its own data
 * folder, deleted at teardown.
 */
#include "support/host_fixture.h"

#include <unistd.h>

#include "host/application.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/resources.h"

namespace testing_support {

void HostTest::SetUp() {
  platform = std::make_unique<host::HeadlessPlatform>();
  runtime = std::make_unique<host::Runtime>(*platform);
  host::Random::Seed(1234);
  host::Application::SetDataDir(TempDir());
  host::PreferenceStore::ResetInstance();
}

void HostTest::TearDown() {
  // The runtime was built on a reference to the platform, so it goes first.
  runtime.reset();
  platform.reset();
  host::PreferenceStore::ResetInstance();
  host::Resources::ClearOverrides();
  if (!m_temp.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }
}

std::filesystem::path FreshTestDir(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
  for (char& c : name)
    if (c == '/') c = '_';
  // Prefix "p", pid 7 and test S/0.T give "p-7-S_0_T"; the pid keeps parallel test processes
  // apart.
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + name);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

const std::filesystem::path& HostTest::TempDir() {
  // Made once per fixture: another FreshTestDir call would wipe what the test has written.
  if (m_temp.empty()) m_temp = FreshTestDir("lumenrush");
  return m_temp;
}

}  // namespace testing_support
