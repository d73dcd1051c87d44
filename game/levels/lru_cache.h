// A bounded least-recently-used cache: a hash index into a list ordered from most to least
// recently used. Adding a new key to a full cache evicts the least recently used entry.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Halvorn {

template <class TKey, class TValue, class Hash = std::hash<TKey>, class Equal = std::equal_to<TKey>>
class LRUCache {
 public:
  // capacity must be at least 1.
  explicit LRUCache(int capacity) : m_Capacity(capacity) {
    if (capacity < 1) throw std::invalid_argument("LRUCache capacity must be at least 1");
    m_Index.reserve(static_cast<std::size_t>(capacity));
  }

  // Inserts or replaces; the entry becomes the most recently used.
  void Add(const TKey& key, const TValue& value) {
    auto it = m_Index.find(key);
    if (it != m_Index.end()) {
      it->second->second = value;
      m_List.splice(m_List.begin(), m_List, it->second);
      return;
    }
    if (static_cast<int>(m_List.size()) >= m_Capacity) {
      // Evict the least recently used entry and reuse its list and index nodes for the new
      // one, so a full cache allocates nothing per miss.
      auto node = m_Index.extract(m_List.back().first);
      m_List.splice(m_List.begin(), m_List, std::prev(m_List.end()));
      m_List.front().first = key;
      m_List.front().second = value;
      node.key() = key;
      node.mapped() = m_List.begin();
      m_Index.insert(std::move(node));
      return;
    }
    m_List.emplace_front(key, value);
    m_Index.emplace(key, m_List.begin());
  }

  // On a hit: copies the value out, marks the entry most recently used and returns true.
  // On a miss: sets value to its default (all zeros for the curve responses), returns false.
  bool TryGetValue(const TKey& key, TValue& value) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) {
      value = TValue{};
      return false;
    }
    m_List.splice(m_List.begin(), m_List, it->second);
    value = it->second->second;
    return true;
  }

  void Clear() {
    m_Index.clear();
    m_List.clear();
  }

  int Count() const { return static_cast<int>(m_List.size()); }
  int Capacity() const { return m_Capacity; }
  bool Contains(const TKey& key) const { return m_Index.find(key) != m_Index.end(); }

 private:
  using Entry = std::pair<TKey, TValue>;
  int m_Capacity;
  std::list<Entry> m_List;  // most recently used first
  std::unordered_map<TKey, typename std::list<Entry>::iterator, Hash, Equal> m_Index;
};

}  // namespace Halvorn
