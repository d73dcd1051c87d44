// Files from outside the game served through the real start-up: the preference store and the
// remote-configuration file as a named pipe, as a link to a device, beyond their bound and at
// it, and stored balances that cannot be read. What cannot be used is refused with one error
// naming the file (a refused store is set aside and the game starts from defaults); an unreadable
// balance reads as the store's rules say, with one warning naming the key and its value and a
// copy of the store as it was. Nothing hangs, and the level in the menu plays through to its
// level-passed screen, under the sanitizers too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "host/application.h"
#include "host/file_read.h"
#include "host/json.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/remote_config.h"
#include "real_game_fixture.h"

using Halvorn::Config;
using Halvorn::GameState;
using Halvorn::Registry;

namespace {

enum class Where {
  Prefs,             // prefs.json in the data folder (no remote values)
  RemoteFlag,        // the file given to --remote-config
  RemoteDataFolder,  // remote-config.json in the data folder
};

struct OutsideFile {
  const char* name;
  Where where;
  std::function<void(const std::filesystem::path&)> make;  // makes the file at this path
  const char* error = nullptr;    // the one error, besides the file's name; nullptr: none
  const char* warning = nullptr;  // the one warning (a balance that cannot be read)
  int level = 1;                  // the level in the menu
  float forwardSpeed = 3.f;
  std::int64_t money = 0;  // the balance read at start
};

void PrintTo(const OutsideFile& f, std::ostream* os) { *os << f.name; }

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l.substr(0, 400) + "\n";
  return out;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
// A text padded with spaces to exactly size bytes.
std::string Padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }
std::function<void(const std::filesystem::path&)> Text(std::string text) {
  return [text](const std::filesystem::path& p) { WriteText(p, text); };
}
void Pipe(const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }
void LinkToDevice(const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }
std::function<void(const std::filesystem::path&)> Sparse(std::uintmax_t size) {
  return [size](const std::filesystem::path& p) {
    WriteText(p, "");
    std::filesystem::resize_file(p, size);
  };
}

constexpr std::size_t kPrefsBound = host::FileLimits::kMaxPreferencesBytes;
constexpr std::size_t kRemoteBound = host::FileLimits::kMaxRemoteConfigBytes;
const std::string kStore = R"({"CurrentLevelKey": 2, "MoneyKey": "250"})";
const std::string kRemote = R"({"v1.0_gameSettings": "{\"ForwardSpeed\": 4}"})";
// How a balance of a million digits is shown: its first 64 and its length.
const std::string kMillionDigitsShown = "\"" + std::string(64, '7') + "\"... (1000000 bytes), which";
// A store at level 2 whose balance is this JSON value.
std::string StoreWithMoney(const std::string& money) { return R"({"CurrentLevelKey": 2, "MoneyKey": )" + money + "}"; }

// Opens the write end of a pipe at the path whenever a reader has opened it: a reader that
// would block for ever is let go (at end of file), and the test knows it happened.
class PipeWatch {
 public:
  explicit PipeWatch(std::filesystem::path p)
      : m_path(std::move(p)), m_thread([this] {
          while (!m_stop) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              // Only the pipe: once it is set aside a fresh store may take its name.
              struct stat st {};
              if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) m_readerOpened = true;
              ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~PipeWatch() {
    m_stop = true;
    m_thread.join();
  }
  bool ReaderOpened() const { return m_readerOpened; }

 private:
  std::filesystem::path m_path;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_readerOpened{false};
  std::thread m_thread;
};

class OutsideFiles : public real_game::RealGameTest, public testing::WithParamInterface<OutsideFile> {
 protected:
  std::filesystem::path Target() {
    switch (GetParam().where) {
      case Where::Prefs: return TempDir() / "prefs.json";
      case Where::RemoteFlag: return TempDir() / "served.json";
      case Where::RemoteDataFolder: return TempDir() / host::RemoteConfig::kDefaultFileName;
    }
    return {};
  }
  void BeforeStart() override {
    const OutsideFile& f = GetParam();
    f.make(Target());
    std::error_code ec;
    originalType = std::filesystem::symlink_status(Target(), ec).type();
    if (std::filesystem::is_fifo(Target(), ec)) pipeWatch.emplace(Target());
    if (std::filesystem::is_regular_file(Target(), ec) && std::filesystem::file_size(Target()) <= kPrefsBound)
      original = ReadAll(Target());
    log.emplace();
    if (f.where == Where::RemoteFlag)
      host::RemoteConfig::Start(Target());
    else
      host::RemoteConfig::Start();
  }
  std::vector<std::filesystem::path> Copies() {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(TempDir()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  std::optional<PipeWatch> pipeWatch;
  std::optional<host::LogCapture> log;
  std::optional<std::string> original;
  std::filesystem::file_type originalType = std::filesystem::file_type::none;
};

TEST_P(OutsideFiles, AreRefusedWithTheirOneErrorOrTakenAndTheLevelPlaysThrough) {
  const OutsideFile& f = GetParam();
  if (pipeWatch) {
    EXPECT_FALSE(pipeWatch->ReaderOpened()) << "the game opened the pipe (and would have waited for a writer)";
    pipeWatch.reset();
  }
  ASSERT_NE(Halvorn::GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  EXPECT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-0" + std::to_string(f.level));
  EXPECT_FLOAT_EQ(Config::Instance().GetGameSettings()->ForwardSpeed, f.forwardSpeed);
  EXPECT_EQ(Registry::Money(), f.money);

  std::vector<std::string> errors, warnings;
  for (const auto& e : log->Entries()) {
    if (e.level == host::LogLevel::Error) errors.push_back(e.text);
    if (e.level == host::LogLevel::Warning) warnings.push_back(e.text);
  }
  if (f.error) {
    ASSERT_EQ(errors.size(), 1u) << Lines(errors);
    EXPECT_NE(errors[0].find(host::QuotePath(Target())), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(f.error), std::string::npos) << errors[0];
  } else {
    EXPECT_TRUE(errors.empty()) << Lines(errors);
  }
  if (f.warning) {
    ASSERT_EQ(warnings.size(), 1u) << Lines(warnings);
    EXPECT_NE(warnings[0].find("MoneyKey holds "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(f.warning), std::string::npos) << warnings[0];
  } else {
    EXPECT_TRUE(warnings.empty()) << Lines(warnings);
  }
  // A refused store is set aside as it was; a balance that cannot be read has the store copied.
  const bool refusedStore = f.where == Where::Prefs && f.error;
  const auto copies = Copies();
  if (refusedStore || f.warning) {
    ASSERT_EQ(copies.size(), 1u);
    if (original) {
      EXPECT_EQ(ReadAll(copies[0]), *original);
    }
    // What was there is what was set aside: the pipe, the link (never what it points to).
    if (refusedStore) {
      EXPECT_EQ(std::filesystem::symlink_status(copies[0]).type(), originalType);
    }
  } else {
    EXPECT_TRUE(copies.empty());
  }

  PlayToTheLevelPassedScreen(60 * 120, "LEVEL " + std::to_string(f.level) + " COMPLETED");
  // The run's money is saved; the copy still holds the balance it replaced.
  Registry::Save();
  host::PreferenceStore saved(TempDir() / "prefs.json");
  EXPECT_EQ(saved.GetInt("CurrentLevelKey"), f.level + 1);
  EXPECT_EQ(saved.GetString("MoneyKey"), std::to_string(Registry::Money()));
  EXPECT_GT(Registry::Money(), f.money);
  if (f.warning && original) {
    EXPECT_EQ(ReadAll(Copies().at(0)), *original);
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutsideFiles,
    testing::Values(
        // The store: a pipe blocked the start for ever; /dev/zero was read until memory ran out.
        OutsideFile{"PrefsPipe", Where::Prefs, Pipe, "is a named pipe, not a regular file; moved aside to"},
        OutsideFile{"PrefsLinkToDevice", Where::Prefs, LinkToDevice,
                    "is a character device, not a regular file; moved aside to"},
        OutsideFile{"PrefsSparse600MB", Where::Prefs, Sparse(600u << 20), "is 629145600 bytes, more than 1048576"},
        OutsideFile{"PrefsOneByteOverTheBound", Where::Prefs, Text(Padded(kStore, kPrefsBound + 1)),
                    "is 1048577 bytes, more than 1048576; moved aside to"},
        OutsideFile{"PrefsAtTheBound", Where::Prefs, Text(Padded(kStore, kPrefsBound)), nullptr, nullptr, 2, 3.f, 250},
        // The remote values, from the flag's file or the data folder.
        OutsideFile{"RemotePipe", Where::RemoteFlag, Pipe, "is a named pipe, not a regular file"},
        OutsideFile{"RemoteDataFolderPipe", Where::RemoteDataFolder, Pipe, "is a named pipe, not a regular file"},
        OutsideFile{"RemoteLinkToDevice", Where::RemoteFlag, LinkToDevice, "is a character device, not a regular file"},
        OutsideFile{"RemoteSparse1GiB", Where::RemoteFlag, Sparse(1u << 30), "is 1073741824 bytes, more than 33554432"},
        OutsideFile{"RemoteOneByteOverTheBound", Where::RemoteDataFolder, Text(Padded(kRemote, kRemoteBound + 1)),
                    "is 33554433 bytes, more than 33554432; keeping the values as they were"},
        OutsideFile{"RemoteAtTheBound", Where::RemoteFlag, Text(Padded(kRemote, kRemoteBound)), nullptr, nullptr, 1, 4.f},
        // Balances that cannot be read: 0 (an integer under the key reads as absent: the initial
        // money), with the rest of the store kept.
        OutsideFile{"MoneyWithLetters", Where::Prefs, Text(StoreWithMoney(R"("12345abc")")), nullptr,
                    R"("12345abc", which is not a balance)", 2},
        OutsideFile{"MoneyBeyond64Bits", Where::Prefs, Text(StoreWithMoney(R"("99999999999999999999999")")), nullptr,
                    R"("99999999999999999999999", which)", 2},
        OutsideFile{"MoneyOfAMillionDigits", Where::Prefs, Text(StoreWithMoney('"' + std::string(1000000, '7') + '"')),
                    nullptr, kMillionDigitsShown.c_str(), 2},
        OutsideFile{"MoneyJunkInADuplicateKey", Where::Prefs,
                    Text(R"({"MoneyKey": "500", "CurrentLevelKey": 2, "MoneyKey": "junk"})"), nullptr, R"("junk")", 2},
        OutsideFile{"MoneyAsAnInteger", Where::Prefs, Text(StoreWithMoney("500")), nullptr,
                    "the integer 500, which is not a balance", 2}),
    [](const testing::TestParamInfo<OutsideFile>& info) { return std::string(info.param.name); });

}  // namespace
