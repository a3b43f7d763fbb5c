#include "modules/controller/kq70/core/kq70_pages.h"

#include <algorithm>

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/controller/core/ethernet_module_profile.h"
#include "modules/controller/kq70/core/kq70_profile.h"

namespace kq70 {

namespace {

// The template's own record takes bytes [from, to) of the work block just
// stored; the work block goes without a change mask.
void StoreAtTemplate(fw::ModuleDocumentCore* doc, std::uint16_t block, std::size_t from, std::size_t to) {
  if (!doc || doc->Nodes().CurrentIndex() != ctl::kTemplatePosition) return;
  auto work = doc->Protocol().WorkRecord().Block(block);
  fw::NodeRecord* node = doc->Nodes().Current();
  if (work.size() < to || !node) return;
  auto own = node->Block(block);
  std::copy(work.begin() + static_cast<std::ptrdiff_t>(from), work.begin() + static_cast<std::ptrdiff_t>(to),
            own.begin() + static_cast<std::ptrdiff_t>(from));
  std::fill(work.begin(), work.begin() + 4, 0);
}

// Block 32: the address-kind bytes of the entries (from offset 444) stay
// in the work record only.
constexpr std::size_t kAddressKindOffset = 444;

}  // namespace

bool CIPFilterDlg::StoreToRecord() {
  if (!ctl::CModuleIPFilterDlg::StoreToRecord()) return false;
  StoreAtTemplate(Document(), kBlock, 4, 72);
  return true;
}

bool CDataExch1Dlg::OnInitDialog() {
  const bool done = ctl::CDataExch1Dlg::OnInitDialog();
  Grid().SetColumnWidth(fw::MyCug2::kColSlaveType, kSlaveTypeWidth);
  return done;
}

void CDataExch1Dlg::UpdateEnableControls() {
  EnableControl(IDC_ENABLE, true);
  EnableControl(IDC_CONDITION, m_enable);
  Grid().SetColumnStyle(m_enable);
}

bool CDataExch1Dlg::StoreToRecord() {
  if (!ctl::CDataExch1Dlg::StoreToRecord()) return false;
  StoreAtTemplate(Document(), fw::MyCug2::kBlock, 4, kAddressKindOffset);
  return true;
}

const std::vector<fw::PageRule>& PageRules() {
  static const std::vector<fw::PageRule> kPages{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_DATA_EXCHANGE, "Data Exchange", false}},
      {{IDD_IP_FILTER, "IP Filter", false}},
      // Stays reachable while the device asks for a login: the login is here.
      {{IDD_SECURITY, "Security"}},
  };
  return kPages;
}

}  // namespace kq70
