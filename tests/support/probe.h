// A component that writes every lifecycle call into a shared journal, with optional hooks,
// for tests that check the order of callbacks.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/game_object.h"

namespace testing_support {

struct Journal {
  std::vector<std::string> lines;
  bool fixedSteps = false;  // FixedUpdate is frequent; journal it only when asked
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Index of the first line equal to text, or -1.
  int IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return static_cast<int>(i);
    return -1;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines) n += l == text;
    return n;
  }
  void Clear() { lines.clear(); }
};

class Probe : public host::Component {
 public:
  using Hook = std::function<void(Probe&)>;
  Probe(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

  Hook onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;
  int fixedUpdates = 0;
  int updates = 0;

  const std::string& Name() const { return m_name; }

  void Awake() override { Call("Awake", onAwake); }
  void OnEnable() override { Call("OnEnable", onEnable); }
  void Start() override { Call("Start", onStart); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (m_journal.fixedSteps) m_journal.Add(m_name + ".FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
  }
  void Update() override {
    ++updates;
    Call("Update", onUpdate);
  }
  void LateUpdate() override { Call("LateUpdate", onLateUpdate); }
  void OnDisable() override { Call("OnDisable", onDisable); }
  void OnDestroy() override { Call("OnDestroy", onDestroy); }
  void OnApplicationPause(bool paused) override { m_journal.Add(m_name + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { m_journal.Add(m_name + ".Quit"); }

 private:
  void Call(const char* what, const Hook& hook) {
    m_journal.Add(m_name + "." + what);
    if (hook) hook(*this);
  }
  Journal& m_journal;
  std::string m_name;
};

}  // namespace testing_support
