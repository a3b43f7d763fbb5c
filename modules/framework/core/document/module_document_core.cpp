/*
 * Runs a module's search and opens its nodes, with the node table shared between this document and
 * the protocol it creates. A search fills the table over the device link, then sorts it, marks the
 * nodes present and adds their addresses to the list. Opening a node makes it current before its
 * blocks are read, and the link is held only for that read.
 */
#include "modules/framework/core/document/module_document_core.h"

#include <algorithm>

#include "modules/framework/core/document/string_table.h"

namespace fw {

ModuleDocumentCore::ModuleDocumentCore(const ModuleProfile& profile, DocumentServices services,
                                       const ProtocolFactory& makeProtocol)
    : m_profile(profile), m_s(std::move(services)), m_nodes(profile) {
  const ProtocolServices ps{m_s.link, m_s.pacer, m_s.progress, m_s.ui};
  m_protocol = makeProtocol ? makeProtocol(profile, m_nodes, ps)
                            : std::make_unique<ModuleConfigProtocol>(profile, m_nodes, ps);
  if (m_s.modbus) {
    ModbusServices modbus = *m_s.modbus;
    // Only this copy is changed: a session without a progress sink of its own reports through the
    // document's.
    if (!modbus.progress) modbus.progress = &m_s.progress;
    m_modbus.emplace(std::move(modbus), m_s.link, m_s.ui, MessageFor(profile, IDS_CANNOT_OPEN_DEVICE));
  }
}

bool ModuleDocumentCore::OpenModbusLink() { return m_modbus && m_modbus->Open(m_nodes.Current()); }

bool ModuleDocumentCore::CloseModbusLink() { return m_modbus && m_modbus->Close(); }

bool ModuleDocumentCore::OnCommand(int commandId) {
  switch (commandId) {
    case qrv::ID_MODULE_SEARCH:
      OnSearch();
      return true;
    case qrv::ID_MODULE_LOAD_STATE:
      LoadFromHost();
      return true;
    case qrv::ID_MODULE_STORE_STATE:
      StoreToHost();
      return true;
    default:
      return false;
  }
}

BoxAnswer ModuleDocumentCore::ShowMessage(int id, BoxStyle style) {
  const ModuleMessage m = MessageFor(m_profile, id);
  return m_s.ui.MessageBox(m.id, m.text, style);
}

void ModuleDocumentCore::OnNewDocument() {
  m_nodes.Clear();
  m_nodes.SetCurrentIndex(-1);
  updateAllViews();
  m_nodes.ResetAll();
  m_protocol->WorkRecord().Reset();
}

void ModuleDocumentCore::OnSearch() {
  // The flag is set before the search runs, so a failed or empty one also counts. SearchModules
  // itself ignores the flag and can be repeated.
  if (m_nodes.Count() != 0 || m_searched) return;
  m_searched = true;
  SearchModules();
  updateAllViews();
}

void ModuleDocumentCore::SearchModules() {
  m_s.ui.SetWaitCursor(true);
  m_nodes.Clear();
  // A cancel remembered from an earlier run would otherwise suppress the nothing-found message
  // below.
  m_s.progress.ForgetCancel();
  const int linkType = m_s.link.GetCommType();
  if ((linkType == kLinkSerial || linkType == kLinkEthernet) && m_protocol->OpenDeviceLink()) {
    m_protocol->BroadcastSearch();
    // A search the user cancelled keeps what it found and says nothing more.
    if (m_nodes.Count() == 0 && !m_s.progress.UserCancelled()) {
      const ModuleMessage m =
          MessageFor(m_profile, IDS_NOTHING_FOUND, NothingFoundText(m_profile.name));
      m_s.ui.MessageBox(m.id, m.text);
      m_s.host.AppendOutput(m.text);
    }
    m_protocol->CloseDeviceLink();
  } else {
    OnSearchLinkFailed();
  }
  if (m_nodes.Count() > 1) SortNodesByIp();
  MarkNodesPresent();
  AddFoundIPsToList();
  m_s.ui.SetWaitCursor(false);
}

std::uint32_t ModuleDocumentCore::SortKey(const NodeRecord& node) const {
  // a.b.c.d sorts by d, then c, then b, then a.
  const std::uint32_t ip = node.IpAddress();
  return ((ip & 0xFF) << 24) | ((ip & 0xFF00) << 8) | ((ip >> 8) & 0xFF00) | (ip >> 24);
}

void ModuleDocumentCore::SortNodesByIp() {
  // Records are large; sort indices, then move the records once.
  const int n = m_nodes.Count();
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // SortKey is virtual, so a derived document may order by something other than the IP; nodes with
  // equal keys keep their found order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return SortKey(m_nodes[a]) < SortKey(m_nodes[b]);
  });
  std::vector<NodeRecord> sorted;
  // The table keeps firmware numbers by index, apart from the records, so they must move along
  // with them.
  std::vector<int> firmware;
  sorted.reserve(n);
  for (int i : order) {
    sorted.push_back(m_nodes[i]);
    firmware.push_back(m_nodes.FirmwareNumberOf(i));
  }
  for (int i = 0; i < n; ++i) {
    m_nodes[i] = sorted[i];
    m_nodes.SetFirmwareNumber(i, firmware[i]);
  }
}

void ModuleDocumentCore::MarkNodesPresent() {
  for (int i = 0; i < m_nodes.Count(); ++i) {
    m_nodes[i].selected = 0;
    m_nodes[i].present = 1;
  }
}

bool ModuleDocumentCore::OpenNode(int index) {
  // Cleared before the index check, so no password or login state of the previous node survives
  // even a refused call.
  m_protocol->loginPassword.clear();
  m_loginRequired = false;
  if (index < 0 || index >= m_nodes.Count()) return false;
  m_nodes.SetCurrentIndex(index);
  NodeRecord& node = m_nodes[index];
  node.selected = 1;
  m_nodes.SetFirmwareNumber(index, FirmwareNumber(node.header.FirmwareVersion()));
  if (!m_protocol->OpenDeviceLink()) {
    ShowMessage(IDS_COMM_ERROR);
    m_protocol->CloseDeviceLink();
    return false;
  }
  if (!m_protocol->ReadAllBlocks()) {
    // Only a failed read drops the current node; a link that did not open leaves it current and
    // selected. ModbusDocumentCore::OpenNode tells the two failures apart by this index.
    m_nodes.SetCurrentIndex(-1);
    node.selected = 0;
    ShowMessage(IDS_COMM_ERROR);
    m_protocol->CloseDeviceLink();
    return false;
  }
  m_protocol->CloseDeviceLink();
  m_loginRequired = node.header.LoginState() == kLoginRequired;
  return true;
}

}  // namespace fw
