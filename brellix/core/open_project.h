// OpenProject: the parts of one open project, made and wired together in
// one place. The document (CBrellixDoc) is one; blxcli makes one through the
// document, and the tests of the parts make one on their own, so all of them
// run the same wiring: the services a caller leaves null replaced by quiet
// recording ones, each part attached to the tree, the notifier and the
// project's modified flag, the parts handed out in one place (Parts(), and a
// route's TransferSide()), the project's side of a transfer (ProjectSide)
// and the start of a new project.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brellix/core/exchange_files.h"
#include "brellix/core/project_parts.h"
#include "comm/ravlink.h"

namespace blx {

class OpenProject : public ProjectSide {
 public:
  // Services left null are replaced by quiet recording ones the project owns.
  explicit OpenProject(DocServices services = {});
  ~OpenProject() override;
  OpenProject(const OpenProject&) = delete;
  OpenProject& operator=(const OpenProject&) = delete;

  // --- The parts: the views, editors and transfers work on these alone.
  ProjectParts& Parts() { return *m_parts; }
  ProjectPartsView Parts() const { return ProjectPartsView(*m_parts); }
  // The parts the transfer routes work on.
  TransferProject TransferSide() { return TransferOf(*m_parts); }
  // The exchange file BLXProj.ini and the hardware file's port modes.
  ExchangeFiles& Exchange() { return m_exchange; }
  const DocServices& Services() const { return m_services; }
  int Family() const { return m_records.Family(); }

  // --- A new project: the link settings read from the shell's Brellix.ini,
  // the device history cleared, the project's description emptied and the
  // slot tables reset. The tree's nodes are the caller's (InsertRootNode,
  // InsertFixedNodes).
  void StartNewProject();
  // The project's root node in the window given, with its text.
  TreeItem InsertRootNode(FrameHandle frame, const std::string& text);
  // The nodes every project of the family has under its root.
  void InsertFixedNodes();
  // The slot tables of the family emptied. A project started by the
  // controller tool (tool mode) keeps the tool's hardware table.
  void ResetSlotTables();
  bool ToolMode() const { return m_toolMode != 0; }
  void SetToolMode(bool on) { m_toolMode = on ? 1 : 0; }

  // --- The project's side of a transfer
  bool IsModified() const override { return m_modified; }
  void SetModifiedFlag(bool modified = true) override {
    m_modified = modified;
    if (modified) NoteExchangeChange();
  }
  // A change to a project whose exchange file is named (an exchange-folder
  // import) leaves that file behind until it is written again: the close
  // questions then offer to write it. Projects without one never ask.
  void NoteExchangeChange() {
    if (!m_hw.exchangeIni.GetPathName().empty()) m_hw.exchangePending = 1;
  }
  bool ExchangePending() const override { return m_hw.exchangePending != 0; }
  void SetExchangePending(bool on) override { m_hw.exchangePending = on ? 1 : 0; }
  CIni& HardwareIni() override { return m_hw.hardwareIni; }
  HardwareSlot& Hardware(int rack, int slotIndex) override { return m_hw.Slot(rack, slotIndex); }
  // A link by the family's route; -1 (after its message) when it does not open.
  int OpenLink() override { return m_linkSettings->OpenLink(); }
  void CloseLink(int handle) override { m_linkSettings->CloseLink(handle); }

 protected:
  // The hooks of a part whose changes count as the project's.
  RecordHooks ChangeHooks(TreeSink* tree);
  // The tree the records, their adds and their images label nodes in.
  void AttachRecordHooks(TreeSink* tree);

  DocServices m_services;
  CRavlink m_link;
  // The quiet recording services standing in for those left null.
  struct OwnServices;
  std::unique_ptr<OwnServices> m_own;

  ProjectRecords m_records;
  HardwareState m_hw;
  std::uint8_t m_toolMode = 0;
  DeviceAreas m_device;
  bool m_modified = false;
  ProjectNodes m_nodes;
  RecordEdits m_edits{m_records, m_nodes};
  RecordImages m_images{m_records, m_link};
  ExchangeFiles m_exchange{m_records, m_edits, m_images, m_hw};
  ClipboardStreams m_clipboard{m_records, m_edits, m_nodes};
  std::unique_ptr<LinkSettings> m_linkSettings;
  NameLists m_names{m_records};
  ModuleCatalogue m_catalogue;
  SlotSummary m_slots{m_records, m_hw};
  ItemTexts m_texts{m_records, m_hw, m_catalogue};
  Selection m_selection;
  std::unique_ptr<ProjectParts> m_parts;
};

}  // namespace blx
