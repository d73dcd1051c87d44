#include "app/startup.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "host/application.h"
#include "host/log.h"
#include "host/random.h"

namespace app {

namespace {

// A whole decimal number in 0..max: digits only (no sign, no spaces, no base prefix; leading
// zeros are decimal zeros). Empty when `text` is one, stored in `n`; else what is wrong, a value
// above the range with `tooBig` followed by it.
template <class T>
std::string ReadWholeNumber(const std::string& text, T& n, const std::string& what, const std::string& tooBig) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc::result_out_of_range && !text.empty() && text[0] != '-') return tooBig + text;
  bool negative = false;
  if constexpr (std::is_signed_v<T>) negative = n < 0;
  if (ec != std::errc() || end != text.data() + text.size() || negative) return "expected " + what + ", got " + text;
  return {};
}

// An option that takes such a number. The check refuses anything else with its message; the
// value stored is the one the check read, so that no other reading of the text (CLI11's own
// takes a leading 0 for octal) comes between them.
template <class T, class Out>
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, Out& out, const std::string& help,
                            const std::string& typeName, const std::string& what, const std::string& tooBig) {
  CLI::Validator check(
      [what, tooBig](std::string& text) -> std::string {
        T n{};
        return ReadWholeNumber(text, n, what, tooBig);
      },
      "N");
  return app
      .add_option_function<std::string>(
          name,
          [&out, name, what, tooBig](const std::string& text) {
            T n{};
            if (std::string why = ReadWholeNumber(text, n, what, tooBig); !why.empty()) throw CLI::ValidationError(name, why);
            out = n;
          },
          help)
      ->check(check)
      ->type_name(typeName);
}

}  // namespace

int ParseFlags(int argc, const char* const* argv, Options& o) {
  // Named here, so that the usage line reads "lumenrush" whatever path started the game.
  CLI::App app{"Lumen Rush: a one-finger runner. Steer with swipes (or a mouse drag), shoot gates, reach the briefcases.",
               "lumenrush"};
  app.add_flag("--headless", o.headless, "No window and no sound; frames advance on a fixed 1/60 s clock");
  AddWholeNumber<long long>(app, "--frames", o.frames, "Quit cleanly after N frames (saving as on quit)", "INT",
                            "a whole number of frames, 0 or more", "too many frames: ");
  app.add_option("--data-dir", o.dataDir, "Folder for preferences, the log and event logs");
  app.add_option("--remote-config", o.remoteConfig, "JSON file of remote configuration values")->check(CLI::ExistingFile);
  AddWholeNumber<std::uint64_t>(app, "--seed", o.seed, "Seed of the random generator, 0 to 18446744073709551615", "UINT",
                                "a whole number from 0 to 18446744073709551615",
                                "too big (at most 18446744073709551615), got ");
  app.add_option("--size", o.size, "Window size WxH")->capture_default_str();
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE at the end of the run");
  app.add_option("--log-level", o.logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }
  return -1;
}

std::uint64_t StartLogAndSeed(const Options& o) {
  host::Application::SetDataDir(o.dataDir.empty() ? host::Application::DefaultDataDir("lumenrush")
                                                   : std::filesystem::path(o.dataDir));
  std::error_code ec;
  std::filesystem::create_directories(host::Application::DataDir(), ec);
  // Bounded: past kMaxFileBytes the log becomes game.log.1 and a new one starts.
  const bool logFile = host::Log::SetFile(host::Application::DataDir() / "game.log", host::Log::kMaxFileBytes);
  // A seed of its own for every run, logged so that any run can be repeated with --seed: the
  // one line written before the chosen level applies, so that it is there at every level.
  const std::uint64_t seed = o.seed ? *o.seed : host::Random::SystemSeed();
  host::Random::Seed(seed);
  host::Log::SetMinLevel(host::LogLevel::Info);
  host::Log::InfoF("random seed: {}", seed);
  host::Log::SetMinLevel(o.logLevel == "error" ? host::LogLevel::Error
                         : o.logLevel == "warning" ? host::LogLevel::Warning
                                                   : host::LogLevel::Info);
  if (!logFile) host::Log::WarningF("cannot open the log file in {}", host::Application::DataDir().string());
  return seed;
}

}  // namespace app
