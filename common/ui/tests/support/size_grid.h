// A read-only name column and two sizes that refuse more than 256 (or a
// text that is no number), as the connection grids do; an edit starts on a
// click or a typed character. For the tests of refused grid values.
#pragma once

#include <string>

#include "common/core/grid/grid_model.h"

namespace qrv::test {

class SizeGrid : public grid::GridModel {
 public:
  static constexpr int kName = 0, kIn = 1, kOut = 2;
  SizeGrid() {
    SetGridSize(3, 3);
    SetHeading(kName, {"Name"});
    SetHeading(kIn, {"In Size"});
    SetHeading(kOut, {"Out Size"});
    for (int c = 0; c < 3; ++c) SetColumnWidth(c, 80);
    for (int r = 0; r < 3; ++r) {
      SetSideText(r, std::to_string(r + 1));
      SetText(kName, r, "Inst " + std::to_string(r + 1));
      for (int c : {kIn, kOut}) {
        Cell(c, r).kind = grid::CellKind::Edit;
        Cell(c, r).mask = "999";
        SetText(c, r, "16");
      }
    }
  }

 protected:
  void OnLClicked(int column, int row, bool down) override {
    if (down && column != kName) StartEdit(column, row);
  }
  void OnCharDown(int& character) override {
    if (CurrentColumn() != kName) StartEdit(CurrentColumn(), CurrentRow(), character);
  }
  CheckResult CheckCell(int, int, const std::string& text) const override {
    if (!text.empty() && !IsSize(text)) return {0, "{In|Out} size range in [0-256]"};
    return {};
  }
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override {
    return cancelled || PassesCellCheck(column, row, text);
  }

 private:
  static bool IsSize(const std::string& text) {
    if (text.size() > 3) return false;
    for (char c : text)
      if (c < '0' || c > '9') return false;
    return std::stoi(text) <= 256;
  }
};

}  // namespace qrv::test
