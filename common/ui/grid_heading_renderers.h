// The headings of a grid model as wxGrid draws them: a joined heading paints
// its whole span from every column it covers (each clipped to its own part,
// so any partial repaint matches), texts wrap and stay centred, side
// headings take the model's colour (grey for the current entry), and all
// heading cells look raised.
#pragma once

#include <wx/grid.h>

#include <memory>
#include <vector>

#include "common/core/grid/grid_model.h"

namespace qrv::grid {

class GridHeadingRenderers : public wxGridCellAttrProvider {
 public:
  explicit GridHeadingRenderers(const GridModel& model);
  ~GridHeadingRenderers() override;

  // The cells of the heading row and the side column; the model's size
  // must be set before the grid draws.
  void Resize();

  const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override;
  const wxGridRowHeaderRenderer& GetRowHeaderRenderer(int row) override;
  const wxGridCornerHeaderRenderer& GetCornerRenderer() override;

 private:
  class Column;
  class Side;
  class Corner;
  const GridModel& m_model;
  std::vector<std::unique_ptr<Column>> m_columns;
  std::vector<std::unique_ptr<Side>> m_sides;
  std::unique_ptr<Corner> m_corner;
};

}  // namespace qrv::grid
