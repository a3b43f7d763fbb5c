// The address grid of a device monitor page: one row per list entry
// (station, hex address, six-digit decimal address, amount), the checks of
// a finished edit, Delete, and the entries as the clipboard carries them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/grids/device_monitor_block.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

class MonitorAddressGrid : public GridModel {
 public:
  enum Column { kStation = 0, kHex = 1, kDecimal = 2, kAmount = 3 };
  inline static const Rgb kLockedText{172, 168, 153};
  inline static const Rgb kLockedBack{236, 233, 216};

  explicit MonitorAddressGrid(const MonitorKind& kind);
  const MonitorKind& Kind() const { return m_kind; }

  void SetEditable(bool editable);
  bool Editable() const { return m_editable; }

  void LoadRows(const std::array<MonitorEntry, kMonitorEntries>& list);
  // The complete rows in order, packed (incomplete rows skipped).
  std::vector<MonitorEntry> Entries() const;
  bool FirstStationFilled() const { return !Text(kStation, 0).empty(); }

  // The rows the window has selected (a row counts when its station cell
  // is); none given means the current row.
  void SetSelectedRows(std::vector<int> rows) { m_selected = std::move(rows); }
  std::vector<int> SelectedRows() const;

  void DoubleClick(int column, int row);
  // The clipboard body: i32 count (little-endian), then six bytes an entry
  // (amount, station, address little-endian, kind digit, 0).
  std::vector<std::uint8_t> CopySelected() const;
  std::vector<std::uint8_t> CutSelected();
  // False when the body is not a whole list of entries; nothing changes then.
  bool Paste(const std::vector<std::uint8_t>& body);

  struct MenuItem {
    int id;
    std::string text;
  };
  // The right-click menu: Cut, Copy and, only when the clipboard holds this
  // grid's format, Paste; nothing while the grid is locked.
  std::vector<MenuItem> ContextMenu(bool clipboardHasFormat) const;

 protected:
  // A key typed into the open cell editor (EditorKey): the page hears of
  // the edit cell at once (which stops a running monitor).
  void OnEditVerify() override { Notify(EditColumn(), EditRow()); }
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;

 private:
  std::optional<int> CheckFailure(int column, int row, const std::string& text) const;
  void EmptyRow(int row);
  void ShowEntry(int row, const MonitorEntry& entry);
  int AmountsExcept(int row) const;
  MonitorEntry RowEntry(int row) const;

  const MonitorKind& m_kind;
  bool m_editable = true;
  std::vector<int> m_selected;
};

// Six-digit (or shorter) decimal Modbus address text -> 0-based address;
// the leading digit is dropped from six-digit text.
std::optional<std::uint16_t> DecimalAddressValue(const std::string& text);
std::string DecimalAddressText(int kindDigit, std::uint16_t address);
// Hex text as typed: upper-cased, optional 0X, read up to the first non-hex character.
std::uint16_t HexAddressValue(const std::string& text);

}  // namespace fw
