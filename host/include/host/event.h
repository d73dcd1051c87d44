// Multicast callbacks.
//
// Listeners run in registration order. A raise calls the listeners registered when it
// starts: registrations and removals made while it runs take effect from the next raise.
// Registering the same listener twice makes it run twice; removing a listener removes its
// most recent matching registration (RemoveKey), and removing one that is not registered does nothing.
// A listener "matches" by the key it was registered with (usually its owner), or, without
// a key, only its own registration.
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

  // Adds a listener; the returned id removes exactly this registration again.
  std::uint64_t Add(Handler handler) { return Add(nullptr, std::move(handler)); }
  // Adds a listener identified by key (e.g. the listening object) for Remove(key).
  std::uint64_t Add(const void* key, Handler handler) {
    auto next = std::make_shared<List>(*m_state->list);
    const std::uint64_t id = m_state->next++;
    next->push_back({id, key, std::make_shared<const Handler>(std::move(handler))});
    m_state->list = std::move(next);
    return id;
  }
  // Removes the registration with this id.
  void Remove(std::uint64_t id) { RemoveWhere(*m_state, [id](const Listener& l) { return l.id == id; }); }
  // Removes the most recent registration made with this key.
  void RemoveKey(const void* key) {
    if (key) RemoveWhere(*m_state, [key](const Listener& l) { return l.key == key; });
  }

  // Adds a listener that lives as long as the returned subscription. With a key, releasing
  // the subscription removes the most recent registration under that key.
  [[nodiscard]] Subscription Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }
  [[nodiscard]] Subscription Subscribe(const void* key, Handler handler) {
    const std::uint64_t id = Add(key, std::move(handler));
    std::weak_ptr<State> weak = m_state;
    return Subscription([weak, id, key] {
      auto s = weak.lock();
      if (!s) return;
      if (key)
        RemoveWhere(*s, [key](const Listener& l) { return l.key == key; });
      else
        RemoveWhere(*s, [id](const Listener& l) { return l.id == id; });
    });
  }

  bool HasListeners() const { return !m_state->list->empty(); }
  std::size_t ListenerCount() const { return m_state->list->size(); }
  void Clear() { m_state->list = std::make_shared<List>(); }

  // Raises the event when someone listens, over the listeners registered right now.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = m_state->list;  // the owner may die inside a listener
    if (snapshot->empty()) return;
    for (const Listener& l : *snapshot) (*l.fn)(args...);
  }

 private:
  struct Listener {
    std::uint64_t id;
    const void* key;
    std::shared_ptr<const Handler> fn;
  };
  using List = std::vector<Listener>;
  struct State {
    // Replaced, never edited in place, so a raise in progress keeps its own list.
    std::shared_ptr<const List> list = std::make_shared<const List>();
    std::uint64_t next = 1;
  };

  template <class P>
  static void RemoveWhere(State& s, P&& match) {
    const List& cur = *s.list;
    for (std::size_t i = cur.size(); i-- > 0;) {
      if (!match(cur[i])) continue;
      auto next = std::make_shared<List>(cur);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      s.list = std::move(next);
      return;
    }
  }

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace host
