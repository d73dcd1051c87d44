// Object identity and weak generational handles.
//
// Every GameObject and Component owns a slot in one process-wide table. A slot's
// generation moves on when its object is freed, so a Ref to a dead object reads as empty
// instead of dangling. Single-threaded by design: everything runs on the main thread.
#pragma once

#include <cstdint>
#include <type_traits>

namespace host {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return m_id; }
  // True once Retire() ran: every Ref to this object reads as empty from then on.
  bool Retired() const { return m_retired; }

 protected:
  // Ends this object's identity before its memory goes. The runtime retires destroyed
  // objects at once and frees them at the end of the frame, so a callback that destroyed
  // its own object can still return safely.
  void Retire();

 private:
  friend class Runtime;
  ObjectId m_id;
  bool m_retired = false;
};

namespace detail {
// The object in this slot, or null when it has been freed.
Object* Resolve(ObjectId id);
}

// Weak handle. Holds the pointer and the owner's id; Get() checks the id first, so T may
// be an interface that is not itself an Object (pass the owning object explicitly).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Object::Id is named explicitly: a component may declare an Id of its own (a type id).
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>, int> = 0>
  Ref(U* object) : m_ptr(object), m_id(object ? object->Object::Id() : ObjectId{}) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  Ref(const Ref<U>& other) : m_ptr(other.Get()), m_id(other.Get() ? other.OwnerId() : ObjectId{}) {}
  // For interfaces: the pointer and the object whose life it shares.
  Ref(T* ptr, const Object* owner) : m_ptr(owner ? ptr : nullptr), m_id(owner && ptr ? owner->Id() : ObjectId{}) {}

  T* Get() const { return (m_ptr && detail::Resolve(m_id)) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId OwnerId() const { return m_id; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* m_ptr = nullptr;
  ObjectId m_id;
};

// Weak reference to a raw object pointer, possibly null.
template <class T>
Ref<T> MakeRef(T* object) { return Ref<T>(object); }

}  // namespace host
