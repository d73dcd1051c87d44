// A component that keeps a pool of copies of one template, built on host::ObjectPool.
//
// Derive from PoolerBase<T> (T a component on the template's root), call InitPool once, then
// Get and Release. The four hooks are virtual and the pool calls them through this object, so
// a derived class's overrides are the ones that run. Elements are held by weak handles: a
// kept element whose scene object was destroyed behind the pool's back is skipped by Get.
#pragma once

#include "host/game_object.h"
#include "host/log.h"
#include "host/object.h"
#include "host/object_pool.h"
#include "host/resources.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace Halvorn {

// Misuse of an object in its current state (a pool used before InitPool).
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class PoolerBase : public host::Component {
 public:
  using PoolType = host::ObjectPool<host::Ref<T>>;
  static constexpr const char* kNotInitialised = "You need to call InitPool before using it.";

  // Throws InvalidOperationError before InitPool.
  PoolType& Pool() const {
    if (!m_Pool) throw InvalidOperationError(kNotInitialised);
    return *m_Pool;
  }
  void SetPool(std::unique_ptr<PoolType> pool) { m_Pool = std::move(pool); }
  bool HasPool() const { return m_Pool != nullptr; }

  // Stores the template and parent and builds the pool over the four hooks. maxSize below 1
  // throws std::invalid_argument (from the pool) and leaves the previous state.
  void InitPool(const host::Prefab& prefab, int defaultCapacity, int max, bool collectionChecks,
                host::Transform* defaultParent) {
    auto pool = std::make_unique<PoolType>(
        [this] { return host::Ref<T>(CreateSetup()); },
        [this](host::Ref<T>& e) { if (T* t = e.Get()) GetSetup(t); },
        [this](host::Ref<T>& e) { if (T* t = e.Get()) ReleaseSetup(t); },
        [this](host::Ref<T>& e) { if (T* t = e.Get()) DestroySetup(t); },
        collectionChecks, defaultCapacity, max);
    m_Prefab = prefab;
    m_DefaultParent = host::Ref<host::Transform>(defaultParent);
    SetPool(std::move(pool));
  }

  // A kept element, re-activated, or a new one. Null only when the template gives no T.
  T* Get() {
    PoolType& pool = Pool();
    // A kept element that died behind our back reads as empty; draw again (each kept one at
    // most once, then a new one).
    for (int tries = pool.CountInactive() + 1; tries > 0; --tries) {
      host::Ref<T> element = pool.Get();
      if (T* t = element.Get()) return t;
    }
    return nullptr;
  }

  // Gives an element back. Null or destroyed elements are refused with an error log. With the
  // double-release check on, releasing a kept element throws host::ObjectPoolError.
  void Release(T* obj) {
    PoolType& pool = Pool();
    if (!obj || obj->IsDestroying()) {
      host::Log::Error("PoolerBase: refused to release a missing or destroyed element");
      return;
    }
    pool.Release(host::Ref<T>(obj));
  }

  const host::Prefab& Prefab() const { return m_Prefab; }
  host::Transform* DefaultParent() const { return m_DefaultParent.Get(); }

 protected:
  // A copy of the template's whole scene object under the default parent; its T, or null
  // (with an error, and no copy left behind) when the template has none.
  virtual T* CreateSetup() {
    if (!m_Prefab) {
      host::Log::Error("PoolerBase: the pool has no template to copy");
      return nullptr;
    }
    host::GameObject* copy = host::Instantiate(m_Prefab, m_DefaultParent.Get());
    T* component = copy ? copy->GetComponent<T>() : nullptr;
    if (!component && copy) {
      host::Log::Error("PoolerBase: the template \"" + m_Prefab.name + "\" carries no pooled component");
      host::Destroy(copy);
    }
    return component;
  }
  virtual void GetSetup(T* cube) { cube->GetGameObject().SetActive(true); }
  virtual void ReleaseSetup(T* obj) { obj->GetGameObject().SetActive(false); }
  virtual void DestroySetup(T* obj) { host::Destroy(&obj->GetGameObject()); }

  host::Prefab m_Prefab;
  host::Ref<host::Transform> m_DefaultParent;
  std::unique_ptr<PoolType> m_Pool;
};

}  // namespace Halvorn
