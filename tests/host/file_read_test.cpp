// Reading files from outside: only a regular file within its bound is read, whatever sits at the
// path; a pipe never blocks, a device is never read, a file that holds more than its size says
// costs no more than the bound. The data files read by name go through the same check.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "host/file_read.h"
#include "host/log.h"
#include "host/resources.h"
#include "support/host_fixture.h"

using host::FileRead;
using testing_support::HostTest;

namespace {

class FileReadTest : public HostTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto p = TempDir() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return p;
  }
  std::filesystem::path Fifo(const std::string& name) {
    const auto p = TempDir() / name;
    EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    return p;
  }
};

TEST_F(FileReadTest, OnlyARegularFileWithinTheBoundIsRead) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path()> make;
    std::size_t bound;
    FileRead::Status status;
    const char* reason;  // part of the reason, for a refusal
  };
  const std::string ten = "0123456789";
  const Case cases[] = {
      {"at the bound", [&, this] { return Write("a", ten); }, 10, FileRead::Status::Ok, ""},
      {"one byte over", [&, this] { return Write("b", ten + "x"); }, 10, FileRead::Status::TooLarge,
       "is 11 bytes, more than 10"},
      {"empty", [&, this] { return Write("c", ""); }, 10, FileRead::Status::Ok, ""},
      {"sparse 600 MB", [this] {
         auto p = Write("d", "");
         std::filesystem::resize_file(p, 600u << 20);
         return p;
       }, 1u << 20, FileRead::Status::TooLarge, "is 629145600 bytes, more than 1048576"},
      {"missing", [this] { return TempDir() / "none"; }, 10, FileRead::Status::Missing, ""},
      {"in a missing folder", [this] { return TempDir() / "none" / "x"; }, 10,
       FileRead::Status::Missing, ""},
      {"a named pipe", [this] { return Fifo("p"); }, 10, FileRead::Status::NotRegular,
       "is a named pipe, not a regular file"},
      {"a link to /dev/zero", [this] {
         auto p = TempDir() / "z";
         std::filesystem::create_symlink("/dev/zero", p);
         return p;
       }, 10, FileRead::Status::NotRegular, "is a character device, not a regular file"},
      {"a folder", [this] { return TempDir(); }, 10, FileRead::Status::NotRegular,
       "is a folder, not a regular file"},
      {"a link to a regular file", [&, this] {
         auto p = TempDir() / "l";
         std::filesystem::create_symlink(Write("target", ten), p);
         return p;
       }, 10, FileRead::Status::Ok, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead r = host::ReadOutsideFile(c.make(), c.bound);
    EXPECT_EQ(r.status, c.status);
    if (c.status == FileRead::Status::Ok) {
      EXPECT_TRUE(r.text == ten || r.text.empty()) << r.text;
      EXPECT_TRUE(r.reason.empty());
    } else {
      EXPECT_TRUE(r.text.empty());
      EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
  }
}

// /proc files say they are empty and hold text: the size is a hint, the bound is not.
TEST_F(FileReadTest, AFileHoldingMoreThanItsSizeSaysIsReadToTheEndButNeverPastTheBound) {
  struct stat st {};
  ASSERT_EQ(::stat("/proc/self/status", &st), 0);
  ASSERT_EQ(st.st_size, 0);
  const FileRead whole = host::ReadOutsideFile("/proc/self/status", 1u << 20);
  ASSERT_TRUE(whole.Ok()) << whole.reason;
  EXPECT_NE(whole.text.find("VmRSS"), std::string::npos);
  const FileRead cut = host::ReadOutsideFile("/proc/self/status", 16);
  EXPECT_EQ(cut.status, FileRead::Status::TooLarge);
  EXPECT_EQ(cut.reason, "holds more than 16 bytes");
}

// A data file read by name that is there but cannot be taken is refused with one error naming
// it; the name then has no text (its reader falls back), and no other file stands in for it.
TEST_F(FileReadTest, ADataFileThatIsNoRegularFileOrTooLargeIsRefusedNamingIt) {
  const std::filesystem::path before = host::Resources::DataDir();
  host::Resources::SetDataDir(TempDir());
  Write("Small.json", R"({"a": 1})");
  Fifo("Pipe.json");
  Write("Pipe.txt", "not this one");
  std::filesystem::resize_file(Write("Big.json", ""), host::FileLimits::kMaxDataFileBytes + 1);
  Write("AtBound.json", std::string(host::FileLimits::kMaxDataFileBytes, ' '));
  {
    host::LogCapture log;
    EXPECT_EQ(host::Resources::LoadText("Small"), R"({"a": 1})");
    EXPECT_EQ(host::Resources::LoadText("AtBound")->size(), host::FileLimits::kMaxDataFileBytes);
    EXPECT_EQ(host::Resources::LoadText("Missing"), std::nullopt);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
  }
  for (const char* name : {"Pipe", "Big"}) {
    host::LogCapture log;
    EXPECT_EQ(host::Resources::LoadText(name), std::nullopt) << name;
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1) << name;
    EXPECT_NE(log.Entries()[0].text.find(host::QuotePath(TempDir() / (std::string(name) + ".json"))), std::string::npos)
        << log.Entries()[0].text;
  }
  host::Resources::SetDataDir(before);
}

}  // namespace
