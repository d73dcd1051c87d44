// Wraps any curve and memoises both queries by the exact query point, in two LRU caches of
// 100 entries (the road mesh samples 100 points, so one road fits exactly).
#pragma once

#include "game/levels/curve.h"
#include "game/levels/lru_cache.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

namespace Halvorn {

// Vector keys compare and hash their bit patterns: -0 and +0 are two keys, a NaN point finds
// itself again, and a point one bit away from a cached one is a miss.
struct ExactVectorHash {
  std::size_t operator()(const host::Vector3& v) const {
    std::uint64_t h = 1469598103934665603ull;
    for (float f : {v.x, v.y, v.z}) {
      h ^= std::bit_cast<std::uint32_t>(f);
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
  }
};
struct ExactVectorEqual {
  bool operator()(const host::Vector3& a, const host::Vector3& b) const {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
  }
};

template <class TValue>
using VectorLRUCache = LRUCache<host::Vector3, TValue, ExactVectorHash, ExactVectorEqual>;

class ICachedRoadSpline : public ICurve {
 public:
  virtual void ClearCache() = 0;
};

template <class TRoadSpline>
class CachedRoadSpline final : public ICachedRoadSpline {
 public:
  static constexpr int kCacheSize = 100;

  explicit CachedRoadSpline(TRoadSpline roadSpline) : m_RoadRoadSpline(std::move(roadSpline)) {}

  void ClearCache() override {
    m_RoadResponseCache.Clear();
    m_WorldResponseCache.Clear();
  }

  host::Vector3 StartPosition() const override { return m_RoadRoadSpline.StartPosition(); }
  // Also clears both memos when the value is unchanged.
  void SetStartPosition(const host::Vector3& start) override {
    m_RoadRoadSpline.SetStartPosition(start);
    ClearCache();
  }
  bool IsGenerated() const override { return m_RoadRoadSpline.IsGenerated(); }

  RoadResponse QueryRoad(const host::Vector3& pointInWorldSpace) override {
    RoadResponse response;
    if (m_RoadResponseCache.TryGetValue(pointInWorldSpace, response)) return response;
    response = m_RoadRoadSpline.QueryRoad(pointInWorldSpace);
    m_RoadResponseCache.Add(pointInWorldSpace, response);
    return response;
  }
  WorldResponse QueryWorld(const host::Vector3& pointInRoadSpace) override {
    WorldResponse response;
    if (m_WorldResponseCache.TryGetValue(pointInRoadSpace, response)) return response;
    response = m_RoadRoadSpline.QueryWorld(pointInRoadSpace);
    m_WorldResponseCache.Add(pointInRoadSpace, response);
    return response;
  }

  const TRoadSpline& Inner() const { return m_RoadRoadSpline; }
  const VectorLRUCache<RoadResponse>& RoadCache() const { return m_RoadResponseCache; }
  const VectorLRUCache<WorldResponse>& WorldCache() const { return m_WorldResponseCache; }

 private:
  TRoadSpline m_RoadRoadSpline;
  VectorLRUCache<RoadResponse> m_RoadResponseCache{kCacheSize};
  VectorLRUCache<WorldResponse> m_WorldResponseCache{kCacheSize};
};

}  // namespace Halvorn
