// CBrellixDoc: one open Brellix project, the facade over its parts. It owns
// them and hands each caller the part it asks for: the records and their
// index (ProjectRecords), the adds and the group-list budget (RecordEdits),
// the record images (RecordImages) and the clipboard streams
// (ClipboardStreams), the exchange and hardware state (HardwareState,
// ExchangeFiles), the link settings (LinkSettings) and what the transfers
// read from modules (DeviceAreas). Its own members are the life cycle, the
// workspace tree, the commands, the batch run and the imports; the rest of
// its operations delegate to the part, so a caller that needs one concern
// can take that part alone (the transfer routes take TransferProject).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/blx_archive.h"
#include "brellix/core/clipboard_streams.h"
#include "brellix/core/device_areas.h"
#include "brellix/core/exchange_files.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/link_settings.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "brellix/core/services.h"
#include "brellix/core/transfer_project.h"
#include "comm/ravlink.h"
#include "common/core/ini/ini.h"
#include "common/core/text/string_array.h"

namespace blx {

class RecordingNotifier;
class RecordingProgress;
class RecordingClock;
class RecordingTree;
class RecordingShell;
class RecordingClipboard;
class RecordingTransfers;
class RecordingDialogs;
class RavlinkPorts;
enum class UploadEnd;

class CBrellixDoc : public ProjectSide {
 public:
  // Services left null are replaced by quiet recording ones the document owns.
  explicit CBrellixDoc(DocServices services = {});
  ~CBrellixDoc();
  CBrellixDoc(const CBrellixDoc&) = delete;
  CBrellixDoc& operator=(const CBrellixDoc&) = delete;

  // --- Life cycle
  bool OnNewDocument();
  bool InitNewProject();
  // Reads the file; false (nothing bound, nothing changed) when refused.
  bool OnOpenDocument(const std::string& path);
  bool OnSaveDocument(const std::string& path);
  // False when the user keeps the document open.
  bool OnCloseDocument();
  void ClearProject();
  void ResetSlotTables();
  TreeItem InsertProjectRoot();
  void InsertFixedNodes();
  void RebuildWorkspaceTree();
  void SetProjectName(const std::string& name);
  void SetProjectDescription(const std::string& description);
  void DecodeSerialFormat(int& dataBits, int& parity, int& stopBits) const {
    m_linkSettings->DecodeSerialFormat(dataBits, parity, stopBits);
  }
  void ResetHardwareTable();
  // Link settings: LinkSettings (link_settings.h)
  LinkSettings& Links() { return *m_linkSettings; }
  void LoadCommSettings() { m_linkSettings->LoadCommSettings(); }
  void SaveCommSettings() { m_linkSettings->SaveCommSettings(); }
  void FillModuleLists();
  // --- Exchange file (BLXProj.ini) and the hardware file's port modes: ExchangeFiles (exchange_files.h)
  ExchangeFiles& Exchange() { return m_exchange; }
  HardwareState& HardwareFiles() { return m_hw; }
  void SetExchangeFiles(const std::string& hardwarePath, const std::string& exchangePath) {
    m_exchange.SetExchangeFiles(hardwarePath, exchangePath);
  }
  bool WriteDefaultProjectIni() { return m_exchange.WriteDefaultProjectIni(); }
  // A project whose file is the exchange file is saved once it is written.
  bool WriteProjectIni() { return SavedWhen(m_exchange.WriteProjectIni()); }
  bool ExportProjectIni() { return SavedWhen(m_exchange.ExportProjectIni()); }
  void WriteSlotSection(int mode, int rack, int slotIndex) { m_exchange.WriteSlotSection(mode, rack, slotIndex); }
  void WriteUnassignedLists() { m_exchange.WriteUnassignedLists(); }
  void WritePortModes() { m_exchange.WritePortModes(); }
  void WriteChunkedIniValue(const std::string& section, const std::string& name, const std::uint8_t* bytes,
                            int length) {
    m_exchange.WriteChunkedIniValue(section, name, bytes, length);
  }
  std::vector<std::uint8_t> ReadChunkedIniValue(const std::string& section, const std::string& name) {
    return m_exchange.ReadChunkedIniValue(section, name);
  }
  void DeleteChunkedIniValue(const std::string& section, const std::string& name) {
    m_exchange.DeleteChunkedIniValue(section, name);
  }
  static void EncodeHex(const std::uint8_t* bytes, std::string& text, unsigned length) {
    ExchangeFiles::EncodeHex(bytes, text, length);
  }
  static int DecodeHex(const std::string& text, std::uint8_t* dest, std::size_t capacity) {
    return ExchangeFiles::DecodeHex(text, dest, capacity);
  }
  void ReadProjectIni(int rack, int slotIndex) { m_exchange.ReadProjectIni(rack, slotIndex); }
  void ReadUnassignedLists() { m_exchange.ReadUnassignedLists(); }
  // --- Imports of the controller tool's configuration
  void ImportExchangeFiles(std::string folder, std::string projectName);
  // False when the tool's project file does not load: the open project
  // then stays as it was.
  bool ImportHardwareConfig(std::string folder, std::string name);
  // slot is 1-based, as records hold it.
  void PlaceBySyncId(std::uint16_t id, int rack, int slot);
  void RemoveItemsNotInHardware();
  // Inputs the batch run sets before the tool-project import: the import
  // mode (project name from the tool's file), the node whose address the
  // node list holds, and the node list EIPNodeList.ini itself.
  void SetImportMode(bool on) { m_importMode = on ? 1 : 0; }
  bool ImportMode() const { return m_importMode != 0; }
  void SetNodeSection(const std::string& section) { m_nodeSection = section; }
  const std::string& NodeSection() const { return m_nodeSection; }
  void SetNodeListPath(const std::string& path);
  const std::string& NodeListPath() const { return m_nodeListPath; }
  // File bytes of the project as Save writes them; Load reads them (as Open).
  std::vector<std::uint8_t> SaveToBytes();
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);

  // --- State
  ProjectRecords& Records() { return m_records; }
  const ProjectRecords& Records() const { return m_records; }
  CommParam& CommParams() { return m_records.comm; }
  int Family() const { return m_records.comm[kPLCSeries]; }
  std::uint16_t FileVersion() const { return m_records.version; }
  std::string ProjectName() const { return FieldText(m_records.info.name); }
  std::string ProjectDescription() const { return FieldText(m_records.info.description); }
  // The title the project's window goes by when it has a file (the file's
  // name), in the tree's text bytes. The tree's root shows it too, so
  // projects that carry the same project name stay apart there as in the
  // tabs; without one (empty) the root shows the project name.
  void SetTitle(const std::string& title);
  const std::string& Title() const { return m_title; }
  TreeItem RootNode() const { return m_nodes.root; }
  // The project's own window (the active one when the document was made).
  FrameHandle ChildFrame() const { return m_childFrame; }
  // The document's window shows the view of a tree node type: after an
  // upload or an import the project's summary, after a history command its
  // history, in the project's own window whichever window is in front.
  void ShowOwnView(int nodeType);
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
  int GetSelectedListIndex() const { return m_selectedList; }
  int GetSelectedItemIndex() const { return m_selectedItem; }
  void SetSelectedIndices(int list, int item) {
    m_selectedList = list;
    m_selectedItem = item;
  }
  bool ToolMode() const { return m_toolMode != 0; }
  void SetToolMode(bool on) { m_toolMode = on ? 1 : 0; }
  bool ExchangePending() const override { return m_hw.exchangePending != 0; }
  void SetExchangePending(bool on) override { m_hw.exchangePending = on ? 1 : 0; }
  // The batch download's project: read from the calling tool's file only to
  // carry the job (its close after the job asks nothing).
  bool MadeForJob() const { return m_madeForJob; }
  std::array<std::int32_t, 6>& PortSettings() { return m_hw.portSettings; }
  CIni& HardwareIni() override { return m_hw.hardwareIni; }
  // Message 79's argument: " in <hardware file>" once an import named one,
  // else empty (no controller tool's project was imported).
  std::string HardwareFileNote() const;
  // The port parameters of the import's controller project (<name>.hw):
  // sections "<rack><slot>" with the keys "Param1" ... "Param71".
  CIni& ParameterIni() { return m_hw.parameterIni; }
  CIni& ExchangeIni() { return m_hw.exchangeIni; }
  std::array<std::int32_t, 8>& RackTypes() { return m_hw.rackTypes; }
  HardwareSlot& Hardware(int rack, int slotIndex) override { return m_hw.slots[rack][slotIndex]; }
  const meStringArray& KestoSlotSummary(int text) const { return m_kestoSummary[text]; }
  const std::string& RackSlotSummary(int rack, int slot, int text) const;
  DeviceAreas& Areas() { return m_device; }
  HistoryArea& History(int port) { return m_device.History(port); }
  ModuleStatusArea& ModuleStatus() { return m_device.ModuleStatus(); }
  std::int32_t& KestoModelCode() { return m_device.KestoModelCode(); }
  CRavlink& Link() { return m_link; }
  const DocServices& Services() const { return m_services; }
  const meStringArray& TxPacketNames() const { return m_txNames; }
  const meStringArray& RxPacketNames() const { return m_rxNames; }
  const meStringArray& GroupNames() const { return m_groupNames; }
  const meStringArray& ChecksumKinds() const { return m_checksumKinds; }
  const meStringArray& PortProtocols() const { return m_portProtocols; }
  const meStringArray& ControllerFamilies() const { return m_families; }
  const meStringArray& ModelList(int family) const { return m_models[family < 0 || family > 2 ? 0 : family]; }
  const meStringArray& FirmwareList(int family, int model) const;

  // --- Transfer commands: links, download and upload
  // A link by the family's route; -1 (after its message) when it does not open.
  int OpenLink() override { return m_linkSettings->OpenLink(); }
  void CloseLink(int handle) override { m_linkSettings->CloseLink(handle); }
  // The parts the transfer routes work on.
  operator TransferProject();
  void OnDownload();
  void OnUpload();
  // Type words of the Kesto extension positions 1-8 (0x4041, 0x4042 or 0),
  // as the module query stored them.
  std::array<std::uint16_t, 8>& KestoModuleTypes() { return m_device.KestoModuleTypes(); }

  // --- Other document commands
  void OnCommSettings();
  void OnModbusAdvanceWizard();
  void OnImport();
  void OnProjectInfo();
  void OnChangePlcType();
  void OnModuleInfo();
  void OnReturnToDefault();
  void OnStartComHistory() { SwitchComHistory(1); }
  void OnStopComHistory() { SwitchComHistory(0); }
  void OnUploadComHistory();
  // Update handlers: whether the command is enabled.
  bool OnUpdateDownload();
  bool OnUpdateModbusAdvanceWizard() const { return Family() != kIlkara; }
  bool OnUpdateFileNew() const { return (Family() != kOrunel && Family() != kIlkara) || m_toolMode == 0; }
  bool OnUpdateFileOpen() const { return OnUpdateFileNew(); }
  bool OnUpdateFileSaveAs() const { return OnUpdateFileNew(); }
  bool OnUpdateChangePlcType() const { return Family() == kKesto; }

  // --- Batch run of a start by another program
  void RunBatch(const std::string& parameterText);
  // 0: one Kesto extension module; 1: one Orunel or Ilkara module over a
  // serial port. Both leave "OK" or "NG" in Result.txt.
  void RunBatchDownload(int kind);
  // Result.txt in the program folder (its writable stand-in when read-only).
  std::string ResultFilePath();
  const std::string& ImportProjectName() const { return m_importName; }

  // --- Records: the index of ProjectRecords (project_records.h)
  int GetModuleCount() const { return m_records.GetModuleCount(); }
  int GetGroupListCount() const { return m_records.GetGroupListCount(); }
  int GetSequenceCount() const { return m_records.GetSequenceCount(); }
  int GetModbusAdvanceCount() const { return m_records.GetModbusAdvanceCount(); }
  int GetBACnetCount() const { return m_records.GetBACnetCount(); }
  BLXCOM* GetModule(int i) { return m_records.GetModule(i); }
  GroupList* GetGroupList(int i) { return m_records.GetGroupList(i); }
  Device* GetSequence(int i) { return m_records.GetSequence(i); }
  ModAdv* GetModbusAdvance(int i) { return m_records.GetModbusAdvance(i); }
  BACnet* GetBACnet(int i) { return m_records.GetBACnet(i); }
  Group* GetGroup(int gl, int g) { return m_records.GetGroup(gl, g); }
  CmdStru* GetCommand(int gl, int g, int c) { return m_records.GetCommand(gl, g, c); }
  PacketHead* GetPacket(int gl, int g, int kind, int p) { return m_records.GetPacket(gl, g, kind, p); }
  PacketMsg* GetPacketItem(int gl, int g, int kind, int p, int item) {
    return m_records.GetPacketItem(gl, g, kind, p, item);
  }
  GID* GetSequenceEntry(int seq, int entry) { return m_records.GetSequenceEntry(seq, entry); }
  int GetGroupCount(int gl) { return m_records.GetGroupCount(gl); }
  int GetCommandCount(int gl, int g) { return m_records.GetCommandCount(gl, g); }
  int GetPacketCount(int gl, int g, int kind) { return m_records.GetPacketCount(gl, g, kind); }
  int GetPacketItemCount(int gl, int g, int kind, int p) { return m_records.GetPacketItemCount(gl, g, kind, p); }
  int GetSequenceGroupCount(int seq) { return m_records.GetSequenceGroupCount(seq); }
  int GetBACnetObjectCount(int map) { return m_records.GetBACnetObjectCount(map); }
  int GetModbusAdvanceItemCount(int set, int table) { return m_records.GetModbusAdvanceItemCount(set, table); }
  int GetCommandNo(int gl, int g, int c) { return m_records.GetCommandNo(gl, g, c); }
  int GetCommandJumpNo(int gl, int g, int which, int c) { return m_records.GetCommandJumpNo(gl, g, which, c); }
  std::uint16_t GetGroupId(int gl, int g) { return m_records.GetGroupId(gl, g); }
  std::uint16_t GetSequenceErrorGroup(int seq, int entry) { return m_records.GetSequenceErrorGroup(seq, entry); }
  std::uint16_t GetModuleSynchId(int rack, int slot) { return m_records.GetModuleSynchId(rack, slot); }
  std::uint16_t GetModuleFirmwareWord(int family, int rack, int slot) {
    return m_records.GetModuleFirmwareWord(family, rack, slot);
  }
  std::string GetModuleName(int i) { return m_records.GetModuleName(i); }
  std::string GetSequenceName(int i) { return m_records.GetSequenceName(i); }
  std::string GetModbusAdvanceName(int i) { return m_records.GetModbusAdvanceName(i); }
  std::string GetBACnetName(int i) { return m_records.GetBACnetName(i); }
  std::string GetGroupListName(int i) { return m_records.GetGroupListName(i); }
  std::string GetGroupName(int gl, int g) { return m_records.GetGroupName(gl, g); }
  std::string GetPacketName(int gl, int g, int kind, int p) { return m_records.GetPacketName(gl, g, kind, p); }
  std::string GetSequenceGroupListName(int seq) { return m_records.GetSequenceGroupListName(seq); }
  std::string GetGroupNameById(int gl, std::uint16_t id) { return m_records.GetGroupNameById(gl, id); }
  std::string GetBACnetObjectDesc(int map, int row) { return m_records.GetBACnetObjectDesc(map, row); }
  std::string GetModbusAdvanceItemDesc(int set, int table, int row) {
    return m_records.GetModbusAdvanceItemDesc(set, table, row);
  }
  int FindGroupListByName(const std::string& name) { return m_records.FindGroupListByName(name); }
  int FindModbusAdvanceByName(const std::string& name) { return m_records.FindModbusAdvanceByName(name); }
  int FindSequenceByGroupListName(const std::string& name) { return m_records.FindSequenceByGroupListName(name); }
  std::uint16_t GetGroupIdByName(int gl, const std::string& name) { return m_records.GetGroupIdByName(gl, name); }
  int FindModuleByTreeItem(TreeItem item) { return m_records.FindModuleByTreeItem(item); }
  int FindGroupListByTreeItem(TreeItem item) { return m_records.FindGroupListByTreeItem(item); }
  int FindSequenceByTreeItem(TreeItem item) { return m_records.FindSequenceByTreeItem(item); }
  int FindModbusAdvanceByTreeItem(TreeItem item) { return m_records.FindModbusAdvanceByTreeItem(item); }
  int FindGroupByTreeItem(int gl, TreeItem item) { return m_records.FindGroupByTreeItem(gl, item); }
  int FindModuleByPosition(int rack, int slot, std::uint16_t syncId) {
    return m_records.FindModuleByPosition(rack, slot, syncId);
  }
  int FindGroupListByPosition(int rack, int slot, std::uint16_t syncId) {
    return m_records.FindGroupListByPosition(rack, slot, syncId);
  }
  int FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
    return m_records.FindSequenceByPosition(rack, slot, port, syncId);
  }
  int FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
    return m_records.FindModbusAdvanceByPosition(rack, slot, port, syncId);
  }
  int FindBACnetByPosition(int rack, int slot) { return m_records.FindBACnetByPosition(rack, slot); }
  int FindModuleBySlot(int slot) { return m_records.FindModuleBySlot(slot); }
  int FindGroupListBySlot(int slot) { return m_records.FindGroupListBySlot(slot); }
  int FindBACnetBySlot(int slot) { return m_records.FindBACnetBySlot(slot); }
  int FindSequenceBySlotPort(int slot, int port) { return m_records.FindSequenceBySlotPort(slot, port); }
  int FindModbusAdvanceBySlotPort(int slot, int port) { return m_records.FindModbusAdvanceBySlotPort(slot, port); }
  CmdStru* FindCommandByNo(int gl, int g, int number) { return m_records.FindCommandByNo(gl, g, number); }
  int GetPacketIndex(int gl, int g, int kind, const PacketHead* packet) {
    return m_records.GetPacketIndex(gl, g, kind, packet);
  }
  int FindCommandByPacket(int gl, int g, int kind, int packetNo) {
    return m_records.FindCommandByPacket(gl, g, kind, packetNo);
  }
  bool HasModbusAdvanceItems(int rack, int slot, int port) { return m_records.HasModbusAdvanceItems(rack, slot, port); }
  bool IsModuleNameUsed(const std::string& name, int except) { return m_records.IsModuleNameUsed(name, except); }
  bool IsGroupListNameUsed(const std::string& name, int except) { return m_records.IsGroupListNameUsed(name, except); }
  bool IsSequenceNameUsed(const std::string& name, int except) { return m_records.IsSequenceNameUsed(name, except); }
  bool IsModbusAdvanceNameUsed(const std::string& name, int except) {
    return m_records.IsModbusAdvanceNameUsed(name, except);
  }
  bool IsBACnetNameUsed(const std::string& name, int except) { return m_records.IsBACnetNameUsed(name, except); }
  bool IsGroupNameUsed(const std::string& name, int gl, int except) {
    return m_records.IsGroupNameUsed(name, gl, except);
  }
  bool IsPacketNameUsed(int gl, int g, int kind, int except, const std::string& name) {
    return m_records.IsPacketNameUsed(gl, g, kind, except, name);
  }
  bool IsGroupIdUsed(std::uint16_t id, int gl, int except) { return m_records.IsGroupIdUsed(id, gl, except); }
  bool IsCommandNoUsed(int gl, int g, int number, int except) {
    return m_records.IsCommandNoUsed(gl, g, number, except);
  }
  bool SequenceHasGroup(int seq, std::uint16_t id) { return m_records.SequenceHasGroup(seq, id); }
  bool SequenceHasErrorGroup(int seq, std::uint16_t id) { return m_records.SequenceHasErrorGroup(seq, id); }
  bool RenameModule(int i, const std::string& name) { return m_records.RenameModule(i, name); }
  bool RenameGroupList(int i, const std::string& name) { return m_records.RenameGroupList(i, name); }
  bool RenameSequence(int i, const std::string& name) { return m_records.RenameSequence(i, name); }
  bool RenameModbusAdvance(int i, const std::string& name) { return m_records.RenameModbusAdvance(i, name); }
  bool RenameBACnet(int i, const std::string& name) { return m_records.RenameBACnet(i, name); }
  bool RenameGroup(int gl, int g, const std::string& name) { return m_records.RenameGroup(gl, g, name); }
  bool RenamePacket(int gl, int g, int kind, int p, const std::string& name) {
    return m_records.RenamePacket(gl, g, kind, p, name);
  }
  bool SetGroupId(int gl, int g, std::uint16_t id) { return m_records.SetGroupId(gl, g, id); }
  bool SetSequenceGroupListName(int seq, const std::string& name) {
    return m_records.SetSequenceGroupListName(seq, name);
  }
  bool SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id) {
    return m_records.SetSequenceEntryErrorGroup(seq, entry, id);
  }
  void FillModbusAdvanceEnable(int set, int table, int value) { m_records.FillModbusAdvanceEnable(set, table, value); }
  bool SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text) {
    return m_records.SetModbusAdvanceItemDesc(set, table, row, text);
  }
  bool SetBACnetObjectDesc(int map, int row, const std::string& text) {
    return m_records.SetBACnetObjectDesc(map, row, text);
  }
  void SetCommandJumps(int gl, int g, int c, int successNo, int failNo) {
    m_records.SetCommandJumps(gl, g, c, successNo, failNo);
  }
  void SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex) {
    m_records.SetCommandPackets(gl, g, c, sendIndex, recvIndex);
  }
  void RenumberCommands(int gl, int g) { m_records.RenumberCommands(gl, g); }
  void RenumberCommandPackets(int gl, int g) { m_records.RenumberCommandPackets(gl, g); }
  void RenumberCommandPackets(int gl, int g, int kind) { m_records.RenumberCommandPackets(gl, g, kind); }
  void UpdateCommandJumps(int gl, int g) { m_records.UpdateCommandJumps(gl, g); }
  void ResolvePacketLinks(int gl, int g) { m_records.ResolvePacketLinks(gl, g); }
  void ResolveCommandJumps(int gl, int g) { m_records.ResolveCommandJumps(gl, g); }
  void DeleteModule(int i) { m_records.DeleteModule(i); }
  void DeleteGroupList(int i) { m_records.DeleteGroupList(i); }
  void DeleteSequence(int i) { m_records.DeleteSequence(i); }
  void DeleteModbusAdvance(int i) { m_records.DeleteModbusAdvance(i); }
  void DeleteBACnet(int i) { m_records.DeleteBACnet(i); }
  bool DeleteGroup(int gl, int g) { return m_records.DeleteGroup(gl, g); }
  bool DeleteCommand(int gl, int g, int c) { return m_records.DeleteCommand(gl, g, c); }
  bool DeletePacket(int gl, int g, int kind, int p) { return m_records.DeletePacket(gl, g, kind, p); }
  bool DeletePacketItem(int gl, int g, int kind, int p, int item) {
    return m_records.DeletePacketItem(gl, g, kind, p, item);
  }
  bool DeleteSequenceGroup(int seq, int entry) { return m_records.DeleteSequenceGroup(seq, entry); }
  bool DeleteBACnetObject(int map, int row) { return m_records.DeleteBACnetObject(map, row); }
  bool DeleteModbusAdvanceItem(int set, int table, int row) {
    return m_records.DeleteModbusAdvanceItem(set, table, row);
  }
  void MoveItemUp(int kind, int index, int item) {
    m_records.MoveItemUp(kind, m_selectedList, m_selectedItem, index, item);
  }
  void MoveItemDown(int kind, int index, int item) {
    m_records.MoveItemDown(kind, m_selectedList, m_selectedItem, index, item);
  }
  void MoveItemToTop(int kind, int index) { m_records.MoveItemToTop(kind, m_selectedList, m_selectedItem, index); }
  void MoveItemToBottom(int kind, int index) {
    m_records.MoveItemToBottom(kind, m_selectedList, m_selectedItem, index);
  }
  int GetCommandGotoNo(int gl, int g, int which, int c) { return GetCommandJumpNo(gl, g, which, c); }
  std::uint16_t GetModuleLeftSideNo(int rack, int slot) { return GetModuleSynchId(rack, slot); }
  std::uint16_t GetProjectFirmwareVersion(int family, int rack, int slot) {
    return GetModuleFirmwareWord(family, rack, slot);
  }

  int FindSequenceByRackSlot(int slot, int port) { return FindSequenceBySlotPort(slot, port); }
  int FindModbusAdvanceByRackSlot(int slot, int port) { return FindModbusAdvanceBySlotPort(slot, port); }

  // Renames with the name first, as some callers pass it.
  bool RenameModule(const std::string& name, int i) { return RenameModule(i, name); }
  bool RenameGroupList(const std::string& name, int i) { return RenameGroupList(i, name); }
  bool RenameSequence(const std::string& name, int i) { return RenameSequence(i, name); }
  bool RenameModbusAdvance(const std::string& name, int i) { return RenameModbusAdvance(i, name); }
  bool RenameBACnet(const std::string& name, int i) { return RenameBACnet(i, name); }
  bool SetSequenceGroupListName(const std::string& name, int seq) { return SetSequenceGroupListName(seq, name); }

  // Name lists, slots and hardware
  bool FillPacketNameLists(int gl, int g);
  void FillGroupNameList(int gl);
  int CountUsedSlots();
  int CountEmptySlotNames(int rack, int text);
  bool IsSynchIdConfigured(std::uint16_t syncId);
  void RefreshSlotSummary();
  void ReadSlotPortSettings();

  // --- Adds: RecordEdits (record_edits.h)
  RecordEdits& Edits() { return m_edits; }
  int ModuleLimit() const { return m_edits.ModuleLimit(); }
  int GroupListLimit() const { return m_edits.GroupListLimit(); }
  int SequenceLimit() const { return m_edits.SequenceLimit(); }
  void UpdateGroupListSize(int gl) { m_edits.UpdateGroupListSize(gl); }
  bool WouldExceedGroupListBudget(int gl, int kind) { return m_edits.WouldExceedGroupListBudget(gl, kind); }
  bool AddModule() { return m_edits.AddModule(); }
  bool AddBACnet() { return m_edits.AddBACnet(); }
  bool AddGroupList() { return m_edits.AddGroupList(); }
  bool AddGroup(int gl) { return m_edits.AddGroup(gl); }
  bool AddCommand(int gl, int g) { return m_edits.AddCommand(gl, g); }
  bool AddPacket(int gl, int g, int kind) { return m_edits.AddPacket(gl, g, kind); }
  PacketMsg* AddPacketItem(int gl, int g, int kind, int p) { return m_edits.AddPacketItem(gl, g, kind, p); }
  bool AddSequence() { return m_edits.AddSequence(); }
  bool AddSequenceGroup(int seq, std::uint16_t groupId, std::uint16_t errorGroupId) {
    return m_edits.AddSequenceGroup(seq, groupId, errorGroupId);
  }
  bool AddModbusAdvance() { return m_edits.AddModbusAdvance(); }
  bool AddModbusAdvanceItem(int set, int table) { return m_edits.AddModbusAdvanceItem(set, table); }
  bool AddBACnetObject(int map) { return m_edits.AddBACnetObject(map); }
  std::int32_t MeasuredGroupListSize() const { return m_edits.MeasuredGroupListSize(); }

  // --- Mapping registers (the selected module's port settings) and slot keys
  int EncodeMappingRegister(const std::string& access, int d) const;
  int DecodeMappingRegister(const std::string& access, int index) const;
  static void ParseSlotKey(const std::string& key, int& rack, int& slot);

  // --- Record images: RecordImages (record_images.h)
  RecordImages& Images() { return m_images; }
  void SerializeGroup(BlxArchive& ar, int gl, int g, int form) { m_images.SerializeGroup(ar, gl, g, form); }
  bool SerializeGroupListGroups(BlxArchive& ar, int gl) { return m_images.SerializeGroupListGroups(ar, gl); }
  void SerializeSequenceImage(BlxArchive& ar, int seq) { m_images.SerializeSequenceImage(ar, seq); }
  void SerializeBACnetDescriptions(BlxArchive& ar, int map) { m_images.SerializeBACnetDescriptions(ar, map); }
  void SerializeModbusAdvanceTable(BlxArchive& ar, int table, int set) {
    m_images.SerializeModbusAdvanceTable(ar, table, set);
  }
  std::vector<std::uint8_t> BuildGroupListImage(int gl) { return m_images.BuildGroupListImage(gl); }
  std::vector<std::uint8_t> BuildSequenceImage(int seq) { return m_images.BuildSequenceImage(seq); }
  bool SequenceFitsModule(int seq) { return m_images.SequenceFitsModule(seq); }
  std::vector<std::uint8_t> BuildBACnetObjectImage(int map) { return m_images.BuildBACnetObjectImage(map); }
  std::vector<std::uint8_t> BuildModuleParamImage(int module) { return m_images.BuildModuleParamImage(module); }
  bool ReadGroupListImage(const std::vector<std::uint8_t>& image, int gl) {
    return m_images.ReadGroupListImage(image, gl);
  }
  bool ReadSequenceImage(const std::vector<std::uint8_t>& image, int seq) {
    return m_images.ReadSequenceImage(image, seq);
  }
  std::vector<std::uint8_t>& GroupListImageBuffer() { return m_images.GroupListImageBuffer(); }
  static constexpr std::size_t kMaxSequenceEntries = RecordImages::kMaxSequenceEntries;

  // --- Clipboard: ClipboardStreams (clipboard_streams.h)
  ClipboardStreams& ClipboardCopies() { return m_clipboard; }
  void PasteGroupList(BlxArchive& ar, int gl) { m_clipboard.PasteGroupList(ar, gl); }
  void PasteGroup(BlxArchive& ar, int gl, int g) { m_clipboard.PasteGroup(ar, gl, g); }
  void PasteCommand(BlxArchive& ar, int gl, int g, int c) { m_clipboard.PasteCommand(ar, gl, g, c); }
  void PastePacket(BlxArchive& ar, int gl, int g, int kind, int p) { m_clipboard.PastePacket(ar, gl, g, kind, p); }
  void PasteModbusAdvance(BlxArchive& ar, int set) { m_clipboard.PasteModbusAdvance(ar, set); }
  void PasteModbusAdvanceRows(BlxArchive& ar, int set, int table, int row) {
    m_clipboard.PasteModbusAdvanceRows(ar, set, table, row);
  }
  void PasteBACnetObjects(BlxArchive& ar, int map, int row) { m_clipboard.PasteBACnetObjects(ar, map, row); }
  std::vector<std::uint8_t> CopyItems(int pasteType, int first, int second, const std::vector<int>& rows) {
    return m_clipboard.CopyItems(pasteType, first, second, rows);
  }
  bool CopyToClipboard(int pasteType, int first, int second, const std::vector<int>& rows) {
    return m_clipboard.CopyToClipboard(pasteType, first, second, rows);
  }
  bool PasteItems(const std::string& format, int first, int second, int pasteType, bool* readError = nullptr) {
    return m_clipboard.PasteItems(format, first, second, pasteType, readError);
  }
  bool PasteBytes(const std::vector<std::uint8_t>& bytes, int first, int second, int pasteType) {
    return m_clipboard.PasteBytes(bytes, first, second, pasteType);
  }

  // --- Packet item and register texts
  std::string FormatPacketView(int gl, int g, int kind, int p);
  std::string FormatPacketItem(int kind, int cls, int format, const std::vector<std::uint8_t>& data,
                               std::size_t dataLength);
  std::string FormatPacketItem(int kind, const PacketMsg& item) {
    return FormatPacketItem(kind, item.ItemClass, item.ItemFormat, item.Data, item.DataLength);
  }
  std::string FormatMappingText(int descriptor, int kind, int format,
                                const std::vector<std::uint8_t>& data, std::size_t dataLength) const;
  std::string GetItemClassName(int cls, int format);

  // The shell's active project, which the register texts decode on
  // (without one they decode to 0), and whom to tell when this document
  // goes. Without hooks the document decodes on its own port settings.
  void SetActiveProjectHooks(std::function<const CBrellixDoc*()> active, std::function<void(const CBrellixDoc*)> gone) {
    m_activeProject = std::move(active);
    m_gone = std::move(gone);
  }

 private:
  friend class DocTreeBuilder;
  void SwitchComHistory(int value);
  // After a port history command: the active window shows COM1's history.
  void ShowComHistory();
  // What a transfer routine returned for the project's window, in its order.
  void ShowWindowChange(const WindowChange& change);
  void EndUpload();
  // The closing steps an upload walk's end asks for.
  void FinishUpload(UploadEnd end);
  bool WriteResultFile(const std::string& text);
  std::string TimeLine();
  // Reads a project file into the document; false (after its error box) keeps the project.
  bool LoadProjectFile(const std::string& path);
  void BeginImport();
  void EndImport(const std::string& linkText);
  // [COM_MAN] into the link block; the link text with the import's separator.
  std::string ReadLinkFields(const CIni& ini, const char* separator);
  // The node list's fields and the named node's address (tool-project import).
  std::string ReadNodeListLinkFields();
  // The [COM_MAN] fields both sources share; the driver name.
  std::string ReadManagerFields(const CIni& ini);
  std::string UiTextOr(int id, const char* fallback);
  std::string RootText() const { return m_title.empty() ? ProjectName() : m_title; }
  bool SavedWhen(bool exchangeWritten) {
    if (exchangeWritten && m_savesToExchange) m_modified = false;
    return exchangeWritten;
  }
  void Message(int id, const std::string& a1 = {}, const std::string& a2 = {});
  TreeSink& Tree() { return *m_services.tree; }
  void InsertRecordNodes();
  void InsertGroupNodes(GroupList& list);
  template <typename Used>
  std::string LowestFreeName(const char* pattern, Used used);

  DocServices m_services;
  std::unique_ptr<RecordingNotifier> m_ownNotifier;
  std::unique_ptr<RecordingProgress> m_ownProgress;
  std::unique_ptr<RecordingClock> m_ownClock;
  std::unique_ptr<RecordingTree> m_ownTree;
  std::unique_ptr<RecordingShell> m_ownShell;
  std::unique_ptr<RecordingClipboard> m_ownClipboard;
  std::unique_ptr<RecordingTransfers> m_ownTransfers;
  std::unique_ptr<RecordingDialogs> m_ownDialogs;
  std::unique_ptr<RavlinkPorts> m_ownPorts;

  FrameHandle m_childFrame = 0;
  FrameHandle m_mainFrame = 0;
  ProjectRecords m_records;
  std::string m_resultPath, m_toolProjectPath, m_hardwarePath, m_parameterPath, m_importName, m_nodeListPath;
  HardwareState m_hw;
  std::uint8_t m_toolMode = 0;
  std::uint8_t m_importMode = 0;
  CRavlink m_link;
  std::int32_t m_transferWork = 0;
  meStringArray m_families;
  meStringArray m_portProtocols;
  bool m_madeForJob = false;
  std::string m_nodeSection;
  DeviceAreas m_device;
  meStringArray m_txNames, m_rxNames, m_groupNames, m_spareNames1, m_spareNames2;
  meStringArray m_checksumKinds;
  std::array<meStringArray, 4> m_kestoSummary;
  std::array<std::array<std::array<std::string, 4>, 32>, 8> m_rackSummary;
  std::array<meStringArray, 3> m_models;
  std::array<meStringArray, 4> m_firmware;  // Kesto 0, Kesto 1, Orunel 0, Ilkara 0
  std::int32_t m_selectedList = -1;
  std::int32_t m_selectedItem = -1;
  bool m_modified = false;
  // Taken from an exchange folder and not saved to a project file since:
  // the exchange file holds the project.
  bool m_savesToExchange = false;
  std::string m_title;
  ProjectNodes m_nodes;
  RecordEdits m_edits{m_records, m_nodes};
  RecordImages m_images{m_records, m_link};
  ExchangeFiles m_exchange{m_records, m_edits, m_images, m_hw};
  ClipboardStreams m_clipboard{m_records, m_edits, m_nodes};
  std::unique_ptr<LinkSettings> m_linkSettings;
  std::function<const CBrellixDoc*()> m_activeProject;
  std::function<void(const CBrellixDoc*)> m_gone;
};

// Short text of Modbus-advanced conversion flags ("U16-", "S32B-" ...).
std::string FormatConversionFlags(int flags);

}  // namespace blx
