// The document's other menu commands: link settings, the Modbus-advanced
// wizard, import of a project file, project information, controller type,
// return to default, module information and the port history commands.
#include "brellix/core/brellix_doc.h"

#include <optional>

#include "brellix/core/shell/workspace.h"
#include "brellix/core/transfer_routes.h"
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

// The module a port command addresses: a controller-route position (the
// extension 1-8 plus 99) or a rack and slot.
struct CommandModule {
  bool plc = false;
  int position = 0, rack = 0, slot = 0;
};

// nullopt when the user cancels or the family has no modules to address.
// rackDialogFamily: the family whose rack dialog the rack families use.
std::optional<CommandModule> ChooseCommandModule(ModuleDialogs& dialogs, int family, int rackDialogFamily) {
  CommandModule module;
  if (family == kKesto) {
    const int extension = dialogs.SelectKestoModule();
    if (extension == 0) return std::nullopt;
    module.plc = true;
    module.position = extension + 99;
  } else if (family == kOrunel || family == kIlkara) {
    if (!dialogs.SelectRackSlot(rackDialogFamily, module.rack, module.slot)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return module;
}

// One routine on the chosen module over an open link, on the module's
// route; the controller route writes the control register first.
template <typename OnPlc, typename OnManager>
auto RunOnModule(const TransferRoutes& routes, int link, int station, const CommandModule& module, OnPlc onPlc,
                 OnManager onManager) {
  if (module.plc) {
    PlcRoutines& plc = routes.Plc();
    plc.WriteControlRegisterByPlc(link, station, module.position);
    return onPlc(plc, link, station, module.position);
  }
  return onManager(routes.Manager(), link, station, module.rack, module.slot);
}

}  // namespace

void CBrellixDoc::OnCommSettings() {
  CommSettingWords words;
  for (int i = 0; i < 11; ++i) *SettingFields(words, i) = m_records.comm[kSettingWords[i]];
  if (!m_services.dialogs->CommSetting(words)) return;
  for (int i = 0; i < 11; ++i) m_records.comm[kSettingWords[i]] = *SettingFields(words, i);
  m_services.shell->ShowLinkStatus(2);
  m_services.shell->ShowLinkStatus(3);
  m_linkSettings->SaveCommSettings();
  // The exchange file carries the link block too.
  NoteExchangeChange();
}

void CBrellixDoc::OnModbusAdvanceWizard() {
  if (Family() == kKesto) ShowWindowChange(m_services.routes->Plc().DownloadModAdvWizard());
  else if (Family() == kOrunel) ShowWindowChange(m_services.routes->Manager().DownloadModAdvWizardByManager());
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
  const auto module = ChooseCommandModule(*m_services.dialogs, Family(), Family());
  if (!module) return;
  const int link = OpenLink();
  if (link == -1) return;
  const int result = RunOnModule(
      *m_services.routes, link, m_records.comm[kSlaveID], *module,
      [](PlcRoutines& t, int l, int s, int p) { return t.RestoreDefaultsByPlc(l, s, p); },
      [](ManagerRoutines& t, int l, int s, int r, int sl) { return t.RestoreDefaultsByManager(l, s, r, sl); });
  CloseLink(link);
  m_services.notifier->Message(result < 0 ? 78 : 76);
}

void CBrellixDoc::SwitchComHistory(bool on) {
  const int value = on ? 1 : 0;
  // Both rack families choose with the Orunel dialog here.
  const auto module = ChooseCommandModule(*m_services.dialogs, Family(), kOrunel);
  if (!module) return;
  const int link = OpenLink();
  if (link != -1) {
    const bool ok = RunOnModule(
        *m_services.routes, link, m_records.comm[kSlaveID], *module,
        [value](PlcRoutines& t, int l, int s, int p) { return t.SendShortCommandByPlc(l, s, p, value); },
        [value](ManagerRoutines& t, int l, int s, int r, int sl) {
          return t.SendShortCommandByManager(l, s, r, sl, value);
        });
    CloseLink(link);
    if (!ok) {
      m_services.notifier->Message(value == 1 ? 62 : 64);
      return;
    }
    m_services.notifier->Message(value == 1 ? 61 : 63);
  }
  ShowComHistory();
}

void CBrellixDoc::OnUploadComHistory() {
  const auto module = ChooseCommandModule(*m_services.dialogs, Family(), Family());
  if (!module) return;
  const int link = OpenLink();
  if (link != -1) {
    const bool ok = RunOnModule(
        *m_services.routes, link, m_records.comm[kSlaveID], *module,
        [](PlcRoutines& t, int l, int s, int p) { return t.UploadHistoryByPlc(l, s, p); },
        [](ManagerRoutines& t, int l, int s, int r, int sl) { return t.UploadHistoryByManager(l, s, r, sl); });
    CloseLink(link);
    if (!ok) {
      m_services.notifier->Message(32);
      return;
    }
    m_services.notifier->Message(18);
  }
  ShowComHistory();
}

void CBrellixDoc::ShowComHistory() {
  m_selection.list = -1;
  m_selection.item = 0;
  ShowOwnView(shell::kNodeHistoryCom1);
}

bool CBrellixDoc::OnUpdateDownload() {
  if (m_records.Modules().Count() == 0) return false;
  m_services.shell->ShowLinkStatus(2);
  m_services.shell->ShowLinkStatus(3);
  return true;
}

}  // namespace blx
