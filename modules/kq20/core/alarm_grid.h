// MyCug1 of KQ-20's "Alarm" page: the card's sixteen alarm rows, each the
// hex address of a drive parameter, a condition, a value in the
// parameter's own decimals, a command for the drive and a mail address.
// Every accepted edit or choice tells the page (0x4C9: column, row).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/alarm_value.h"

namespace kq20 {

class MyCug1 : public fw::GridModel {
 public:
  static constexpr int kMessage = 0x4C9;  // WM_USER + 201
  static constexpr int kRows = 16;
  enum Column : int { kColAddress = 0, kColCondition = 1, kColValue = 2, kColCommand = 3, kColMail = 4 };
  static constexpr int kColumns = 5;
  static constexpr int kRowHeight = 20;

  MyCug1() { OnSetup(); }
  void OnSetup();
  void SetDocument(const CKQ20DocCore* document) { m_doc = document; }
  void SetEditable(bool editable) { m_editable = editable; }
  bool IsEditable() const { return m_editable; }

  // Block 0x2A's rows -> cells, and back (rows that pass the value rules).
  void LoadRows(std::span<const std::uint8_t> block);
  void StoreRows(std::span<std::uint8_t> block) const;
  // The first row whose value fails the rules, with its message.
  std::optional<AlarmValueMessage> FirstBadRow() const;

  std::optional<fw::Rgb> SideColour(int row) const override;

 protected:
  void OnLClicked(int column, int row, bool down) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  AlarmValueLimits LimitsOfRow(int row) const;

  const CKQ20DocCore* m_doc = nullptr;
  bool m_editable = true;
};

}  // namespace kq20
