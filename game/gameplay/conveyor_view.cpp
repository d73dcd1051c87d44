/*
 * Fits a row of segment copies to a requested belt length. SetLength measures one segment through
 * SegmentLength, turns the length into a count through SegmentCount, then adds or removes only the
 * difference.
 */
#include "game/gameplay/conveyor_view.h"

#include "host/log.h"
#include "host/mesh.h"
#include "host/renderers.h"

#include <cmath>

namespace Halvorn {

std::optional<int> ConveyorView::SegmentCount(float length, float segmentLength) {
  // The negated comparison also rejects NaN.
  if (!(segmentLength > 0.f) || !std::isfinite(segmentLength)) return std::nullopt;
  if (!(length > 0.f)) return 0;  // negative, zero or not a number
  // Rounded up, so the belt may overshoot: length 25 with segments of 4 gives 7. Staying in double
  // lets the cap catch huge or infinite results before the cast to int.
  const double n = std::ceil(static_cast<double>(length) / static_cast<double>(segmentLength));
  if (n > kMaxSegments) {
    host::Log::WarningF("Conveyor length {} needs more than {} segments; the belt is cut short", length, kMaxSegments);
    return kMaxSegments;
  }
  return static_cast<int>(n);
}

std::optional<float> ConveyorView::SegmentLength() {
  // Only a successful measurement is cached; after a failure the next call tries again and logs
  // again.
  if (m_SegmentLength) return m_SegmentLength;
  const host::Prefab* prefab = host::Prefabs::Find(ConveyorSegmentPrefab);
  if (!prefab) {
    host::Log::ErrorF("Conveyor segment template {} not found", ConveyorSegmentPrefab);
    return std::nullopt;
  }
  // Built once, inactive, to measure it.
  host::GameObject* probe = host::Instantiate(*prefab, nullptr, false);
  std::optional<float> length;
  if (auto* filter = probe->GetComponentInChildren<host::MeshFilter>(true); filter && filter->mesh) {
    const host::Transform& t = filter->GetTransform();
    length = filter->mesh->GetBounds().Size().z * t.LossyScale().z;
  }
  // Destroyed before the result is checked, so the failure path leaves no probe behind.
  host::DestroyImmediate(probe);
  if (!length || !(*length > 0.f)) {
    host::Log::ErrorF("Conveyor segment template {} has no mesh with a length along z", ConveyorSegmentPrefab);
    return std::nullopt;
  }
  m_SegmentLength = length;
  return length;
}

void ConveyorView::SetLength(float length) {
  host::Transform* parent = ConveyorSegmentsParent.Get();
  if (!parent) return;
  const std::optional<float> segment = SegmentLength();
  const std::optional<int> count = segment ? SegmentCount(length, *segment) : std::nullopt;
  // Without a usable segment length the existing belt stays as it is.
  if (!count) return;
  const auto n = static_cast<std::size_t>(*count);
  const host::Prefab* prefab = host::Prefabs::Find(ConveyorSegmentPrefab);
  while (parent->ChildCount() < n && prefab) {
    host::GameObject* piece = host::Instantiate(*prefab, parent);
    // The new piece is already counted as a child, hence the -1 for its index.
    piece->GetTransform().SetLocalPosition(
        host::Vector3(0.f, 0.f, *segment * static_cast<float>(parent->ChildCount() - 1)));
  }
  while (parent->ChildCount() > n) host::DestroyImmediate(&parent->GetChild(parent->ChildCount() - 1)->GetGameObject());
  // Older pieces are placed again too, so the whole row shares one spacing.
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    parent->GetChild(i)->SetLocalPosition(host::Vector3(0.f, 0.f, *segment * static_cast<float>(i)));
}

}  // namespace Halvorn
