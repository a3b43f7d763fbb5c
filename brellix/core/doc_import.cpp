// The two imports of the controller programming tool's configuration: the
// exchange folder (PLC_Hw.ini + BLXProj.ini) and the tool's own project
// (<name>.ini + <name>.hw beside <name>.blx), with the link fields both take.
#include <algorithm>

#include "brellix/core/batch_args.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/hardware_placement.h"
#include "brellix/core/shell/workspace.h"
#include "brellix/core/whole_file_write.h"
#include "common/core/text/parse_hex.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr const char* kHwSection = "HW_CFG";
constexpr const char* kComSection = "COM_MAN";
constexpr std::size_t kLinkBlockBytes = 132;

// The [COM_MAN] fields both sources share into the link block; the driver name.
std::string ReadManagerFields(CommParam& c, const CIni& ini) {
  c[kDriverID] = ini.GetInt(kComSection, "DRIVER_ID", 0, 10);
  c[kIPPort] = ini.GetInt(kComSection, "TARGET_PORT", 502, 10);
  c[kComPortNum] = ini.GetInt(kComSection, "COM_NUM", 1, 10);
  c[kSlaveID] = ini.GetInt(kComSection, "TARGET_STATION", 0, 10);
  return ini.GetString(kComSection, "DRIVER_NAME", "");
}

// [COM_MAN] into the link block; the link text with the import's separator.
std::string ReadLinkFields(CommParam& c, const CIni& ini, const char* separator, Notifier& notifier) {
  c[kIPAddr] = static_cast<std::int32_t>(ParseDottedAddress(ini.GetString(kComSection, "TARGET_IP", "")));
  const std::string driver = ReadManagerFields(c, ini);
  const std::string comText = ini.GetString(kComSection, "COM_NUM", "");
  if (driver.empty()) return UiTextOr(notifier, 189, "No link driver");
  switch (ini.GetInt(kComSection, "CON_INTERFACE", -1, 10)) {
    case 1:
      c[kCommType] = 0;
      return driver + separator + "[RS232: COM" + comText + "]";
    case 2:
      return driver + separator + "[USB: COM" + comText + "]";
    case 3:
      c[kCommType] = 1;
      return driver + separator + "[Ethernet]";
    default:
      return {};
  }
}

// The node list's fields and the named node's address (tool-project import).
std::string ReadNodeListLinkFields(CommParam& c, const CIni& nodeList, const std::string& node, Notifier& notifier) {
  c[kIPAddr] = static_cast<std::int32_t>(ParseDottedAddress(nodeList.GetString(node, "IP", "")));
  const std::string driver = ReadManagerFields(c, nodeList);
  if (driver.empty()) return UiTextOr(notifier, 189, "No link driver");
  c[kCommType] = 1;
  return driver + " ,[Ethernet]";
}

}  // namespace

void CBrellixDoc::BeginImport() {
  m_services.progress->GoModal(UiTextOr(*m_services.notifier, 9, "Import"));
  m_services.progress->SetText(UiTextOr(*m_services.notifier, 188, "Reading the controller configuration..."));
  m_slots.ResetHardwareTable();
}

void CBrellixDoc::EndImport(const std::string& linkText) {
  m_services.shell->SetLinkText(linkText);
  m_selection = {-1, -1};
  ShowOwnView(shell::kNodeProject);
  m_services.progress->Close();
}

bool CBrellixDoc::ImportExchangeFiles(std::string folder, std::string projectName) {
  (void)projectName;
  // A file that holds an image it cannot read is refused whole: the project,
  // its hardware table and its files' names stay as they were.
  const HardwareState hardwareBefore = m_hw;
  // Thousands of key reads of two files: each file is parsed once.
  const platform::IniReadSession parseOnce;
  // The import writes the exchange file's defaults and slot identities:
  // one report when they fail, after the import.
  const ExchangeFiles::WritePass writes(m_exchange);
  BeginImport();
  m_hw.hardwareIni.SetPathName(platform::JoinPath(folder, "PLC_Hw.ini"));
  m_hw.exchangeIni.SetPathName(platform::JoinPath(folder, "BLXProj.ini"));
  const bool hardware = m_hw.hardwareIni.IsSectionExist(kHwSection);
  if (!hardware) {
    m_services.notifier->Message(79, m_hw.HardwareFileNote());
  } else {
    if (!platform::FileExists(m_hw.exchangeIni.GetPathName())) m_exchange.WriteDefaultProjectIni();
    const bool read = ReplaceRecordsWhen(RecordStage::Start::kCopy, [&] { return ReadExchangeRecords(); });
    if (!read) {
      m_hw = hardwareBefore;
      ShowRootText();
      m_services.progress->Close();
      m_services.notifier->FileError(platform::JoinPath(folder, "BLXProj.ini"), "the file is incomplete or damaged");
      return false;
    }
    m_slots.RefreshSlotSummary();
    // The project is the exchange file's now: its window goes by the
    // project's name and its save writes the exchange file.
    m_savesToExchange = true;
    m_services.shell->SetDocumentName(m_childFrame,
                                      DocumentName::Exchange(m_hw.exchangeIni.GetPathName(), ProjectName()));
  }
  const std::string linkText = ReadLinkFields(m_records.comm, m_hw.hardwareIni, ", ", *m_services.notifier);
  m_hw.exchangePending = 0;
  EndImport(linkText);
  return hardware;
}

bool CBrellixDoc::ReadExchangeRecords() {
  bool whole = true;
  SetProjectName(m_hw.exchangeIni.GetString("PRJ_DATA", "ProjectName", ""));
  SetProjectDescription(m_hw.exchangeIni.GetString("PRJ_DATA", "ProjectDescr", ""));
  std::array<std::uint8_t, kLinkBlockBytes> block{};
  ExchangeFiles::DecodeHex(m_hw.exchangeIni.GetString("PRJ_DATA", "CommParam", ""), block.data(), block.size());
  for (std::size_t w = 0; w < m_records.comm.size(); ++w) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | block[4 * w + static_cast<std::size_t>(b)];
    m_records.comm[w] = static_cast<std::int32_t>(v);
  }
  for (int r = 1; r <= 8; ++r) {
    const std::string type = m_hw.hardwareIni.GetString(kHwSection, "RACK_ID" + std::to_string(r), "");
    if (type.empty()) continue;
    m_hw.rackTypes[static_cast<std::size_t>(r - 1)] = static_cast<std::int32_t>(CIni::ParseUInt32(type, 10));
    const int slots = GetRackSlotCount(m_hw.rackTypes[static_cast<std::size_t>(r - 1)]);
    for (int s = 0; s < slots; ++s) {
      const std::string section = platform::FormatC("SLOT%d%d", r, s);
      if ((static_cast<std::uint32_t>(ParseHexText(m_hw.hardwareIni.GetString(section, "MODULE_ID", ""))) & 0xFFFF) != 0x5841)
        continue;
      HardwareSlot& hw = m_hw.slots[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(s)];
      hw.used = 1;
      hw.syncId = static_cast<std::uint16_t>(m_hw.hardwareIni.GetUInt(section, "SYNCH_ID", 0, 10));
      hw.fwVersion = static_cast<std::uint16_t>(m_hw.hardwareIni.GetUInt(section, "FWVER", 0, 10));
      const auto sync = static_cast<std::uint16_t>(m_hw.exchangeIni.GetUInt(section, "SYNCH_ID", 0, 10));
      const auto fw = static_cast<std::uint16_t>(m_hw.exchangeIni.GetUInt(section, "FWVER", 0, 16));
      if (sync == 0 || fw == 0) m_exchange.WriteSlotSection(0, r, s);
      whole = m_exchange.ReadProjectIni(r, s) && whole;
    }
  }
  return m_exchange.ReadUnassignedLists() && whole;
}

bool CBrellixDoc::ImportHardwareConfig(std::string folder, std::string name) {
  m_workFailed = false;
  const platform::IniReadSession parseOnce;
  const CIni hardware(platform::JoinPath(folder, name + ".ini"));
  const std::string parameterPath = platform::JoinPath(folder, name + ".hw");
  if (m_import.importMode) {
    // The file's name only: a name with a folder in it would put the project
    // file outside the tool's folder, so the caller's name stays then.
    const std::string toolName = hardware.GetString("PRJ_DATA", "PROJECT_NAME", "");
    if (toolName.find_first_of("/\\") == std::string::npos) name = toolName;
  }
  const std::string project = platform::JoinPath(folder, name + ".blx");
  const bool configured = hardware.IsSectionExist(kHwSection);
  if (configured && platform::FileExists(project)) {
    // Read before anything of the open project changes. A file that cannot
    // be read (the user has been told) ends the import here: the tool's
    // hardware belongs to that file's project, not to the one open now,
    // which stays as it was, its hardware state and files included.
    std::string error;
    const auto bytes = platform::ReadFileBytes(project, &error);
    if (!bytes) m_services.notifier->FileError(project, error);
    if (!bytes || !LoadFromBytes(*bytes, project)) {
      m_workFailed = true;
      return false;
    }
  }
  BeginImport();
  m_hw.hardwareIni.SetPathName(hardware.GetPathName());
  m_parameterPath = parameterPath;
  m_hw.parameterIni.SetPathName(m_parameterPath);
  if (!configured) {
    // The link fields are still read, as they were; the import itself failed.
    m_services.notifier->Message(79, m_hw.HardwareFileNote());
    m_workFailed = true;
  } else {
    if (!platform::FileExists(project)) WriteWholeFile(*m_services.notifier, project, SaveToBytes());
    m_toolProjectPath = project;
    // The project is this file's now: its window, its save and the recent files.
    m_services.shell->SetDocumentName(m_childFrame, DocumentName::Opened(project));
    SetProjectName(m_import.importMode ? UiTextOr(*m_services.notifier, 49, "BLX Project") : name);
    const int family = Family();
    const int racks = family == kOrunel ? 8 : family == kIlkara ? 1 : 0;
    for (int r = 1; r <= racks; ++r) {
      const std::string type = m_hw.hardwareIni.GetString(kHwSection, "RACK_ID" + std::to_string(r), "");
      if (type.empty()) continue;
      std::int32_t& stored = m_hw.rackTypes[static_cast<std::size_t>(r - 1)];
      stored = static_cast<std::int32_t>(CIni::ParseUInt32(type, 10));
      const int slots = family == kIlkara ? 32 : GetRackSlotCount(stored);
      for (int s = 0; s < slots; ++s) {
        const std::string section = platform::FormatC("SLOT%d%d", r, s);
        const auto id = static_cast<std::uint32_t>(ParseHexText(m_hw.hardwareIni.GetString(section, "MODULE_ID", "")));
        if (id != 0x5841 && id != 0x5842 && id != 0x02000401) continue;
        HardwareSlot& hw = m_hw.slots[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(s)];
        hw.used = 1;
        hw.syncId = static_cast<std::uint16_t>(m_hw.hardwareIni.GetUInt(section, "SYNCH_ID", 0, 10));
        hw.fwVersion = static_cast<std::uint16_t>(m_hw.hardwareIni.GetUInt(section, "CURRENT_FW_VERSION", 0, 10));
        hw.moduleId = static_cast<std::int32_t>(id);
        int rack = r, slot = s;
        ParseSlotKey(section, rack, slot);
        PlaceBySyncId(m_records, m_edits, m_hw, hw.syncId, rack, slot + 1);
      }
    }
    // Another family reads no rack; removing by an empty table would empty the project.
    if (racks > 0) RemoveItemsNotInHardware(m_records, m_slots);
    m_slots.RefreshSlotSummary();
  }
  if (m_import.nodeSection.empty()) {
    EndImport(ReadLinkFields(m_records.comm, m_hw.hardwareIni, " ,", *m_services.notifier));
  } else {
    m_hw.nodeListIni.SetPathName(m_import.nodeListPath);
    EndImport(ReadNodeListLinkFields(m_records.comm, m_hw.nodeListIni, m_import.nodeSection, *m_services.notifier));
  }
  return true;
}

}  // namespace blx
