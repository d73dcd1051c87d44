// Places the active children of its object in a grid of equal cells, row by row from the
// top-left, inside the padding. The number of columns is as many as fit the width (at least
// one), unless fixed.
#pragma once

#include "host/rect_transform.h"

namespace host {

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

enum class GridAlignment { UpperLeft, UpperCenter, MiddleCenter };

class GridLayout : public Component, public LayoutController {
 public:
  Padding GetPadding() const { return m_padding; }
  void SetPadding(Padding p) { m_padding = p; }
  Vector2 Spacing() const { return m_spacing; }
  void SetSpacing(Vector2 s) { m_spacing = s; }
  Vector2 CellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 s) { m_cellSize = s; }
  // 0: as many as fit; > 0: exactly this many columns.
  int FixedColumns() const { return m_fixedColumns; }
  void SetFixedColumns(int n) { m_fixedColumns = n < 0 ? 0 : n; }
  GridAlignment Alignment() const { return m_alignment; }
  void SetAlignment(GridAlignment a) { m_alignment = a; }

  // Columns for the current width.
  int Columns() const;
  // Positions the children now (the UI module also does this every frame).
  void Arrange();

  void Awake() override { EnsureRectTransform(GetGameObject()); }
  void ArrangeChildren() override { Arrange(); }

 private:
  Padding m_padding;
  Vector2 m_spacing{0.f};
  Vector2 m_cellSize{100.f};
  int m_fixedColumns = 0;
  GridAlignment m_alignment = GridAlignment::UpperLeft;
};

}  // namespace host
