// The versions record, developer keys, screenshot tools, resolution presets and time-scale
// switches of GeneralManager.
#include "game/frame/general_manager.h"

#include "game/frame/registry.h"
#include "host/application.h"
#include "host/input.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/time.h"

#include <array>
#include <fstream>

namespace Halvorn {

namespace {

struct ToolsState {
  HalvornVersions versions;
  Halvorn::ResolutionPreset preset = Halvorn::ResolutionPreset::None;
};

// Gives the bare state without triggering the first-use load. ReadVersionsFile works on this one,
// because it is itself called from Tools().
ToolsState& State() {
  static ToolsState s;
  return s;
}

// The class start-up, at the first use: defaults, no preset, then the versions file.
ToolsState& Tools() {
  static bool started = false;
  if (!started) {
    // Set before the read, so the load is tried once: a missing or unreadable file is not tried
    // again on later uses.
    started = true;
    GeneralManager::ReadVersionsFile();
  }
  return State();
}

}  // namespace

const HalvornVersions& GeneralManager::Versions() { return Tools().versions; }
// Going through Tools() makes the file load happen first, so a later first use cannot overwrite
// the versions set here.
void GeneralManager::SetVersions(HalvornVersions versions) { Tools().versions = std::move(versions); }

void GeneralManager::ReadVersionsFile() {
  ToolsState& tools = State();
  const std::optional<std::string> text = host::Resources::LoadText(VersionsFileName);
  if (!text) {
    host::Log::ErrorF("Versions file could not opened: {}", VersionsFileName);
    return;
  }
  // An empty file counts as having no versions: the current record stays and nothing is logged.
  if (text->empty()) return;
  std::optional<HalvornVersions> parsed = HalvornVersions::FromJson(*text);
  if (!parsed) {
    host::Log::ErrorF("Versions parse error: {}!!", VersionsFileName);
    return;
  }
  // Reached only after a complete parse, so a failed read leaves the previous record whole.
  tools.versions = std::move(*parsed);
}

// Writes the file only; the record in memory stays as it is until SetVersions or ReadVersionsFile
// changes it.
void GeneralManager::WriteVersionsFile(const std::string& version, int gameVersion, int iOSBuild) {
  HalvornVersions v;
  v.Version = version;
  v.GameVersion = gameVersion;
  v.iOSBuild = iOSBuild;
  const std::string text = v.ToJson();
  if (text.empty()) return;
  const std::filesystem::path path(VersionsFilePath);
  // The error code overload keeps a failed directory creation from throwing. Its result is not
  // looked at, as a missing folder shows up when the stream fails to open.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Tested again after the write, so a failed open and a failed insertion both end in this log
  // line.
  if (!out) host::Log::ErrorF("Versions file could not write: {}", VersionsFilePath);
}

Halvorn::ResolutionPreset GeneralManager::GetResolutionPreset() { return Tools().preset; }

void GeneralManager::SetResolutionPreset(Halvorn::ResolutionPreset preset) {
  Tools().preset = preset;
  int w = 0, h = 0;
  // A preset without a size leaves the resolution unchanged, yet it is still stored and used in
  // screenshot names.
  if (ResolutionPresetSize(preset, w, h)) SetResolution(w, h);
}

void GeneralManager::SetResolution(int width, int height) { host::Application::SetResolution(width, height); }

void GeneralManager::UpdateDeveloperKeys() {
  if (host::Input::GetKeyDown(host::Key::F1)) {
    StartRoutine(TakeScreenShots(true));
    // F1 wins when both keys go down in the same frame.
    return;
  }
  if (host::Input::GetKeyDown(host::Key::F2)) {
    // Captures by bare name go to the screenshots folder of the data folder.
    const std::filesystem::path dir = host::Application::DataDir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / ScreenShotFileName();
    if (!host::Application::CaptureScreenshot(file, 2))
      host::Log::WarningF("Screenshot {} could not be taken", file.string());
  }
}

// The name holds only the preset and the level number, such as the preset's name followed by
// "_12.png" on level 12, so a second capture with the same pair gets the same name.
std::string GeneralManager::ScreenShotFileName() {
  return ResolutionPresetName(GetResolutionPreset()) + "_" + std::to_string(Registry::CurrentLevelNo()) + ".png";
}

host::Routine GeneralManager::TakeScreenShots(bool portrait) {
  static constexpr std::array<std::array<int, 2>, 4> kSizes{{{1242, 2208}, {1242, 2688}, {2048, 2732}, {1080, 1920}}};
  for (const auto& size : kSizes) {
    SetAndTakeScreenShot(size[0], size[1], portrait);
    // Suspends the routine after each size, the last included, so the loop is spread over several
    // frames.
    co_await host::Seconds{0.5f};
  }
}

void GeneralManager::SetAndTakeScreenShot(int, int, bool) {}

void GeneralManager::PauseGame() { host::Time::SetTimeScale(0.f); }
// Sets normal speed, not the speed before the pause: FastGame, PauseGame, ResumeGame ends at 1,
// not 3.
void GeneralManager::ResumeGame() { host::Time::SetTimeScale(1.f); }
void GeneralManager::FastGame() { host::Time::SetTimeScale(3.f); }
// The exact comparison matches the literal 0 that PauseGame sets; a slow scale such as 0.1 does
// not count as paused.
bool GeneralManager::IsGamePaused() { return host::Time::TimeScale() == 0.f; }

}  // namespace Halvorn
