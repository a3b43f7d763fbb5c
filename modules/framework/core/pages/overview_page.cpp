/*
 * Fills the page's identity texts from the current node's record and turns the status in its
 * header into a warning. OnInitDialog warns before it loads, while OnQuerySiblings only reloads,
 * so a refresh does not repeat the warning.
 */
#include "modules/framework/core/pages/overview_page.h"

#include "common/core/net/ipv4_text.h"

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/node_view_geometry.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

COverViewDlg::COverViewDlg(std::string moduleName, std::uint16_t typeCode)
    : SettingsPage(kDialogId, "Overview"), m_moduleName(std::move(moduleName)), m_typeCode(typeCode) {}

bool COverViewDlg::OnInitDialog() {
  WarnAboutReplyStatus();
  LoadFromRecord();
  return true;
}

void COverViewDlg::WarnAboutReplyStatus() {
  const NodeRecord* node = CurrentNode();
  if (!node) return;
  switch (node->header.CommandOrStatus()) {
    case kStatusNeedsCheck:
      Message(IDS_OTHER_USER_MODIFYING);
      break;
    case kStatusReadOkFlagged:
      Message(IDS_NETWORK_IN_USE);
      break;
    default:
      break;
  }
}

void COverViewDlg::LoadValues(const NodeRecord& node) {
  m_module = node.header.TypeCode() == m_typeCode ? m_moduleName : std::string();
  m_ip = qrv::Ipv4Text(node.IpAddress());
  m_mac = MacText(node.header.Mac());
  m_firmware = FirmwareText(node.header.FirmwareVersion());
  // Only kLoginRequired counts as locked; every other login state shows as unlocked.
  m_locked = node.header.LoginState() == kLoginRequired;
}

int COverViewDlg::OnQuerySiblings() {
  // Shows the new record; nothing of it is written from here.
  LoadFromRecord();
  // Zero lets PropertySheetModel::QuerySiblings go on to the next created page; another answer
  // would end the refresh here.
  return 0;
}

}  // namespace fw
