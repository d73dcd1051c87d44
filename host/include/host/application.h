// Application-level services: identity, data folder, quitting, links.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

class Application {
 public:
  static const std::string& Version();
  static const std::string& Identifier();
  static void SetIdentity(std::string identifier, std::string version);

  // Where preferences, logs and event logs live.
  static const std::filesystem::path& DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else ./<name>-data.
  static std::filesystem::path DefaultDataDir(const std::string& name);

  static void Quit();
  static bool IsPlaying();
  static void OpenURL(const std::string& url);
  // Every URL opened so far (the headless platform only records them).
  static const std::vector<std::string>& OpenedUrls();

  static void SetResolution(int width, int height);
  static bool CaptureScreenshot(const std::filesystem::path& file, int multiplier = 1);
};

}  // namespace host
