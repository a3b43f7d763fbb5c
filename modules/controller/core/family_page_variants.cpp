#include "modules/controller/core/family_page_variants.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/controller/core/family_document_core.h"
#include "modules/controller/core/family_profile.h"

namespace ctl {

CIPFilterDlg::CIPFilterDlg() {
  m_firstColumnTitle = "Begin IP Address";
  m_secondColumnTitle = "End IP Address";
  m_shownEntries = kShownEntries;
  m_note = kPlcRunningText;
}

CSecurityDlg::~CSecurityDlg() {
  if (Document()) Document()->Protocol().loginPassword.clear();
}

bool CSecurityDlg::OnApply() {
  if (CurrentNode()) {
    // A password the window could not take is refused as told.
    if (!UpdateData(true)) return false;
    // A password change is a write of block 0: not while the controller runs.
    auto* family = dynamic_cast<FamilyDocumentCore*>(Document());
    if (m_modify && family && !family->MayWriteParameters()) return false;
  }
  return fw::CSecurityDlg::OnApply();
}

void CDataExch1Dlg::UpdateEnableControls() {
  EnableControl(IDC_ENABLE, true);
  for (int id : {IDC_CONDITION, IDC_IMPORT, IDC_EXPORT}) EnableControl(id, m_enable);
  Grid().SetColumnStyle(m_enable);
}

bool CDataExch1Dlg::StoreToRecord() {
  if (!fw::CDataExch1Dlg::StoreToRecord()) return false;
  auto block = Document()->Protocol().WorkRecord().Block(fw::MyCug2::kBlock);
  // Slot s of each table: addresses at 12, the word tables, the kind bytes.
  struct Table {
    std::size_t offset, width;
  };
  const Table tables[] = {{12, 4},  {108, 2}, {156, 2}, {204, 2}, {252, 2}, {300, 2},
                          {348, 2}, {396, 2}, {444, 1}, {468, 1}};
  for (const Table& t : tables) {
    auto first = block.begin() + static_cast<std::ptrdiff_t>(t.offset + kEntries * t.width);
    std::fill(first, first + static_cast<std::ptrdiff_t>((kSlots - kEntries) * t.width), 0);
  }
  const std::uint32_t enables = fw::GetBE32(block.data() + 8) & 0xFF000000u;
  fw::PutBE32(block.data() + 8, enables);
  return true;
}

}  // namespace ctl
