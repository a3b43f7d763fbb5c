// The document's other menu commands: link settings, the Modbus-advanced
// wizard, import of a project file, project information, controller type,
// return to default, module information and the port history commands.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/shell/workspace.h"
#include "platform/file_util.h"

namespace blx {

namespace {

// The eleven link words dialog 110 edits, in its order.
constexpr CommIndex kSettingWords[] = {kCommType,  kSlaveID,    kAutoRetry, kTimeout, kIPAddr,    kIPPort,
                                       kComPortNum, kBaudRate, kFormat,    kTransMode, kCommSpeed};

std::int32_t* SettingFields(CommSettingWords& w, int i) {
  std::int32_t* const fields[] = {&w.CommType,   &w.SlaveID,  &w.AutoRetry, &w.Timeout,   &w.IPAddr,   &w.IPPort,
                                  &w.ComPortNum, &w.BaudRate, &w.Format,    &w.TransMode, &w.CommSpeed};
  return fields[i];
}

}  // namespace

void CBrellixDoc::OnCommSettings() {
  CommSettingWords words;
  for (int i = 0; i < 11; ++i) *SettingFields(words, i) = m_records.comm[kSettingWords[i]];
  if (!m_services.dialogs->CommSetting(words)) return;
  for (int i = 0; i < 11; ++i) m_records.comm[kSettingWords[i]] = *SettingFields(words, i);
  m_services.shell->ShowLinkStatus(2);
  m_services.shell->ShowLinkStatus(3);
  SaveCommSettings();
  // The exchange file carries the link block too.
  NoteExchangeChange();
}

void CBrellixDoc::OnModbusAdvanceWizard() {
  if (Family() == kKesto) m_services.transfers->DownloadModAdvWizard();
  else if (Family() == kOrunel) m_services.transfers->DownloadModAdvWizardByManager();
}

bool CBrellixDoc::LoadProjectFile(const std::string& path) {
  std::string error;
  const auto bytes = platform::ReadFileBytes(path, &error);
  if (!bytes) {
    m_services.notifier->FileError(path, error);
    return false;
  }
  return LoadFromBytes(*bytes, path);
}

void CBrellixDoc::OnImport() {
  const std::string path =
      m_services.dialogs->ChooseFile(false, "Brellix Project Files (*.blx)|*.blx||", ".blx");
  if (path.empty()) return;
  // Read whole before it replaces anything: a file that fails keeps the project.
  const bool modified = m_modified;
  if (LoadProjectFile(path)) {
    m_modified = modified;
    NoteExchangeChange();
  }
}

void CBrellixDoc::OnProjectInfo() {
  std::string name = ProjectName(), description = ProjectDescription();
  if (!m_services.dialogs->ProjectInformation(name, description)) return;
  SetProjectName(name);
  SetProjectDescription(description);
  // A change the user made: closing asks to save it.
  SetModifiedFlag();
}

void CBrellixDoc::OnChangePlcType() {
  const int family = Family();
  int index = family == kKesto ? m_records.comm[kKestoModelGroup] : family == kOrunel ? m_records.comm[kOrunelCpuSeries] : 0;
  if (!m_services.dialogs->ChangePlcType(family, index)) return;
  if (family == kKesto) m_records.comm[kKestoModelGroup] = index;
  else if (family == kOrunel) m_records.comm[kOrunelCpuSeries] = index;
  else return;
  SetModifiedFlag();
}

void CBrellixDoc::OnModuleInfo() { m_services.dialogs->ModuleInformation(); }

void CBrellixDoc::OnReturnToDefault() {
  Transfers& t = *m_services.transfers;
  const int family = Family(), station = m_records.comm[kSlaveID];
  int position = 0, rack = 0, slot = 0;
  if (family == kKesto) {
    position = m_services.dialogs->SelectKestoModule();
    if (position == 0) return;
  } else if (family == kOrunel || family == kIlkara) {
    if (!m_services.dialogs->SelectRackSlot(family, rack, slot)) return;
  } else {
    return;
  }
  const int link = OpenLink();
  if (link == -1) return;
  int result = 0;
  if (family == kKesto) {
    t.WriteControlRegisterByPlc(link, station, position + 99);
    result = t.RestoreDefaultsByPlc(link, station, position + 99);
  } else {
    result = t.RestoreDefaultsByManager(link, station, rack, slot);
  }
  CloseLink(link);
  Message(result < 0 ? 78 : 76);
}

void CBrellixDoc::SwitchComHistory(int value) {
  Transfers& t = *m_services.transfers;
  const int family = Family(), station = m_records.comm[kSlaveID];
  int position = 0, rack = 0, slot = 0;
  if (family == kKesto) {
    position = m_services.dialogs->SelectKestoModule();
    if (position == 0) return;
  } else if (family == kOrunel || family == kIlkara) {
    // Both rack families choose with the Orunel dialog here.
    if (!m_services.dialogs->SelectRackSlot(kOrunel, rack, slot)) return;
  } else {
    return;
  }
  const int link = OpenLink();
  if (link != -1) {
    bool ok = false;
    if (family == kKesto) {
      t.WriteControlRegisterByPlc(link, station, position + 99);
      ok = t.SendShortCommandByPlc(link, station, position + 99, value);
    } else {
      ok = t.SendShortCommandByManager(link, station, rack, slot, value);
    }
    CloseLink(link);
    if (!ok) {
      Message(value == 1 ? 62 : 64);
      return;
    }
    Message(value == 1 ? 61 : 63);
  }
  m_selectedList = -1;
  m_selectedItem = 0;
  const FrameHandle frame = m_services.shell->ActiveChildFrame();
  if (frame != 0) m_services.shell->SwitchView(frame, shell::kNodeHistoryCom1);
}

void CBrellixDoc::OnUploadComHistory() {
  Transfers& t = *m_services.transfers;
  const int family = Family(), station = m_records.comm[kSlaveID];
  int position = 0, rack = 0, slot = 0;
  if (family == kKesto) {
    position = m_services.dialogs->SelectKestoModule();
    if (position == 0) return;
  } else if (family == kOrunel || family == kIlkara) {
    if (!m_services.dialogs->SelectRackSlot(family, rack, slot)) return;
  } else {
    return;
  }
  const int link = OpenLink();
  if (link != -1) {
    bool ok = false;
    if (family == kKesto) {
      t.WriteControlRegisterByPlc(link, station, position + 99);
      ok = t.UploadHistoryByPlc(link, station, position + 99);
    } else {
      ok = t.UploadHistoryByManager(link, station, rack, slot);
    }
    CloseLink(link);
    if (!ok) {
      Message(32);
      return;
    }
    Message(18);
  }
  m_selectedList = -1;
  m_selectedItem = 0;
  const FrameHandle frame = m_services.shell->ActiveChildFrame();
  if (frame != 0) m_services.shell->SwitchView(frame, shell::kNodeHistoryCom1);
}

bool CBrellixDoc::OnUpdateDownload() {
  if (GetModuleCount() == 0) return false;
  m_services.shell->ShowLinkStatus(2);
  m_services.shell->ShowLinkStatus(3);
  return true;
}

}  // namespace blx
