/*
 * Adds the point counts and extension slots to the framework's overview page. LoadValues lets the
 * base fill its own fields, then formats the decoded module status into the texts the dialog
 * shows. The unknown-module message belongs to opening, so switching back to the page reloads the
 * values without repeating it.
 */
#include "modules/kq10/core/overview_page.h"

#include <cstdio>

#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

COverViewDlg::COverViewDlg() : fw::COverViewDlg(kModuleName, kTypeCode) {}

bool COverViewDlg::OnInitDialog() {
  fw::COverViewDlg::OnInitDialog();
  if (const fw::NodeRecord* node = CurrentNode(); node && HasUnknownExtensionModule(*node))
    MessageText(IDS_UNKNOWN_MODULES, Kq10String(IDS_UNKNOWN_MODULES));
  return true;
}

bool COverViewDlg::OnSetActive() {
  // Shows what the last Apply or Refresh of another page read back.
  LoadFromRecord();
  return true;
}

void COverViewDlg::LoadValues(const fw::NodeRecord& node) {
  fw::COverViewDlg::LoadValues(node);
  const ModuleStatus s = ReadModuleStatus(node);
  m_dio = std::to_string(s.inputs) + " / " + std::to_string(s.outputs);
  // The 16-bit counts are added as int, so the sum cannot overflow. A total of 256 is still black,
  // 257 is red.
  m_dioColour = s.inputs + s.outputs > kMaxPoints ? kRed : kBlack;
  m_analogCount = std::to_string(s.extensionCount);
  for (int i = 0; i < kExtensionSlots; ++i) {
    const std::uint16_t code = s.slots[i];
    if (code == 0) {
      m_slots[i] = "N/A";
      continue;
    }
    char text[64];
    // The code is shown beside the name, as in "Kesto-E73 (H'0049)", so a module with the unknown
    // name can still be identified.
    std::snprintf(text, sizeof text, "%s (H'%04X)", ModuleTypeName(code).c_str(), code);
    m_slots[i] = text;
  }
}

}  // namespace kq10
