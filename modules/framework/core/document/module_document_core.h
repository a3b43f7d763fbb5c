// The toolkit-free part of a module document: the node table, the protocol
// state, the host's module commands, the search, the module state in the
// host's project and the node file. The wx document owns one and forwards
// the host's commands 10900 to 10903 to OnCommand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/core/app/host_services.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/framework/core/protocol/module_config_protocol.h"
#include "modules/framework/core/document/state_buffer.h"

namespace platform {
class ArchiveWriter;
class ArchiveReader;
}  // namespace platform

namespace fw {

class SettingsPage;

struct DocumentServices {
  DeviceLink& link;
  Pacer& pacer;
  ProgressSink& progress;
  ModuleUi& ui;
  qrv::HostServices& host;
  StateBuffer& state;
  std::string ipListFolder;  // the Config folder that holds IPList.ini
  // The Modbus master of a module whose pages poll over Modbus.
  std::optional<ModbusServices> modbus = std::nullopt;
};

// The factory of a protocol class built from the profile, the node table
// and the services: what most modules hand to their document core.
template <class Protocol>
std::unique_ptr<ModuleConfigProtocol> MakeProtocolOf(const ModuleProfile& profile, NodeTable& nodes,
                                                     ProtocolServices services) {
  return std::make_unique<Protocol>(profile, nodes, services);
}

// What a page does with its changed blocks when it applies.
enum class PageWrite {
  Write,   // write them
  Skip,    // write nothing; Apply succeeds and the page shows the record again
  Refuse,  // write nothing; Apply fails, the page keeps its edits and the sheet stays open
};

class ModuleDocumentCore {
 public:
  // Makes the protocol a module runs, with its own acceptance rules.
  using ProtocolFactory = std::function<std::unique_ptr<ModuleConfigProtocol>(
      const ModuleProfile&, NodeTable&, ProtocolServices)>;

  ModuleDocumentCore(const ModuleProfile& profile, DocumentServices services,
                     const ProtocolFactory& makeProtocol = nullptr);
  virtual ~ModuleDocumentCore() = default;
  ModuleDocumentCore(const ModuleDocumentCore&) = delete;
  ModuleDocumentCore& operator=(const ModuleDocumentCore&) = delete;

  // The host's module commands; false for an id this document does not handle.
  virtual bool OnCommand(int commandId);
  virtual void OnNewDocument();

  // 10900: searches only once, and only while the table is empty.
  void OnSearch();
  // One search of the link the host configured (also the view's Refresh).
  // A module that finds its devices another way searches on its own.
  virtual void SearchModules();
  // 10901 and 10902 through the process-wide serialize buffer.
  bool LoadFromHost();
  bool StoreToHost();

  // The document's own Save (the chosen file again, or asks for one) and
  // Save As: the state body written to a file. Both only while nodes exist.
  bool OnFileSave();
  bool OnFileSaveAs();
  bool SaveStateTo(const std::string& path);

  // The module state body (count, then flag, header and block 0 per node).
  virtual bool Serialize(platform::ArchiveWriter& ar) const;
  // The first `count` nodes only (the project's buffer has room for no more).
  bool SerializeNodes(platform::ArchiveWriter& ar, int count) const;
  virtual bool Serialize(platform::ArchiveReader& ar);

  // The node file of the current node. The ...Path forms skip the chooser.
  bool ExportNodeConfig();
  bool ImportNodeConfig();
  bool ExportNodeConfigTo(const std::string& path);
  bool ImportNodeConfigFrom(const std::string& path);

  // What a double click on a node does before the sheet shows: make it
  // current, work out its firmware number, read its blocks. Reports 905 on
  // failure (after the link's own 904).
  virtual bool OpenNode(int index);

  // The Modbus side link to the current node (the module's Modbus session);
  // false for a module without one or when it does not open (904).
  bool OpenModbusLink();
  bool CloseModbusLink();
  // Null for a module without Modbus.
  ModbusSession* Modbus() { return m_modbus ? &*m_modbus : nullptr; }

  // Asked once before a page writes its changed blocks. A module whose
  // devices must not be written in some state (a running controller, a
  // template position) checks it here and tells the user why: Skip writes
  // nothing and the page reloads, as after a success; Refuse writes nothing
  // and fails the Apply (the user is to correct something first and keeps
  // the edits). Every page is written by default.
  virtual PageWrite DecidePageWrite(const SettingsPage&) { return PageWrite::Write; }

  // A framework message box (its id) as this module shows it.
  BoxAnswer ShowMessage(int id, BoxStyle style = BoxStyle::Ok);

  void AddFoundIPsToList();
  void SortNodesByIp();
  void ResetNodeRecord(NodeRecord& record) { record.Reset(); }

  const std::string& Title() const { return m_profile.name; }
  bool SaveEnabled() const { return m_nodes.Count() > 0; }
  bool Searched() const { return m_searched; }
  bool LoginRequired() const { return m_loginRequired; }
  // The sleeps of a page's own exchanges (injected, so tests take no real time).
  Pacer& PagePacer() { return m_s.pacer; }
  void SetLoginRequired(bool on) { m_loginRequired = on; }
  int LinkType() { return m_s.link.GetCommType(); }

  NodeTable& Nodes() { return m_nodes; }
  ModuleConfigProtocol& Protocol() { return *m_protocol; }
  const ModuleProfile& Profile() const { return m_profile; }

  // Set by the document that owns this core to repaint its views.
  std::function<void()> updateAllViews = [] {};

 protected:
  virtual std::uint32_t SortKey(const NodeRecord& node) const;
  // A search whose link did not open (after the link's own 904) or whose
  // link type is neither serial nor Ethernet; the framework says no more.
  virtual void OnSearchLinkFailed() {}
  void MarkNodesPresent();
  DocumentServices& Services() { return m_s; }

 private:
  const ModuleProfile& m_profile;
  DocumentServices m_s;
  NodeTable m_nodes;
  std::unique_ptr<ModuleConfigProtocol> m_protocol;
  std::optional<ModbusSession> m_modbus;
  bool m_searched = false;
  bool m_loginRequired = false;
  std::string m_savedPath;  // where Save wrote last; empty before
};

}  // namespace fw
