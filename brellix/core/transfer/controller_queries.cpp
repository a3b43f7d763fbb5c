// The operations of the controller route that open their own link: the
// query of the extensions that carry a BLX module and the Modbus-advanced
// wizard's download of a new module port with its item set.
#include <algorithm>
#include <string>

#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/wizard_start.h"
#include "brellix/core/transfer_project.h"
#include "comm/slots/slot_words.h"

namespace blx {

namespace {
constexpr int kProbeFunction = 0x67;
constexpr int kReadRegisters = 3;
constexpr int kDownloadFailed = 31;
constexpr int kWizardDone = 17;
}  // namespace

// The document's link opening and closing (its messages when a link does not open).
int ControllerRoute::OpenLink() { return m_project.side.OpenLink(); }

void ControllerRoute::CloseLink(int handle) {
  if (handle >= 0) m_project.side.CloseLink(handle);  // nothing was opened
}

std::uint32_t ControllerRoute::QueryPresentModules() {
  const int handle = OpenLink();
  if (handle < 0) return 0;
  const int type = Param(kCommType);
  const int station = Param(kSlaveID);
  const std::uint8_t probe[4] = {0x00, 0x12, 0x00, 0x02};
  std::array<std::uint8_t, 256> reply{};
  int length = 0, function = 0;
  m_link.Request(type, handle, station, kProbeFunction, probe, 4);
  std::uint16_t a = 0, b = 0;
  // Both words or none: a shorter reply counts as no reply.
  if (ReceiveModbus(handle, &length, &function, reply.data()) >= 4) {
    a = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    b = static_cast<std::uint16_t>(reply[2] << 8 | reply[3]);
  }
  m_project.device.KestoModelCode() = b;

  reply.fill(0);
  const bool newer = a == 1 && (b == 0x22 || b == 0x23);
  const std::uint8_t newerList[4] = {0xC6, 0x08, 0x00, 0x08};
  const std::uint8_t olderList[4] = {0x15, 0x6A, 0x00, 0x08};
  m_link.Request(type, handle, station, kReadRegisters, newer ? newerList : olderList, 4);
  ReceiveModbus(handle, &length, &function, reply.data());
  std::uint32_t present = 0;
  for (int i = 0; i < 8; ++i) {
    const auto word = static_cast<std::uint16_t>(reply[2 * i] << 8 | reply[2 * i + 1]);
    if (word != comm::slots::kSlotWordBlx91 && word != comm::slots::kSlotWordBlx90) continue;
    m_project.device.KestoModuleTypes()[static_cast<std::size_t>(i)] = word;
    present |= 1u << i;
  }
  CloseLink(handle);
  return present;
}

WindowChange ControllerRoute::DownloadModAdvWizard() {
  WizardStart start(m_project);
  if (!m_project.edits.AddModule()) return {};
  const int module = m_project.records.Modules().Count() - 1;
  if (!m_project.edits.AddModbusAdvance()) return {};
  const int set = m_project.records.ModbusAdvances().Count() - 1;

  BLXCOM* m = m_project.records.Modules().Get(module);
  ModAdv* items = m_project.records.ModbusAdvances().Get(set);
  FastModAdvData data;
  data.module = module;
  data.itemSet = set;
  data.portIndex = 0;
  data.positionIndex = 0;
  data.slaveIdIndex = m->params.Word(kCom1Station) - 1;
  data.baudIndex = m->params.Word(kCom1Baud);
  data.formatIndex = m->params.Word(kCom1Format);
  data.physicalIndex = m->params.Word(6);
  data.transferModeIndex = m->params.Word(50);
  ModuleDialogs* dialogs = &m_project.dialogs;
  // The wizard's pages edit the new set in place.
  const int result = dialogs ? dialogs->FastModAdvWizard(m_project.records.Family(), data) : kWizardCancel;
  if (result != kWizardDownload && result != kWizardSave) {
    start.Cancelled(module, set);
    return {};
  }

  const int port = data.portIndex == 1 ? 2 : 1;
  const int base = port == 1 ? 0 : 10;
  m->params.SetWord(base + 0, static_cast<std::uint16_t>(data.slaveIdIndex + 1));
  m->params.SetWord(base + 2, static_cast<std::uint16_t>(data.baudIndex));
  m->params.SetWord(base + 3, static_cast<std::uint16_t>(data.formatIndex));
  m->params.SetWord(base + 6, static_cast<std::uint16_t>(data.physicalIndex));
  m->params.SetWord(port == 1 ? 50 : 70, static_cast<std::uint16_t>(data.transferModeIndex));
  items->Port = port;
  const int extension = data.positionIndex + 1;
  m->Slot = extension;
  items->Slot = extension;
  const int position = extension + 99;
  m_project.side.SetModifiedFlag();

  int done = 0;
  if (result == kWizardDownload) {
    // The wizard's records go into the project only with a download that
    // went through; otherwise the project is as it was before the wizard.
    const int handle = OpenLink();
    if (handle < 0) {
      start.Cancelled(module, set);
      return {};
    }
    if (DownloadModuleParamsByPlc(handle, 0, position, module) < 0 ||
        DownloadModAdvByPlc(handle, 0, position, port, set) < 0) {
      CloseLink(handle);
      start.Cancelled(module, set);
      m_project.notifier.Message(kDownloadFailed);
      return {};
    }
    CloseLink(handle);
    done = kWizardDone;
  }

  // The new records take the extension over from an older module and item set.
  const int olderModule = m_project.records.Modules().FindBySlot(extension);
  if (olderModule >= 0 && m_project.records.Modules().Get(olderModule) != m)
    m_project.records.Modules().Delete(olderModule);
  const int olderSet = m_project.records.ModbusAdvances().FindBySlot(extension, port);
  if (olderSet >= 0 && m_project.records.ModbusAdvances().Get(olderSet) != items)
    m_project.records.ModbusAdvances().Delete(olderSet);
  // The tree made anew without the removed records, no selection, the
  // project's view, and only then the box that says the download is done.
  return {.rebuildTree = true, .clearSelection = true, .showView = 0, .message = done};
}

}  // namespace blx
