// MyCug2: the points the gateway as serial master watches (block 8): 16 bit
// entries and 16 word entries, each a station address (decimal) and a
// device address (hexadecimal). The used entries stand packed at the front
// of each list; the grid only edits the lists, it shows no values.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw {

class MyCug2 : public fw::GridModel {
 public:
  static constexpr int kMessage = 0x4CA;  // WM_USER + 202
  static constexpr int kRows = 16;
  enum Column : int { kColBitStation = 0, kColBitAddress, kColWordStation, kColWordAddress, kColumns };
  // Block 8: the two lists, each behind its tag.
  static constexpr std::size_t kBitTagOffset = 4, kBitListOffset = 6;
  static constexpr std::size_t kWordTagOffset = 70, kWordListOffset = 72;
  static constexpr std::size_t kBlockSize = 168;
  static constexpr std::uint16_t kListTag = 0x8000;
  static constexpr int kColumnWidth = 105, kSideWidth = 28, kRowHeight = 20;

  // The heading row over the column headings: a text over two columns.
  struct GroupHeading {
    int stringId;
    std::string text;
    int firstColumn;
  };

  MyCug2();

  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }
  GroupHeading Group(int index) const;  // 0 bits, 1 words

  // Block 8 -> rows; rows -> block 8 (already cleared; tags included).
  void Load(std::span<const std::uint8_t> block);
  void Store(std::span<std::uint8_t> block) const;

  // Whether a key typed into the open cell editor (EditorKey) is reported
  // to the page, or only edits that end with an accepted value.
  void SetReportsTypedKeys(bool reports) { m_reportsTypedKeys = reports; }

 protected:
  void OnEditVerify() override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  CheckResult CheckCell(int column, int row, const std::string& text) const override;

 private:
  void ApplyLook();
  bool m_reportsTypedKeys = true;
  static bool IsStationColumn(int column) { return column % 2 == 0; }

  bool m_editable = true;
};

}  // namespace gw
