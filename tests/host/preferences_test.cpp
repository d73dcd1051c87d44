// The preference store: values, the file, damaged files and crashes while saving.
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "host/application.h"
#include "host/file_read.h"
#include "host/log.h"
#include "host/preferences.h"
#include "support/host_fixture.h"

extern char** environ;

using testing_support::HostTest;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
  return out;
}

class PreferencesTest : public HostTest {
 protected:
  std::filesystem::path File() { return TempDir() / "prefs.json"; }
};

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFile) {
  {
    host::PreferenceStore s(File());
    s.SetInt("Level", 12);
    s.SetInt("Negative", -5);
    s.SetString("Skin", "Ninja \"red\" ü");
    s.SetString("Empty", "");
    EXPECT_FALSE(std::filesystem::exists(File()));  // nothing is written before Save
    ASSERT_TRUE(s.Save());
  }
  host::PreferenceStore s(File());
  EXPECT_EQ(s.GetInt("Level"), 12);
  EXPECT_EQ(s.GetInt("Negative"), -5);
  EXPECT_EQ(s.GetString("Skin"), "Ninja \"red\" ü");
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_FALSE(s.HasKey("Missing"));
  EXPECT_EQ(s.GetInt("Missing", 4), 4);
  EXPECT_EQ(s.GetInt("Skin", 9), 9);  // the other kind reads as the default
  EXPECT_EQ(s.GetString("Level", "d"), "d");
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  host::PreferenceStore s(File());
  s.SetInt("A", 1);
  s.SetInt("B", 2);
  s.DeleteKey("A");
  s.DeleteKey("Nope");
  EXPECT_FALSE(s.HasKey("A"));
  EXPECT_TRUE(s.HasKey("B"));
  ASSERT_TRUE(s.Save());
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("B"));
  EXPECT_EQ(host::PreferenceStore(File()).GetInt("B"), 2);  // until saved
  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(host::PreferenceStore(File()).HasKey("B"));
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const char* damaged : {"{\"Level\": 3,", "", "[1, 2]", "\x01\x02garbage"}) {
    std::filesystem::remove_all(TempDir());
    std::filesystem::create_directories(TempDir());
    WriteAll(File(), damaged);
    host::LogCapture log;
    host::PreferenceStore s(File());
    EXPECT_FALSE(s.HasKey("Level"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "damaged")) << damaged;
    auto copies = DamagedCopies(TempDir());
    ASSERT_EQ(copies.size(), 1u) << damaged;
    EXPECT_EQ(ReadAll(copies[0]), damaged);  // kept as it was
    EXPECT_FALSE(std::filesystem::exists(File()));
    s.SetInt("Level", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(host::PreferenceStore(File()).GetInt("Level"), 1);
  }
}

// Whatever sits at the store's path that is not a regular file within the bound is refused
// before it is read (a pipe would block the start for ever, /dev/zero fill the memory), with
// one error naming the file; the entry is set aside as a damaged file is (a link is renamed,
// never what it points to) and the store starts empty. A store at the bound is read.
TEST_F(PreferencesTest, WhatIsNoRegularFileWithinTheBoundIsSetAsideWithOneError) {
  const std::size_t bound = host::FileLimits::kMaxPreferencesBytes;
  const std::string store = R"({"Level": 3})";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;  // nullptr: read
  };
  const Case cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, "is a named pipe, not a regular file"},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", File()); },
       "is a character device, not a regular file"},
      {"one byte over the bound", [&] { WriteAll(File(), store + std::string(bound - store.size() + 1, ' ')); },
       "is 1048577 bytes, more than 1048576"},
      {"sparse 600 MB", [&] {
         WriteAll(File(), "");
         std::filesystem::resize_file(File(), 600u << 20);
       }, "is 629145600 bytes, more than 1048576"},
      {"at the bound", [&] { WriteAll(File(), store + std::string(bound - store.size(), ' ')); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(TempDir());
    std::filesystem::create_directories(TempDir());
    c.make();
    host::LogCapture log;
    host::PreferenceStore s(File());
    if (!c.reason) {
      EXPECT_EQ(s.GetInt("Level"), 3);
      EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
      EXPECT_TRUE(DamagedCopies(TempDir()).empty());
      continue;
    }
    EXPECT_FALSE(s.HasKey("Level"));
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1);
    const std::string& line = log.Entries().back().text;
    EXPECT_NE(line.find(host::QuotePath(File())), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    auto copies = DamagedCopies(TempDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(line.find("moved aside to " + host::QuotePath(copies[0])), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));
    if (std::filesystem::is_symlink(copies[0])) {
      EXPECT_EQ(std::filesystem::read_symlink(copies[0]), "/dev/zero");
    }
    // What it pointed to is untouched, and the store saves a fresh file in its place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
    s.SetInt("Level", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(host::PreferenceStore(File()).GetInt("Level"), 1);
    EXPECT_EQ(DamagedCopies(TempDir()).size(), 1u);
  }
}

// A store that the next start would refuse as too large is not written: the one saved before
// stays, and the failure is reported.
TEST_F(PreferencesTest, AStoreLargerThanAStartReadsIsNotSaved) {
  host::PreferenceStore s(File());
  s.SetInt("Level", 5);
  ASSERT_TRUE(s.Save());
  s.SetString("Huge", std::string(host::FileLimits::kMaxPreferencesBytes, 'x'));
  host::LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "more than the 1048576 a start reads back"));
  host::PreferenceStore back(File());
  EXPECT_EQ(back.GetInt("Level"), 5);
  EXPECT_FALSE(back.HasKey("Huge"));

  // A store of many members read at the bound is saved without indentation, so it still reads.
  std::string many = "{";
  for (int i = 0; many.size() < host::FileLimits::kMaxPreferencesBytes - 32; ++i)
    many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  WriteAll(File(), many + "}");
  host::PreferenceStore full(File());
  full.SetInt("Level", 6);
  ASSERT_TRUE(full.Save());
  EXPECT_EQ(host::PreferenceStore(File()).GetInt("Level"), 6);
  EXPECT_TRUE(DamagedCopies(TempDir()).empty());
}

// Members of another kind are each named up to a point, then counted in one line.
TEST_F(PreferencesTest, ManySkippedMembersAreCountedInOneLine) {
  std::string text = R"({"Level": 2)";
  for (int i = 0; i < 1000; ++i) text += ",\"f" + std::to_string(i) + "\": 0.5";
  WriteAll(File(), text + "}");
  host::LogCapture log;
  host::PreferenceStore s(File());
  EXPECT_EQ(s.GetInt("Level"), 2);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 11);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "990 more members"));
}

TEST_F(PreferencesTest, MembersOfAnotherKindAreSkippedAndTheRestKept) {
  WriteAll(File(), R"({"Level": 4, "Ratio": 0.5, "Big": 99999999999, "Name": "x", "List": [1]})");
  host::LogCapture log;
  host::PreferenceStore s(File());
  EXPECT_EQ(s.GetInt("Level"), 4);
  EXPECT_EQ(s.GetString("Name"), "x");
  EXPECT_FALSE(s.HasKey("Ratio"));
  EXPECT_FALSE(s.HasKey("Big"));
  EXPECT_FALSE(s.HasKey("List"));
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 3);
  EXPECT_TRUE(DamagedCopies(TempDir()).empty());
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
  host::PreferenceStore s(File());
  s.SetString("Name", std::string("bad \xff\xfe bytes"));
  s.SetInt("Level", 2);
  ASSERT_TRUE(s.Save());
  host::PreferenceStore back(File());
  EXPECT_EQ(back.GetInt("Level"), 2);
  EXPECT_TRUE(back.HasKey("Name"));
}

TEST_F(PreferencesTest, SaveIntoAnUnwritablePlaceFailsWithALog) {
  WriteAll(TempDir() / "blocker", "x");
  host::PreferenceStore s(TempDir() / "blocker" / "prefs.json");  // a file where a folder should be
  s.SetInt("A", 1);
  host::LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_GE(log.Count(host::LogLevel::Error), 1);
}

TEST_F(PreferencesTest, ProcessWideStoreLivesInTheDataFolderAndSavesOnlyWhenChanged) {
  host::PreferenceStore& s = host::PreferenceStore::Instance();
  EXPECT_EQ(s.File(), host::Application::DataDir() / "prefs.json");
  EXPECT_TRUE(host::PreferenceStore::SaveInstanceIfChanged());
  EXPECT_FALSE(std::filesystem::exists(s.File()));
  s.SetInt("Coins", 5);
  EXPECT_TRUE(host::PreferenceStore::SaveInstanceIfChanged());
  host::PreferenceStore::ResetInstance();
  EXPECT_EQ(host::PreferenceStore::Instance().GetInt("Coins"), 5);
}

// A child process saves the store in a loop and is killed with SIGKILL at a random moment,
// many times. Whatever moment it dies, the file on disk is a complete store that is never
// older than the one seen before the child started.
TEST_F(PreferencesTest, KillingASaveNeverLosesTheLastSavedStore) {
  {
    host::PreferenceStore seed(File());
    seed.SetInt("Counter", 0);
    ASSERT_TRUE(seed.Save());
  }
  std::mt19937 rng(99);
  int last = 0;
  int advanced = 0;
  for (int round = 0; round < 40; ++round) {
    const std::string child = PREFS_CRASH_CHILD;
    const std::string file = File().string();
    char* argv[] = {const_cast<char*>(child.c_str()), const_cast<char*>(file.c_str()), nullptr};
    // The child reports each finished save with a byte on its stdout; waiting for the first
    // one makes every round kill a child that is saving, however slowly it started.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, child.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ASSERT_EQ(spawned, 0);
    char byte = 0;
    const bool saved = ::read(pipeFds[0], &byte, 1) == 1;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(pipeFds[0]);
    ASSERT_TRUE(saved) << "the child ended before its first save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

    host::LogCapture log;
    host::PreferenceStore s(File());
    ASSERT_EQ(log.Count(host::LogLevel::Error), 0) << "round " << round;
    ASSERT_TRUE(s.HasKey("Counter")) << "round " << round;
    const int counter = s.GetInt("Counter");
    ASSERT_GE(counter, last) << "round " << round;
    if (counter > 0) {
      // The payload belongs to the same save as the counter.
      const std::string payload = s.GetString("Payload");
      ASSERT_EQ(payload.size(), static_cast<std::size_t>(4096 + counter % 512)) << "round " << round;
      ASSERT_EQ(payload.front(), static_cast<char>('a' + counter % 26));
    }
    if (counter > last) ++advanced;
    last = counter;
    // The child starts again from the stored counter's store.
  }
  EXPECT_TRUE(DamagedCopies(TempDir()).empty());
  RecordProperty("saves_seen", last);
  RecordProperty("rounds_advanced", advanced);
  EXPECT_GT(advanced, 0) << "the child never finished a save; the test proved nothing";
}

}  // namespace
