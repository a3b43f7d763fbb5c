/*
 * Shows a block of timer rules as a grid with one row per timer, and turns the grid back into the
 * block. Load decodes each entry into cells, the mouse and edit handlers change the cells, and
 * Store encodes them again. The cells are the only copy of the values here, so Load and Store must
 * agree on every flag and text.
 */
#include "modules/kq10/core/timer_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/kq10/core/decimal_prefix.h"
#include "modules/kq10/core/smart_plc_strings.h"

namespace kq10 {

namespace {
// Row 2 starts at byte 4 + 4 * 2 = 12: flags in bytes 12 and 13, bound in 14 and 15.
constexpr std::size_t kTimerEntryOffset = 4, kTimerEntryBytes = 4;
// The order matters: Load uses the two tick bits as an index here, and Store compares the cells
// with these same texts.
const std::vector<std::string> kTickBases{"10ms", "100ms", "1s"};
}  // namespace

MyCug5::MyCug5()
    : RuleGrid({{SmartPlcText(IDS_COL_ENABLE), 55},
                {SmartPlcText(IDS_COL_CYCLIC_TIMER), 80},
                {SmartPlcText(IDS_COL_RESET_ON_RUN), 95},
                {SmartPlcText(IDS_COL_TIMEOUT_BOUND), 75},
                {SmartPlcText(IDS_COL_TICK_BASE), 80}}) {
  MakeCheckColumn(kColEnable);
  MakeCheckColumn(kColCyclic);
  MakeCheckColumn(kColReset);
  MakeEditColumn(kColBound, "99999");
  MakeListColumn(kColTick, kTickBases);
}

void MyCug5::Load(std::span<const std::uint8_t> block) {
  // A short block leaves the grid as it was.
  if (block.size() < kTimerRuleBlockBytes) return;
  for (int n = 0; n < kRows; ++n) {
    const std::uint8_t* entry = block.data() + kTimerEntryOffset + kTimerEntryBytes * n;
    const std::uint16_t word = fw::GetBE16(entry);
    SetPicture(kColEnable, n, (word & kEnabled) ? kTicked : kUnticked);
    // This flag is inverted: a set bit means unticked, so an all-zero entry shows as cyclic.
    SetPicture(kColCyclic, n, (word & kNotCyclic) ? kUnticked : kTicked);
    SetPicture(kColReset, n, (word & kResetOnRun) ? kTicked : kUnticked);
    const int tick = ((word & kTick100ms) ? 1 : 0) + ((word & kTick1s) ? 2 : 0);
    // Both bits set gives 3, past the end of the list, so the cell is left blank.
    SetText(kColTick, n, tick < 3 ? kTickBases[tick] : std::string());
    SetText(kColBound, n, std::to_string(fw::GetBE16(entry + 2)));
  }
  Redraw();
}

void MyCug5::Store(std::span<std::uint8_t> block) const {
  if (block.size() < kTimerRuleBlockBytes) return;
  for (int n = 0; n < kRows; ++n) {
    std::uint8_t* entry = block.data() + kTimerEntryOffset + kTimerEntryBytes * n;
    std::uint16_t word = Picture(kColEnable, n) == kTicked ? kEnabled : 0;
    if (Picture(kColCyclic, n) == kUnticked) word |= kNotCyclic;
    if (Picture(kColReset, n) == kTicked) word |= kResetOnRun;
    if (Text(kColTick, n) == "100ms") word |= kTick100ms;
    if (Text(kColTick, n) == "1s") word |= kTick1s;
    fw::PutBE16(entry, word);
    // Keeps the low 16 bits; OnEditFinish holds typed bounds to 0 to 65535, so the mask does not
    // alter them.
    fw::PutBE16(entry + 2, static_cast<std::uint16_t>(DecimalPrefix(Text(kColBound, n)) & 0xFFFF));
  }
}

void MyCug5::OnLClicked(int column, int row, bool down) {
  if (!Editable() || !down) return;
  if (CheckColumn(column)) {
    Toggle(column, row);
    Redraw();
  }
  // Told of every press in an editable grid, before the bound's editor opens.
  Notify(column, row);
  if (column == kColBound) StartEdit(column, row);
}

bool MyCug5::KeyToggles(int column, int) const { return CheckColumn(column); }

bool MyCug5::OnEditStart(int column, int) { return Editable() && column == kColBound; }

bool MyCug5::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  // A cancelled edit skips the range check; otherwise 65535 passes, while 65536 brings the message
  // and a false return without Notify.
  if (!cancelled && column == kColBound) {
    const long long v = DecimalPrefix(text);
    if (v < 0 || v > 65535) {
      ShowMessage(IDS_TIMEOUT_RANGE, SmartPlcText(IDS_TIMEOUT_RANGE));
      return false;
    }
  }
  Notify(column, row);
  return true;
}

bool MyCug5::OnDropListChanged(int column, int /*row*/, const std::string& /*text*/) {
  return Editable() && column == kColTick;
}

CTimerDlg::CTimerDlg() : GridTabPage(kDialogId, SmartPlcText(IDS_TAB_TIMER), kTimerRuleBlock) {}

}  // namespace kq10
