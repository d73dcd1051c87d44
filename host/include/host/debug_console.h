// The in-game developer console: option containers listed by category and display name
// (int and enum properties, actions), an on-screen trigger and tabs. The windowed platform shows
// it as a Dear ImGui overlay; it does not exist unless a platform (or a test) installs it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct DebugOption {
  enum class Kind { Int, Enum, Action };
  std::string category;
  std::string displayName;  // empty: shown by its member name
  std::string memberName;
  Kind kind = Kind::Action;
  std::function<int()> get;             // Int and Enum
  std::function<void(int)> set;         // Int and Enum
  std::vector<std::string> enumValues;  // Enum: names by value 0..n-1
  std::function<void()> invoke;         // Action

  const std::string& Label() const { return displayName.empty() ? memberName : displayName; }
};

class DebugOptionContainer {
 public:
  virtual ~DebugOptionContainer() = default;
  virtual std::vector<DebugOption> Options() = 0;
};

class DebugConsole {
 public:
  enum class Tab { Console, Options };

  // The console, or null when none was installed.
  static DebugConsole* Instance();
  static DebugConsole& Install();
  static void Uninstall();

  void SetTriggerActive(bool active) { m_triggerActive = active; }

  // How much larger than at 540 x 960 the console is drawn on a screen (its type is 13 px
  // there): it grows with the screen as the game's screens do (the smaller of the width and
  // height ratios), but never below 1, where the type would be too small to read, nor above
  // kMaxUiScale (a 4K phone's size is 4).
  static constexpr float kMaxUiScale = 6.f;
  static float UiScale(int screenWidth, int screenHeight) {
    const float s = std::min(static_cast<float>(screenWidth) / 540.f, static_cast<float>(screenHeight) / 960.f);
    return s > 1.f ? std::min(s, kMaxUiScale) : 1.f;
  }

  // Where the on-screen trigger sits, in screen pixels (origin bottom-left, y up): a small
  // square at the left edge, a quarter of the way down, where the game's screens keep clear
  // (the corners hold the counters and buttons). It grows with the console's type.
  struct TriggerBox {
    float x, y, size;
  };
  static TriggerBox TriggerPlace(int screenWidth, int screenHeight) {
    const float scale = UiScale(screenWidth, screenHeight);
    const float size = 26.f * scale;
    return {2.f * scale, static_cast<float>(screenHeight) * 0.75f - size * 0.5f, size};
  }
  bool TriggerActive() const { return m_triggerActive; }
  void Open(Tab tab);
  void Close() { m_open = false; }
  bool IsOpen() const { return m_open; }
  Tab CurrentTab() const { return m_tab; }
  void SetTab(Tab tab) { m_tab = tab; }

  // A container is added once; adding the same one again does nothing.
  void AddOptions(std::shared_ptr<DebugOptionContainer> container);
  const std::vector<std::shared_ptr<DebugOptionContainer>>& Containers() const { return m_containers; }
  // Every option of every container, grouped by category (first appearance order), then by label.
  std::vector<DebugOption> SortedOptions() const;

  // The console tab: the latest log lines (at most 200).
  const std::vector<std::string>& LogLines() const { return m_lines; }
  void AddLogLine(std::string line);

  ~DebugConsole();

 private:
  DebugConsole();
  bool m_triggerActive = false;
  bool m_open = false;
  Tab m_tab = Tab::Options;
  std::vector<std::shared_ptr<DebugOptionContainer>> m_containers;
  std::vector<std::string> m_lines;
  std::uint64_t m_sink = 0;
};

}  // namespace host
