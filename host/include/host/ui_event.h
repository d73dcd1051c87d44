// Listener lists for UI controls. Persistent listeners are the ones a screen wires when it is
// built (its template's bindings); they stay for the control's life. Runtime listeners are
// added by code and can be removed one by one or all at once. Persistent listeners run first,
// then runtime ones, each in the order they were added.
#pragma once

#include "host/event.h"

#include <cstdint>
#include <functional>

namespace host {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddPersistentListener(Handler handler) { m_persistent.Add(std::move(handler)); }
  std::uint64_t AddListener(Handler handler) { return m_runtime.Add(std::move(handler)); }
  void RemoveListener(std::uint64_t id) { m_runtime.Remove(id); }
  // Removes the runtime listeners only; persistent ones stay.
  void RemoveAllListeners() { m_runtime.Clear(); }

  std::size_t PersistentCount() const { return m_persistent.ListenerCount(); }
  std::size_t RuntimeCount() const { return m_runtime.ListenerCount(); }

  void Invoke(Args... args) const {
    m_persistent.Invoke(args...);
    m_runtime.Invoke(args...);
  }

 private:
  Event<Args...> m_persistent;
  Event<Args...> m_runtime;
};

}  // namespace host
