// The Monitor page's two grids: the address grid (MyCug2, 16 rows of a hex
// address, its holding-register reference and an amount) and the value grid
// (MyCug3, 100 rows of the card's collected values in the row's digit form).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/monitor_selection.h"

namespace kq20 {

class CKQ20DocCore;

inline constexpr int kMsgGridEdited = 0x4CA, kMsgGridRowClicked = 0x4CB;
inline constexpr int kMonitorValueRows = 100, kMonitorTotalLimit = 100;

class MyCug2 : public fw::GridModel {
 public:
  enum Column : int { kHex = 0, kDec = 1, kAmount = 2 };
  static constexpr int kRows = kMonitorRanges;
  static constexpr int kHeadingHeight = 28, kSideWidth = 20, kColumnWidth = 65;

  MyCug2();
  void SetDocument(CKQ20DocCore* doc) { m_doc = doc; }
  void OnSetup();

  void SetEditable(bool editable) { m_editable = editable; }
  bool Editable() const { return m_editable; }

  void FillRowsFromRecord();
  void FillRowsFromRanges(const MonitorRangeList& ranges);
  // Rows with an address and an amount into the document's range list,
  // sorted.
  void StoreToRecord();
  void SnapshotRows();
  void RebuildSelectionFromRows();
  // False (after 980) when the selection needs more than 16 ranges.
  bool BuildMonitorRanges();
  // The sum of the amounts of every row but one.
  int AmountsBesides(int row) const;

 protected:
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  void OnEditVerify() override;

 private:
  void FillRow(int row, const MonitorRange& range);
  std::uint8_t Station() const;

  CKQ20DocCore* m_doc = nullptr;
  bool m_editable = true;
};

class MyCug3 : public fw::GridModel {
 public:
  enum Column : int { kHex = 0, kDec = 1, kData = 2, kDigits = 3 };
  inline static const fw::Rgb kHighlight{255, 128, 64};
  inline static const fw::Rgb kWhite{255, 255, 255};

  MyCug3();
  void SetDocument(CKQ20DocCore* doc) { m_doc = doc; }
  void OnSetup() {}

  // status: 7 validity words, values: 100 value words, both high byte first.
  void UpdateValues(std::span<const std::uint8_t> status, std::span<const std::uint8_t> values);
  void ClearRows(int first);
  void Highlight(int range, int firstRow);
  int Highlighted() const { return m_highlighted; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool Enabled() const { return m_enabled; }
  std::function<void(int row)> scrollTo;

  // A value word as the row's digit form shows it; Dec honours the listed
  // parameter's decimals and sign.
  std::string ValueText(std::uint16_t address, std::uint16_t value, const std::string& form) const;
  std::vector<std::string> WidestTexts(int column) const override;

 private:
  CKQ20DocCore* m_doc = nullptr;
  int m_highlighted = -1;
  bool m_enabled = true;
};

}  // namespace kq20
