// A generic pool of reusable elements, driven by four callbacks.
//
// Get hands out the most recently released element (the get callback runs on it), or makes a
// new one with the create callback when none is kept. Release runs the release callback and
// keeps the element, unless `maxSize` elements are already kept: then the destroy callback
// runs and the pool forgets it. With the double-release check on, releasing an element that
// is already kept throws ObjectPoolError and changes nothing; with it off the element is kept
// twice. Main thread only; the pool does not own what the elements point at.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace host {

class ObjectPoolError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class E>
class ObjectPool {
 public:
  using CreateFn = std::function<E()>;
  using ActionFn = std::function<void(E&)>;

  // createFunc is required; maxSize must be at least 1 (std::invalid_argument otherwise).
  // defaultCapacity only reserves room (negative reads as 0, more than maxSize as maxSize).
  ObjectPool(CreateFn createFunc, ActionFn actionOnGet = {}, ActionFn actionOnRelease = {},
             ActionFn actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
             int maxSize = 10000)
      : m_create(std::move(createFunc)),
        m_onGet(std::move(actionOnGet)),
        m_onRelease(std::move(actionOnRelease)),
        m_onDestroy(std::move(actionOnDestroy)),
        m_collectionCheck(collectionCheck),
        m_maxSize(maxSize) {
    if (!m_create) throw std::invalid_argument("ObjectPool needs a create callback");
    if (maxSize < 1) throw std::invalid_argument("ObjectPool maxSize must be at least 1");
    m_kept.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, maxSize)));
  }

  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  E Get() {
    E element;
    if (m_kept.empty()) {
      element = m_create();
      ++m_countAll;
    } else {
      element = std::move(m_kept.back());
      m_kept.pop_back();
    }
    if (m_onGet) m_onGet(element);
    return element;
  }

  void Release(E element) {
    if (m_collectionCheck && std::find(m_kept.begin(), m_kept.end(), element) != m_kept.end())
      throw ObjectPoolError("Trying to release an object that has already been released to the pool.");
    if (m_onRelease) m_onRelease(element);
    if (static_cast<int>(m_kept.size()) < m_maxSize) {
      m_kept.push_back(std::move(element));
    } else {
      if (m_onDestroy) m_onDestroy(element);
      if (m_countAll > 0) --m_countAll;
    }
  }

  // Runs the destroy callback on every kept element and forgets them.
  void Clear() {
    std::vector<E> kept;
    kept.swap(m_kept);
    for (E& element : kept)
      if (m_onDestroy) m_onDestroy(element);
    m_countAll = m_countAll > static_cast<int>(kept.size()) ? m_countAll - static_cast<int>(kept.size()) : 0;
  }

  // Elements made and not destroyed by the pool; those handed out; those kept.
  int CountAll() const { return m_countAll; }
  int CountActive() const { return std::max(0, m_countAll - CountInactive()); }
  int CountInactive() const { return static_cast<int>(m_kept.size()); }
  int MaxSize() const { return m_maxSize; }
  bool CollectionCheck() const { return m_collectionCheck; }

 private:
  CreateFn m_create;
  ActionFn m_onGet, m_onRelease, m_onDestroy;
  bool m_collectionCheck;
  int m_maxSize;
  int m_countAll = 0;
  std::vector<E> m_kept;
};

}  // namespace host
