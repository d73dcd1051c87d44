/*
 * Places the active children of a rectangle in a grid of equal cells, filled row by row from the
 * top left. Arrange gathers the children, takes the column count from Columns, works out the
 * grid's size to align it, then sets anchors, size and position on each child.
 */
#include "host/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace host {

int GridLayout::Columns() const {
  if (m_fixedColumns > 0) return m_fixedColumns;
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  const float width = (rt ? rt->GetRect().size.x : 0.f) - static_cast<float>(m_padding.left + m_padding.right);
  const float step = m_cellSize.x + m_spacing.x;
  if (!(step > 0.f)) return 1;
  // n cells need only n - 1 gaps, so one spacing is added to the width first: 320 wide with cells
  // of 100 and spacing 10 gives 330 / 110 = 3.
  const float n = std::floor((width + m_spacing.x) / step);
  if (!std::isfinite(n) || n < 1.f) return 1;
  return n > 10000.f ? 10000 : static_cast<int>(n);
}

void GridLayout::Arrange() {
  auto* rt = GetGameObject().GetComponent<RectTransform>();
  if (!rt) return;
  std::vector<RectTransform*> children;
  for (Transform* c : GetTransform().Children()) {
    GameObject& g = c->GetGameObject();
    if (!g.ActiveSelf() || g.IsDestroying()) continue;
    children.push_back(&EnsureRectTransform(g));
  }
  if (children.empty()) return;
  const int columns = Columns();
  const int count = static_cast<int>(children.size());
  // With fewer children than columns, only the occupied columns count when centring.
  const int usedColumns = std::min(columns, count);
  // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const Rect r = rt->GetRect();
  const float innerW = r.size.x - static_cast<float>(m_padding.left + m_padding.right);
  const float innerH = r.size.y - static_cast<float>(m_padding.top + m_padding.bottom);
  const float usedW = static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x;
  const float usedH = static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
  float offX = 0.f, offY = 0.f;
  if (m_alignment != GridAlignment::UpperLeft) offX = (innerW - usedW) * 0.5f;
  if (m_alignment == GridAlignment::MiddleCenter) offY = (innerH - usedH) * 0.5f;
  for (int i = 0; i < count; ++i) {
    RectTransform* child = children[static_cast<std::size_t>(i)];
    const int col = i % columns, row = i / columns;
    const Vector2 pivot = child->Pivot();
    const float x = static_cast<float>(m_padding.left) + offX + static_cast<float>(col) * (m_cellSize.x + m_spacing.x);
    const float y = static_cast<float>(m_padding.top) + offY + static_cast<float>(row) * (m_cellSize.y + m_spacing.y);
    child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child->SetSizeDelta(m_cellSize);
    // x and y locate the cell's top-left corner, counted downwards, while the anchored position
    // has y up and refers to the pivot. A cell of 100 by 100 at x 110, y 0 with pivot 0.5, 0.5
    // lands at 160, -50.
    child->SetAnchoredPosition({x + pivot.x * m_cellSize.x, -(y + (1.f - pivot.y) * m_cellSize.y)});
  }
}

}  // namespace host
