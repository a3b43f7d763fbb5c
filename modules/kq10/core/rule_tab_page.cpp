/*
 * Joins one grid to one block: WireGrid routes grid notices to OnGridChanged, which marks the
 * block and then tells the host page.
 */
#include "modules/kq10/core/rule_tab_page.h"

#include "modules/framework/core/document/string_table.h"

namespace kq10 {

RuleTabPage::RuleTabPage(int dialogId, std::string caption, std::uint16_t block)
    : fw::SettingsPage(dialogId, std::move(caption)) {
  AddBlock(block, kChanged);
}

void RuleTabPage::WireGrid(RuleGrid& grid, int message) {
  grid.SetNotify(message, [this](int, int column, int row) { OnGridChanged(column, row); });
}

void RuleTabPage::OnGridChanged(int, int) {
  // Index 0 is the block added by the constructor, whose mask ChangeMask reads.
  OnFieldChanged(0, kChanged);
  if (notifyHost) notifyHost();
}

void RuleTabPage::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

}  // namespace kq10
