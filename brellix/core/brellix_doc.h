// CBrellixDoc: one open Brellix project. It owns every record and the tables
// derived from them, reaches the screen through the services of services.h,
// and is the only way views, editors and transfers touch the project.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/blx_archive.h"
#include "brellix/core/records.h"
#include "brellix/core/services.h"
#include "comm/ravlink.h"
#include "common/core/ini.h"
#include "common/core/string_array.h"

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

constexpr int kGroupListBudget = 30720;

// Budget kinds of the group-list byte budget.
enum BudgetKind : int { kBudgetGroup = 2, kBudgetCommand = 3, kBudgetTx = 4, kBudgetRx = 5, kBudgetItem = 6 };
// Move kinds.
enum MoveKind : int { kMoveCommand = 3, kMoveTxItem = 6, kMoveRxItem = 7, kMoveSequenceEntry = 8 };
// Paste types of the clipboard formats.
enum PasteType : int {
  kPasteGroupList = 1,
  kPasteGroup = 2,
  kPasteCommand = 3,
  kPasteTxPacket = 4,
  kPasteRxPacket = 5,
  kPasteModAdv = 9,
  kPasteModAdvRb = 10,
  kPasteModAdvRw = 11,
  kPasteModAdvWb = 12,
  kPasteModAdvWw = 13,
  kPasteBACnet = 14,
  kPasteBACnetRow = 15,
};
// The registered clipboard format name of a paste type; empty for none.
std::string ClipboardFormatName(int pasteType);
// The paste type of a format name; 0 for none.
int PasteTypeOfFormat(const std::string& format);

// One slot of the imported hardware configuration.
struct HardwareSlot {
  std::int32_t used = 0;
  std::int32_t selected = 0;
  std::uint16_t syncId = 0;
  std::uint16_t fwVersion = 0;
  std::int32_t moduleId = 0;
};

// Uploaded port history: 6-byte head (start, end, frame count) and the data.
struct HistoryArea {
  std::array<std::uint8_t, 6> head{};
  std::array<std::uint8_t, 2048> data{};
};

// Module status words as read (big-endian): 9 words of the short form,
// all 20 (the error log) of the long form.
using ModuleStatusArea = std::array<std::uint8_t, 40>;

// Indices of the selected module's port settings.
enum PortSetting : int { kProtocol1 = 0, kProtocol2, kExt1InputAddr, kExt1OutputAddr, kExt2InputAddr, kExt2OutputAddr };

class CBrellixDoc {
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
  void DecodeSerialFormat(int& dataBits, int& parity, int& stopBits) const;
  void ResetHardwareTable();
  void LoadCommSettings();
  void SaveCommSettings();
  void FillModuleLists();
  // --- Exchange file (BLXProj.ini) and the hardware file's port modes.
  // Nothing is written while the import has named no such file.
  bool WriteDefaultProjectIni();
  // False when no file was named (nothing written).
  bool WriteProjectIni();
  bool ExportProjectIni();
  void WriteSlotSection(int mode, int rack, int slotIndex);
  void WriteUnassignedLists();
  void WritePortModes();
  void WriteChunkedIniValue(const std::string& section, const std::string& name, const std::uint8_t* bytes,
                            int length);
  // The pieces the count names, each at 1000 x its number; bounded to the
  // image buffer (51200 bytes).
  std::vector<std::uint8_t> ReadChunkedIniValue(const std::string& section, const std::string& name);
  static void EncodeHex(const std::uint8_t* bytes, std::string& text, unsigned length);
  // Pairs of hex digits into dest (at most capacity bytes: the excess is
  // ignored); -1 for an odd length or a non-hex character, dest untouched.
  static int DecodeHex(const std::string& text, std::uint8_t* dest, std::size_t capacity);
  void ReadProjectIni(int rack, int slotIndex);
  void ReadUnassignedLists();
  // --- Imports of the controller tool's configuration
  void ImportExchangeFiles(std::string folder, std::string projectName);
  void ImportHardwareConfig(std::string folder, std::string name);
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
  // Names the two files as the exchange-folder import does (tests, blxcli).
  void SetExchangeFiles(const std::string& hardwarePath, const std::string& exchangePath);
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
  TreeItem RootNode() const { return m_rootNode; }
  // The project's own window (the active one when the document was made).
  FrameHandle ChildFrame() const { return m_childFrame; }
  // The document's window shows the view of a tree node type: after an
  // upload or an import the project's summary, after a history command its
  // history, in the project's own window whichever window is in front.
  void ShowOwnView(int nodeType);
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true) {
    m_modified = modified;
    if (modified) NoteExchangeChange();
  }
  // A change to a project whose exchange file is named (an exchange-folder
  // import) leaves that file behind until it is written again: the close
  // questions then offer to write it. Projects without one never ask.
  void NoteExchangeChange() {
    if (!m_exchangeIni.GetPathName().empty()) m_exchangePending = 1;
  }
  int GetSelectedListIndex() const { return m_selectedList; }
  int GetSelectedItemIndex() const { return m_selectedItem; }
  void SetSelectedIndices(int list, int item) {
    m_selectedList = list;
    m_selectedItem = item;
  }
  bool ToolMode() const { return m_toolMode != 0; }
  void SetToolMode(bool on) { m_toolMode = on ? 1 : 0; }
  bool ExchangePending() const { return m_exchangePending != 0; }
  void SetExchangePending(bool on) { m_exchangePending = on ? 1 : 0; }
  // The batch download's project: read from the calling tool's file only to
  // carry the job (its close after the job asks nothing).
  bool MadeForJob() const { return m_madeForJob; }
  std::array<std::int32_t, 6>& PortSettings() { return m_portSettings; }
  CIni& HardwareIni() { return m_hardwareIni; }
  // Message 79's argument: " in <hardware file>" once an import named one,
  // else empty (no controller tool's project was imported).
  std::string HardwareFileNote() const;
  // The port parameters of the import's controller project (<name>.hw):
  // sections "<rack><slot>" with the keys "Param1" ... "Param71".
  CIni& ParameterIni() { return m_parameterIni; }
  CIni& ExchangeIni() { return m_exchangeIni; }
  std::array<std::int32_t, 8>& RackTypes() { return m_rackTypes; }
  HardwareSlot& Hardware(int rack, int slotIndex) { return m_hardware[rack][slotIndex]; }
  const meStringArray& KestoSlotSummary(int text) const { return m_kestoSummary[text]; }
  const std::string& RackSlotSummary(int rack, int slot, int text) const;
  HistoryArea& History(int port) { return m_history[port == 2 ? 1 : 0]; }
  ModuleStatusArea& ModuleStatus() { return m_moduleStatus; }
  std::int32_t& KestoModelCode() { return m_kestoModelCode; }
  std::int32_t MeasuredGroupListSize() const { return m_measuredSize; }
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
  std::vector<std::uint8_t>& GroupListImageBuffer() { return m_groupListImage; }

  // --- Transfer commands: links, download and upload
  // A link by the family's route; -1 (after its message) when it does not open.
  int OpenLink();
  void CloseLink(int handle);
  void OnDownload();
  void OnUpload();
  // Type words of the Kesto extension positions 1-8 (0x4041, 0x4042 or 0),
  // as the module query stored them.
  std::array<std::uint16_t, 8>& KestoModuleTypes() { return m_kestoTypes; }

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

  // --- Records: counts and fetches
  int GetModuleCount() const { return static_cast<int>(m_records.modules.size()); }
  int GetGroupListCount() const { return static_cast<int>(m_records.groupLists.size()); }
  int GetSequenceCount() const { return static_cast<int>(m_records.sequences.size()); }
  int GetModbusAdvanceCount() const { return static_cast<int>(m_records.modAdvs.size()); }
  int GetBACnetCount() const { return static_cast<int>(m_records.bacnets.size()); }
  BLXCOM* GetModule(int i);
  GroupList* GetGroupList(int i);
  Device* GetSequence(int i);
  ModAdv* GetModbusAdvance(int i);
  BACnet* GetBACnet(int i);
  Group* GetGroup(int gl, int g);
  CmdStru* GetCommand(int gl, int g, int c);
  PacketHead* GetPacket(int gl, int g, int kind, int p);
  PacketMsg* GetPacketItem(int gl, int g, int kind, int p, int item);
  GID* GetSequenceEntry(int seq, int entry);
  int GetGroupCount(int gl);
  int GetCommandCount(int gl, int g);
  int GetPacketCount(int gl, int g, int kind);
  int GetPacketItemCount(int gl, int g, int kind, int p);
  int GetSequenceGroupCount(int seq);
  int GetBACnetObjectCount(int map);
  int GetModbusAdvanceItemCount(int set, int table);
  int GetCommandNo(int gl, int g, int c);
  int GetCommandJumpNo(int gl, int g, int which, int c);
  int GetCommandGotoNo(int gl, int g, int which, int c) { return GetCommandJumpNo(gl, g, which, c); }
  std::uint16_t GetGroupId(int gl, int g);
  std::uint16_t GetSequenceErrorGroup(int seq, int entry);
  std::uint16_t GetModuleSynchId(int rack, int slot);
  std::uint16_t GetModuleLeftSideNo(int rack, int slot) { return GetModuleSynchId(rack, slot); }
  std::uint16_t GetModuleFirmwareWord(int family, int rack, int slot);
  std::uint16_t GetProjectFirmwareVersion(int family, int rack, int slot) {
    return GetModuleFirmwareWord(family, rack, slot);
  }

  // Names
  std::string GetModuleName(int i);
  std::string GetSequenceName(int i);
  std::string GetModbusAdvanceName(int i);
  std::string GetBACnetName(int i);
  std::string GetGroupListName(int i);
  std::string GetGroupName(int gl, int g);
  std::string GetPacketName(int gl, int g, int kind, int p);
  std::string GetSequenceGroupListName(int seq);
  std::string GetGroupNameById(int gl, std::uint16_t id);
  std::string GetBACnetObjectDesc(int map, int row);
  std::string GetModbusAdvanceItemDesc(int set, int table, int row);

  // Finds
  int FindGroupListByName(const std::string& name);
  int FindModbusAdvanceByName(const std::string& name);
  int FindSequenceByGroupListName(const std::string& name);
  std::uint16_t GetGroupIdByName(int gl, const std::string& name);
  int FindModuleByTreeItem(TreeItem item);
  int FindGroupListByTreeItem(TreeItem item);
  int FindSequenceByTreeItem(TreeItem item);
  int FindModbusAdvanceByTreeItem(TreeItem item);
  int FindGroupByTreeItem(int gl, TreeItem item);
  int FindModuleByPosition(int rack, int slot, std::uint16_t syncId);
  int FindGroupListByPosition(int rack, int slot, std::uint16_t syncId);
  int FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId);
  int FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId);
  int FindBACnetByPosition(int rack, int slot);
  int FindModuleBySlot(int slot);
  int FindGroupListBySlot(int slot);
  int FindBACnetBySlot(int slot);
  int FindSequenceBySlotPort(int slot, int port);
  int FindModbusAdvanceBySlotPort(int slot, int port);
  int FindSequenceByRackSlot(int slot, int port) { return FindSequenceBySlotPort(slot, port); }
  int FindModbusAdvanceByRackSlot(int slot, int port) { return FindModbusAdvanceBySlotPort(slot, port); }
  CmdStru* FindCommandByNo(int gl, int g, int number);
  int GetPacketIndex(int gl, int g, int kind, const PacketHead* packet);

  // Changes
  bool RenameModule(int i, const std::string& name);
  bool RenameGroupList(int i, const std::string& name);
  bool RenameSequence(int i, const std::string& name);
  bool RenameModbusAdvance(int i, const std::string& name);
  bool RenameBACnet(int i, const std::string& name);
  // The same with the name first, as some callers pass it.
  bool RenameModule(const std::string& name, int i) { return RenameModule(i, name); }
  bool RenameGroupList(const std::string& name, int i) { return RenameGroupList(i, name); }
  bool RenameSequence(const std::string& name, int i) { return RenameSequence(i, name); }
  bool RenameModbusAdvance(const std::string& name, int i) { return RenameModbusAdvance(i, name); }
  bool RenameBACnet(const std::string& name, int i) { return RenameBACnet(i, name); }
  bool SetSequenceGroupListName(const std::string& name, int seq) { return SetSequenceGroupListName(seq, name); }
  bool RenameGroup(int gl, int g, const std::string& name);
  bool RenamePacket(int gl, int g, int kind, int p, const std::string& name);
  bool SetGroupId(int gl, int g, std::uint16_t id);
  bool SetSequenceGroupListName(int seq, const std::string& name);
  bool SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id);
  void SetCommandJumps(int gl, int g, int c, int successNo, int failNo);
  void SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex);
  void FillModbusAdvanceEnable(int set, int table, int value);
  bool SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text);
  bool SetBACnetObjectDesc(int map, int row, const std::string& text);
  void DeleteModule(int i);
  void DeleteGroupList(int i);
  void DeleteSequence(int i);
  void DeleteModbusAdvance(int i);
  void DeleteBACnet(int i);
  bool DeleteGroup(int gl, int g);
  bool DeleteCommand(int gl, int g, int c);
  bool DeletePacket(int gl, int g, int kind, int p);
  bool DeletePacketItem(int gl, int g, int kind, int p, int item);
  bool DeleteSequenceGroup(int seq, int entry);
  bool DeleteBACnetObject(int map, int row);
  bool DeleteModbusAdvanceItem(int set, int table, int row);
  void MoveItemUp(int kind, int index, int item);
  void MoveItemDown(int kind, int index, int item);
  void MoveItemToTop(int kind, int index);
  void MoveItemToBottom(int kind, int index);
  void RenumberCommands(int gl, int g);
  void RenumberCommandPackets(int gl, int g);
  // Only the send (kind 1) or receive (kind 2) numbers.
  void RenumberCommandPackets(int gl, int g, int kind);
  void UpdateCommandJumps(int gl, int g);
  void ResolvePacketLinks(int gl, int g);
  void ResolveCommandJumps(int gl, int g);

  // Name lists, slots and hardware
  bool FillPacketNameLists(int gl, int g);
  void FillGroupNameList(int gl);
  int CountUsedSlots();
  int CountEmptySlotNames(int rack, int text);
  bool IsSynchIdConfigured(std::uint16_t syncId);
  bool HasModbusAdvanceItems(int rack, int slot, int port);
  void RefreshSlotSummary();
  void ReadSlotPortSettings();
  void DeleteChunkedIniValue(const std::string& section, const std::string& name);

  // --- Adds and checks
  bool AddModule();
  bool AddBACnet();
  bool AddGroupList();
  bool AddGroup(int gl);
  bool AddCommand(int gl, int g);
  bool AddPacket(int gl, int g, int kind);
  PacketMsg* AddPacketItem(int gl, int g, int kind, int p);
  bool AddSequence();
  bool AddSequenceGroup(int seq, std::uint16_t groupId, std::uint16_t errorGroupId);
  bool AddModbusAdvance();
  bool AddModbusAdvanceItem(int set, int table);
  bool AddBACnetObject(int map);
  bool WouldExceedGroupListBudget(int gl, int kind);
  void UpdateGroupListSize(int gl);
  bool IsModuleNameUsed(const std::string& name, int except);
  bool IsGroupListNameUsed(const std::string& name, int except);
  bool IsSequenceNameUsed(const std::string& name, int except);
  bool IsModbusAdvanceNameUsed(const std::string& name, int except);
  bool IsBACnetNameUsed(const std::string& name, int except);
  bool IsGroupNameUsed(const std::string& name, int gl, int except);
  bool IsPacketNameUsed(int gl, int g, int kind, int except, const std::string& name);
  bool IsGroupIdUsed(std::uint16_t id, int gl, int except);
  bool IsCommandNoUsed(int gl, int g, int number, int except);
  int FindCommandByPacket(int gl, int g, int kind, int packetNo);
  bool SequenceHasGroup(int seq, std::uint16_t id);
  bool SequenceHasErrorGroup(int seq, std::uint16_t id);
  int EncodeMappingRegister(const std::string& access, int d) const;
  int DecodeMappingRegister(const std::string& access, int index) const;
  static void ParseSlotKey(const std::string& key, int& rack, int& slot);
  // Limits of the project's family (modules, group lists, sequences, sets, maps).
  int ModuleLimit() const;
  int GroupListLimit() const;
  int SequenceLimit() const;

  // --- Record images
  void SerializeGroup(BlxArchive& ar, int gl, int g, int form);
  // Loading: reads GroupCount groups into group list gl (nodes and links too).
  bool SerializeGroupListGroups(BlxArchive& ar, int gl);
  void SerializeSequenceImage(BlxArchive& ar, int seq);
  void SerializeBACnetDescriptions(BlxArchive& ar, int map);
  void SerializeModbusAdvanceTable(BlxArchive& ar, int table, int set);
  // Length word, head, groups, check value (also kept in the download buffer).
  std::vector<std::uint8_t> BuildGroupListImage(int gl);
  std::vector<std::uint8_t> BuildSequenceImage(int seq);
  // A module keeps a sequence image with its check value in 1024 bytes: at
  // most this many entries.
  static constexpr std::size_t kMaxSequenceEntries = 247;
  bool SequenceFitsModule(int seq);
  std::vector<std::uint8_t> BuildBACnetObjectImage(int map);
  std::vector<std::uint8_t> BuildModuleParamImage(int module);
  // Read back (check value dropped, not verified); false changes nothing.
  bool ReadGroupListImage(const std::vector<std::uint8_t>& image, int gl);
  bool ReadSequenceImage(const std::vector<std::uint8_t>& image, int seq);

  // --- Clipboard
  void PasteGroupList(BlxArchive& ar, int gl);
  void PasteGroup(BlxArchive& ar, int gl, int g);
  void PasteCommand(BlxArchive& ar, int gl, int g, int c);
  void PastePacket(BlxArchive& ar, int gl, int g, int kind, int p);
  void PasteModbusAdvance(BlxArchive& ar, int set);
  void PasteModbusAdvanceRows(BlxArchive& ar, int set, int table, int row);
  void PasteBACnetObjects(BlxArchive& ar, int map, int row);
  // The stream a view's Copy puts on the clipboard: the count, then each row
  // through the storing side of the type's function. first/second address
  // the owner (group list, group, set, map) as in PasteItems.
  std::vector<std::uint8_t> CopyItems(int pasteType, int first, int second, const std::vector<int>& rows);
  bool CopyToClipboard(int pasteType, int first, int second, const std::vector<int>& rows);
  // False when the clipboard held no data of the format; false with
  // readError set when the stream broke off (what was added stays).
  bool PasteItems(const std::string& format, int first, int second, int pasteType,
                  bool* readError = nullptr);
  bool PasteBytes(const std::vector<std::uint8_t>& bytes, int first, int second, int pasteType);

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

 private:
  friend class DocTreeBuilder;
  void SwitchComHistory(int value);
  // After a port history command: the active window shows COM1's history.
  void ShowComHistory();
  void EndUpload();
  // Report lines and UI texts with one argument (the catalogue's %s).
  std::string UiLine(int id, const std::string& arg = {});
  bool WriteResultFile(const std::string& text);
  std::string TimeLine();
  // Reads a project file into the document; false (after its error box) keeps the project.
  bool LoadProjectFile(const std::string& path);
  // Walks of the download per route; false when an older firmware stopped it.
  bool DownloadKestoPosition(int position, std::uint16_t type, std::vector<std::string>& report);
  bool DownloadRackPosition(int rack, int entry, std::vector<std::string>& report);
  void UploadKesto();
  void UploadOrunel();
  void UploadIlkara();
  void BeginImport();
  void EndImport(const std::string& linkText);
  // [COM_MAN] into the link block; the link text with the import's separator.
  std::string ReadLinkFields(const CIni& ini, const char* separator);
  // The node list's fields and the named node's address (tool-project import).
  std::string ReadNodeListLinkFields();
  // The [COM_MAN] fields both sources share; the driver name.
  std::string ReadManagerFields(const CIni& ini);
  std::string UiTextOr(int id, const char* fallback);
  void Message(int id, const std::string& a1 = {}, const std::string& a2 = {});
  TreeSink& Tree() { return *m_services.tree; }
  void InsertRecordNodes();
  void InsertGroupNodes(GroupList& list);
  std::string MakeUniqueName(const std::string& base, int& counter,
                             const std::function<bool(const std::string&)>& used);
  template <typename Used>
  std::string LowestFreeName(const char* pattern, Used used);
  bool ReadGroupInto(BlxArchive& ar, int gl);
  Group* SelectedGroup();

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
  TreeItem m_portSettingNode = 0, m_udLinkNode = 0, m_groupListRootNode = 0, m_sequenceListNode = 0,
           m_modAdvRootNode = 0, m_historyNode = 0, m_rootNode = 0;
  ProjectRecords m_records;
  std::vector<std::uint8_t> m_groupListImage;
  std::string m_resultPath, m_toolProjectPath, m_hardwarePath, m_parameterPath, m_importName, m_nodeListPath;
  CIni m_exchangeIni, m_hardwareIni, m_nodeListIni, m_parameterIni;
  std::uint8_t m_toolMode = 0;
  std::uint8_t m_importMode = 0;
  CRavlink m_link;
  std::int32_t m_transferWork = 0;
  std::int32_t m_measuredSize = 0;
  meStringArray m_families;
  meStringArray m_portProtocols;
  std::uint8_t m_exchangePending = 0;
  bool m_madeForJob = false;
  std::string m_nodeSection;
  std::array<std::int32_t, 6> m_portSettings{-1, -1, 0, 0, 0, 0};
  std::array<HistoryArea, 2> m_history{};
  ModuleStatusArea m_moduleStatus{};
  meStringArray m_txNames, m_rxNames, m_groupNames, m_spareNames1, m_spareNames2;
  meStringArray m_checksumKinds;
  std::array<meStringArray, 4> m_kestoSummary;
  std::array<std::int32_t, 8> m_rackTypes{};
  std::array<std::array<std::array<std::string, 4>, 32>, 8> m_rackSummary;
  std::array<std::array<HardwareSlot, 32>, 8> m_hardware{};
  std::array<meStringArray, 3> m_models;
  std::array<meStringArray, 4> m_firmware;  // Kesto 0, Kesto 1, Orunel 0, Ilkara 0
  std::int32_t m_kestoModelCode = 0;
  std::array<std::uint16_t, 8> m_kestoTypes{};
  std::int32_t m_selectedList = -1;
  std::int32_t m_selectedItem = -1;
  bool m_modified = false;
};

// The project of the active MDI child; null without one. The shell names
// where it comes from, its active window's document, so that every command,
// menu state, dialog and status pane follows the window in front and never a
// copy that could lag behind it. Without a source (blxcli, tests) it is the
// document last set.
CBrellixDoc* GetActiveProjectDoc();
void SetActiveProjectDoc(CBrellixDoc* doc);
void SetActiveProjectDocSource(std::function<CBrellixDoc*()> source);
// On the active project: -1 and 0 without one.
int EncodeMappingRegister(const std::string& access, int d);
int DecodeMappingRegister(const std::string& access, int index);
// Short text of Modbus-advanced conversion flags ("U16-", "S32B-" ...).
std::string FormatConversionFlags(int flags);
// Controller model names by code; "Kesto PLC" for any other code.
std::string GetKestoModelName(int code);
// Slots of a rack type: 12, 8, 6, 4 or 0.
int GetRackSlotCount(int rackType);

}  // namespace blx
