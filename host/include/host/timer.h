// One-shot callbacks after a duration of game time.
#pragma once

#include "host/object.h"

#include <cstdint>
#include <functional>

namespace host {

struct TimerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component;

namespace Timers {
// Calls fn once after seconds of scaled game time (unscaled when asked). With an owner,
// the timer is cancelled when the owner is destroyed; fn is not called for a dead owner.
TimerHandle After(Component* owner, float seconds, std::function<void()> fn, bool unscaled = false);
void Cancel(TimerHandle& handle);
bool IsPending(TimerHandle handle);
void CancelAll(Component* owner);
}  // namespace Timers

}  // namespace host
