// Multicast callbacks. Listeners run in registration order over a snapshot, so adding
// or removing listeners while the event is raised is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

// Removes its registration when released or destroyed (RAII). Move-only.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : m_remove(std::move(remove)) {}
  Subscription(Subscription&& o) noexcept : m_remove(std::exchange(o.m_remove, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Release();
      m_remove = std::exchange(o.m_remove, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Release(); }

  void Release() {
    if (auto r = std::exchange(m_remove, nullptr)) r();
  }
  bool Active() const { return static_cast<bool>(m_remove); }

 private:
  std::function<void()> m_remove;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a listener; the returned id removes it again.
  std::uint64_t Add(Handler handler) {
    std::uint64_t id = m_state->next++;
    m_state->listeners.push_back({id, std::move(handler)});
    return id;
  }
  void Remove(std::uint64_t id) {
    auto& ls = m_state->listeners;
    for (auto it = ls.rbegin(); it != ls.rend(); ++it) {
      if (it->id == id) {
        ls.erase(std::next(it).base());
        return;
      }
    }
  }
  // Adds a listener that lives as long as the returned subscription.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    std::uint64_t id = Add(std::move(handler));
    std::weak_ptr<State> weak = m_state;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        auto& ls = s->listeners;
        for (auto it = ls.begin(); it != ls.end(); ++it) {
          if (it->id == id) {
            ls.erase(it);
            return;
          }
        }
      }
    });
  }

  bool HasListeners() const { return !m_state->listeners.empty(); }
  std::size_t ListenerCount() const { return m_state->listeners.size(); }
  void Clear() { m_state->listeners.clear(); }

  // Raises the event when someone listens. A listener removed during the call is skipped.
  void Invoke(Args... args) const {
    if (m_state->listeners.empty()) return;
    std::vector<std::uint64_t> ids;
    ids.reserve(m_state->listeners.size());
    for (auto& l : m_state->listeners) ids.push_back(l.id);
    auto keep = m_state;  // the owner may die inside a listener
    for (std::uint64_t id : ids) {
      Handler h;
      for (auto& l : keep->listeners) {
        if (l.id == id) {
          h = l.fn;
          break;
        }
      }
      if (h) h(args...);
    }
  }

 private:
  struct Listener {
    std::uint64_t id;
    Handler fn;
  };
  struct State {
    std::vector<Listener> listeners;
    std::uint64_t next = 1;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace host
