/*
 * Shows the sixteen counters of block 0x24 as grid rows and applies the rules for clicking and
 * typing in their cells. Load fills the cells from the block, and Store rebuilds every entry from
 * the cells alone, so the grid holds the only working copy between the two. The dialog class
 * merely ties this grid to its block and tab.
 */
#include "modules/kq10/core/counter_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/kq10/core/decimal_prefix.h"
#include "modules/kq10/core/smart_plc_strings.h"

namespace kq10 {

namespace {
constexpr std::size_t kCounterEntryOffset = 4, kCounterEntryBytes = 4;
// Store recognises the direction by comparing cell text with these strings, so Load, the drop list
// and Store must all use the same ones.
const std::string kCountUpText = "Count Up";
const std::string kCountDownText = "Count Down";
}  // namespace

MyCug4::MyCug4()
    : RuleGrid({{SmartPlcText(IDS_COL_ENABLE), 55},
                {SmartPlcText(IDS_COL_COUNT_DIRECTION), 90},
                {SmartPlcText(IDS_COL_BOUND), 85},
                {SmartPlcText(IDS_COL_COUNT_SOURCE), 115}}) {
  MakeCheckColumn(kColEnable);
  MakeListColumn(kColDirection, {kCountUpText, kCountDownText});
  MakeEditColumn(kColBound, "#99999");
  MakeEditColumn(kColSource, "999");
}

void MyCug4::Load(std::span<const std::uint8_t> block) {
  if (block.size() < kCounterBlockBytes) return;
  for (int n = 0; n < kRows; ++n) {
    const std::uint8_t* entry = block.data() + kCounterEntryOffset + kCounterEntryBytes * n;
    // For example, 0xC005 is an enabled counter, counting down, with source 5.
    const std::uint16_t word = fw::GetBE16(entry);
    // The signed cast makes 0xFFFF show as -1 rather than 65535.
    const auto bound = static_cast<std::int16_t>(fw::GetBE16(entry + 2));
    SetPicture(kColEnable, n, (word & kEnabled) ? kTicked : kUnticked);
    SetText(kColDirection, n, (word & kCountDown) ? kCountDownText : kCountUpText);
    SetText(kColSource, n, std::to_string(word & kSourceBits));
    SetText(kColBound, n, std::to_string(bound));
  }
  Redraw();
}

void MyCug4::Store(std::span<std::uint8_t> block) const {
  if (block.size() < kCounterBlockBytes) return;
  for (int n = 0; n < kRows; ++n) {
    std::uint8_t* entry = block.data() + kCounterEntryOffset + kCounterEntryBytes * n;
    std::uint16_t word = Picture(kColEnable, n) == kTicked ? kEnabled : 0;
    if (Text(kColDirection, n) == kCountDownText) word |= kCountDown;
    // The mask keeps the number out of the enable and direction bits.
    word |= static_cast<std::uint16_t>(DecimalPrefix(Text(kColSource, n)) & kSourceBits);
    fw::PutBE16(entry, word);
    // Masking keeps the two's complement form: -1 goes out as 0xFFFF, which Load reads back as -1.
    fw::PutBE16(entry + 2, static_cast<std::uint16_t>(DecimalPrefix(Text(kColBound, n)) & 0xFFFF));
  }
}

void MyCug4::OnLClicked(int column, int row, bool down) {
  if (!Editable() || !down) return;
  if (column == kColEnable) {
    Toggle(column, row);
    Redraw();
  }
  Notify(column, row);
  if (column == kColBound || column == kColSource) StartEdit(column, row);
}

bool MyCug4::KeyToggles(int column, int) const { return column == kColEnable; }

bool MyCug4::OnEditStart(int column, int) {
  return Editable() && (column == kColBound || column == kColSource);
}

// Refused text returns false before Notify, so the page hears nothing of it. A bound of 32768 is
// refused, while an empty cell reads as 0 and passes. The limit of 255 applies only to typing: a
// larger source from the device, up to 4095, still loads and is stored unchanged. A cancelled edit
// skips the checks.
bool MyCug4::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (!cancelled) {
    const long long v = DecimalPrefix(text);
    if (column == kColBound && (v < -32768 || v > 32767)) {
      ShowMessage(IDS_BOUND_RANGE, SmartPlcText(IDS_BOUND_RANGE));
      return false;
    }
    if (column == kColSource && (v < 0 || v > 255)) {
      ShowMessage(IDS_SOURCE_RANGE, SmartPlcText(IDS_SOURCE_RANGE));
      return false;
    }
  }
  Notify(column, row);
  return true;
}

bool MyCug4::OnDropListChanged(int column, int /*row*/, const std::string& /*text*/) {
  return Editable() && column == kColDirection;
}

CCounterDlg::CCounterDlg() : GridTabPage(kDialogId, SmartPlcText(IDS_TAB_COUNTER), kCounterBlock) {}

}  // namespace kq10
