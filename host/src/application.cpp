/*
 * Keeps process-wide application state (identity, data directory, opened URLs) and forwards
 * window, URL and screenshot requests to the current runtime's platform. The state outlives any
 * runtime, while requests that need a platform do nothing without one.
 */
#include "host/application.h"

#include "host/log.h"
#include "host/runtime.h"

#include <cstdlib>

namespace host {

namespace {
struct AppState {
  std::string identifier = "com.halvorn.lumenrush";
  std::string version = "1.0.0";
  std::filesystem::path dataDir;
  std::vector<std::string> urls;
};
// Built on first use, so it also works when called from another file's static initialiser.
AppState& A() {
  static AppState s;
  return s;
}
}  // namespace

const std::string& Application::Version() { return A().version; }
const std::string& Application::Identifier() { return A().identifier; }
void Application::SetIdentity(std::string identifier, std::string version) {
  A().identifier = std::move(identifier);
  A().version = std::move(version);
}

// A variable that is set but empty counts as unset. With neither usable, the result is relative to
// the working directory: "game" gives "game-data".
std::filesystem::path Application::DefaultDataDir(const std::string& name) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / name;
  return std::filesystem::path(name + "-data");
}

// The default is resolved once and kept, so later environment changes have no effect; setting an
// empty path makes the next call resolve it again.
const std::filesystem::path& Application::DataDir() {
  auto& s = A();
  if (s.dataDir.empty()) s.dataDir = DefaultDataDir("lumenrush");
  return s.dataDir;
}

void Application::SetDataDir(const std::filesystem::path& dir) { A().dataDir = dir; }

void Application::Quit() {
  if (Runtime* rt = Runtime::TryCurrent()) rt->Quit();
}

bool Application::IsPlaying() { return Runtime::TryCurrent() != nullptr; }

// The URL is recorded first, so OpenedUrls lists it even when no runtime is there to open it.
void Application::OpenURL(const std::string& url) {
  A().urls.push_back(url);
  if (Runtime* rt = Runtime::TryCurrent()) rt->GetPlatform().OpenURL(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return A().urls; }

void Application::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::ErrorF("Application::SetResolution: {}x{} ignored", width, height);
    return;
  }
  if (Runtime* rt = Runtime::TryCurrent()) rt->GetPlatform().SetWindowSize(width, height);
}

bool Application::CaptureScreenshot(const std::filesystem::path& file, int multiplier) {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return false;
  if (multiplier < 1) multiplier = 1;
  return rt->GetPlatform().SaveScreenshot(file, multiplier);
}

}  // namespace host
