/*
 * Gives each Object a slot index and a generation, so that an id kept after its object is gone
 * resolves to null and not to the slot's next user. Construction takes a freed slot or adds one,
 * and Retire frees it.
 */
#include "host/object.h"

#include <vector>

namespace host {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<std::uint32_t> free;
};
SlotTable& Table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  m_id = ObjectId{index, t.slots[index].generation};
}

Object::~Object() { Retire(); }

void Object::Retire() {
  // The destructor calls this again after an early retirement; a second pass would put the slot on
  // the free list twice.
  if (m_retired) return;
  m_retired = true;
  SlotTable& t = Table();
  Slot& s = t.slots[m_id.index];
  s.object = nullptr;
  // Generation 0 is reserved for "no object"; skip it on wrap-around.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(m_id.index);
}

namespace detail {
Object* Resolve(ObjectId id) {
  if (id.generation == 0) return nullptr;
  SlotTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  // If slot 3 was freed once, it holds generation 2, and an old id {3, 1} gives null.
  return s.generation == id.generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace host
