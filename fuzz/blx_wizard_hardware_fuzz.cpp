// The MODBUS Advance wizard over any hardware file of the controller
// project: a series-1 project with racks 1 and 2 full of BLX modules; the
// wizard visits every rack, slot and port. Whatever the "ParamN" values
// say, Download leaves each index on an entry of its list or at -1, the
// rack and slot it names are offered ones, and the project is unchanged.
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/fast_modadv_dlg.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"

namespace {

using blx::editors::CFastModAdvDlg;

bool OnList(const CFastModAdvDlg& dlg, int id, int index) {
  return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < dlg.Choices(id).size());
}

void CheckDownload(CFastModAdvDlg& dlg) {
  FUZZ_CHECK(dlg.OnOK());
  const blx::FastModAdvData& d = dlg.m_data;
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kSlaveId, d.slaveIdIndex));
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kBaudRate, d.baudIndex));
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kFormat, d.formatIndex));
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kPhysical, d.physicalIndex));
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kTransferMode, d.transferModeIndex));
  FUZZ_CHECK(OnList(dlg, CFastModAdvDlg::kPort, d.portIndex));
  FUZZ_CHECK(d.rackNumber == 1 || d.rackNumber == 2);
  FUZZ_CHECK(d.slotNumber >= 0 && d.slotNumber < 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("Project.hw", data, size);
  blx::RecordingTree tree;
  blx::RecordingNotifier notifier;
  blx::DocServices services;
  services.tree = &tree;
  services.notifier = &notifier;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  doc.Parts().records.comm[blx::kPLCSeries] = blx::kOrunel;
  doc.Parts().hw.rackTypes.fill(-1);
  doc.Parts().hw.rackTypes[0] = 1;
  doc.Parts().hw.rackTypes[1] = 5;
  for (int rack = 0; rack < 2; ++rack)
    for (int slot = 0; slot < 8; ++slot) doc.Hardware(rack, slot).used = 1;
  doc.Parts().hw.parameterIni.SetPathName(path);
  doc.Parts().edits.AddModule();
  doc.Parts().edits.AddModbusAdvance();
  const std::vector<std::uint8_t> before = doc.SaveToBytes();

  CFastModAdvDlg dlg(blx::PartsFor<CFastModAdvDlg>(doc.Parts()));
  dlg.m_data.module = 0;
  dlg.m_data.itemSet = 0;
  dlg.m_data.portIndex = 0;
  dlg.m_data.positionIndex = 0;
  FUZZ_CHECK(dlg.OnInitDialog());
  for (int rack = 0; rack < 2; ++rack) {
    dlg.Select(CFastModAdvDlg::kPosition, rack);
    dlg.OnSelchangeRack();
    for (std::size_t slot = 0; slot < dlg.Choices(CFastModAdvDlg::kSlot).size(); ++slot) {
      dlg.Select(CFastModAdvDlg::kSlot, static_cast<int>(slot));
      dlg.OnSelchangeSlot();
      for (int port = 0; port < 2; ++port) {
        dlg.Select(CFastModAdvDlg::kPort, port);
        dlg.OnSelchangePort();
        CheckDownload(dlg);
      }
    }
  }
  FUZZ_CHECK(doc.SaveToBytes() == before);
  return 0;
}
