// The register table of the "Analog Input/Output Module" page: one row per
// control register of the module shown (49 rows), its read and write ticks,
// label, access, name, present value in the row's format, and the hidden
// register number and value as read. A tick adds the register to the read
// or write list (never to both) and tells the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/kq10/core/extension_mapping.h"

namespace kq10 {

inline constexpr int WM_EXTENSION_GRID_CHANGED = 0x4EA;

struct MappingLists {
  MappingList read, write;
};

class MyCug10 : public qrv::grid::GridModel {
 public:
  enum Column : int {
    kRead = 0,
    kWrite = 1,
    kCrNo = 2,
    kAccess = 3,
    kName = 4,
    kValue = 5,
    kFormat = 6,
    kModbus = 7,
    kSource = 8,
    kColumns = 9,
  };
  static constexpr int kRows = 49;
  static constexpr int kTicked = 700, kUnticked = 702;
  enum List : int { kReadList = 1, kWriteList = 2 };

  MyCug10();
  std::vector<std::string> WidestTexts(int column) const override;

  // The page's lists, which the ticks change.
  void SetLists(MappingLists* lists) { m_lists = lists; }
  void SetColumnStyle(bool editable) { m_editable = editable; }
  bool IsEditable() const { return m_editable; }

  void PrepareRows(int rows);
  // 1: read ticked, write not; 2: the other way round; else nothing.
  void SetReadWriteTicks(int row, int which);
  void SetCellText(int column, int row, const std::string& text);
  // Every row unticked (the lists were emptied).
  void ClearTicks();
  void ScrollToRow(int row) { m_topRow = row; }
  int TopRow() const { return m_topRow; }

  bool AddToMappingList(int list, std::uint16_t reg);
  bool IsInMappingList(int list, std::uint16_t reg) const;
  void RemoveFromMappingList(int list, std::uint16_t reg);

 protected:
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int, int) override { return false; }
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  MappingList* ListOf(int list) const;
  void Toggle(int column, int row);
  bool Ticked(int column, int row) const { return Cell(column, row).checked; }
  void SetTick(int column, int row, bool on);

  MappingLists* m_lists = nullptr;
  bool m_editable = true;
  int m_topRow = 0;
};

}  // namespace kq10
