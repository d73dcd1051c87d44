// The process-wide meeting point of gameplay objects that do not know each other: the
// player's fire rate and evolution days, and the news that a collector went to the conveyor.
//
// Listener rules (both cell kinds): listeners run in registration order; a notification runs
// the listeners registered when it starts, so registrations and removals made meanwhile count
// from the next notification; registering twice means being called twice; removing takes the
// registration away (an unknown id changes nothing). A value written before a listener
// registers is not replayed: read Value() when subscribing. Every write notifies, changed or
// not. A listener must remove itself no later than its own destruction (Subscription does).
#pragma once

#include "host/event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Halvorn {

class ProjectileCollector;

namespace detail {

// A listener list with the hub's rules.
template <class... Args>
class HubListeners {
 public:
  using Handler = std::function<void(Args...)>;

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = m_state->next++;
    m_state->listeners.push_back({id, std::make_shared<Handler>(std::move(handler))});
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
  [[nodiscard]] host::Subscription Subscribe(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    std::weak_ptr<State> weak = m_state;
    return host::Subscription([weak, id] {
      if (auto s = weak.lock()) {
        auto& ls = s->listeners;
        for (auto it = ls.begin(); it != ls.end(); ++it)
          if (it->id == id) {
            ls.erase(it);
            return;
          }
      }
    });
  }
  std::size_t Count() const { return m_state->listeners.size(); }

  void Raise(Args... args) const {
    if (m_state->listeners.empty()) return;
    // The listeners of this moment; later changes count from the next notification.
    const std::vector<Listener> snapshot = m_state->listeners;
    for (const Listener& l : snapshot) (*l.fn)(args...);
  }

 private:
  struct Listener {
    std::uint64_t id;
    std::shared_ptr<Handler> fn;
  };
  struct State {
    std::vector<Listener> listeners;
    std::uint64_t next = 1;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace detail

class ObservablesHub {
 public:
  // A notification carrying a value; nothing is stored.
  template <class T>
  class HubEvent {
   public:
    detail::HubListeners<T> Event;
    void TriggerEvent(T value) const { Event.Raise(value); }
  };

  // A stored value that notifies on every write.
  template <class T>
  class HubValue {
   public:
    explicit HubValue(T value) : m_Value(std::move(value)) {}
    detail::HubListeners<T> ValueChanged;
    const T& Value() const { return m_Value; }
    void SetValue(T value) {
      m_Value = std::move(value);
      ValueChanged.Raise(m_Value);
    }

   private:
    T m_Value;
  };

  // A notification without a value.
  class HubSignal {
   public:
    detail::HubListeners<> Event;
    void Invoke() const { Event.Raise(); }
  };

  // Created on first use, never destroyed; the cells are the same objects for the whole process.
  static ObservablesHub& Instance();

  HubEvent<ProjectileCollector*>& CollectorFilled() { return m_CollectorFilled; }
  // Shots per second of the player.
  HubValue<float>& PlayerFireRate() { return m_PlayerFireRate; }
  // Evolution value of the player in days.
  HubValue<float>& EvoDays() { return m_EvoDays; }

  ObservablesHub(const ObservablesHub&) = delete;
  ObservablesHub& operator=(const ObservablesHub&) = delete;

 private:
  ObservablesHub() = default;

  HubEvent<ProjectileCollector*> m_CollectorFilled;
  HubValue<float> m_PlayerFireRate{1.f};
  HubValue<float> m_EvoDays{0.f};
};

}  // namespace Halvorn
