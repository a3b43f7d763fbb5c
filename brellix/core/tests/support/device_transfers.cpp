/*
 * Plays the part of the modules at the far end of a link. Each transfer first runs the recording
 * base, which logs the call and supplies a scripted result, and then acts on the fake modules or
 * on the project. Downloads copy project data into a module, while uploads append records to the
 * project or, for the rack routines, accept one already at that place. The project pointer must be
 * set before a transfer that reads or adds records. The fake ports below log opens and closes and
 * keep a count of open links.
 */
#include "support/device_transfers.h"

#include <arpa/inet.h>

#include "platform/text_util.h"

namespace blxtest {

using namespace blx;

// Positions on the wire start at 100 for extension 1, so 100 - 99 = 1 and 107 gives 8. Null means
// that no module is fitted there.
FakeModule* DeviceTransfers::At(int position) {
  const auto it = extension.find(position - 99);
  return it == extension.end() ? nullptr : &it->second;
}

FakeModule* DeviceTransfers::At(int rack, int slot) {
  const auto it = racked.find({rack, slot});
  return it == racked.end() ? nullptr : &it->second;
}

// Kesto gets a new record on each upload, even when the slot already has one; the rack families
// overwrite the record found at (rack, slot) and add one only when there is none.
void DeviceTransfers::AddModuleAt(int rack, int slot, const FakeModule& m) {
  int i = project->records.Family() == kKesto ? project->records.Modules().FindBySlot(slot)
                                              : project->records.Modules().FindByPosition(rack, slot, 0);
  if (i < 0 || project->records.Family() == kKesto) {
    project->edits.AddModule();
    i = project->records.Modules().Count() - 1;
  }
  BLXCOM& record = *project->records.Modules().Get(i);
  record.Rack = rack;
  record.Slot = slot;
  record.params = m.params;
  project->records.Modules().Rename(i, m.name);
}

// The call is logged even when no module is at p, and the answer is then -1 whatever the scripted
// result. A scripted failure leaves the module's parameters as they were.
int DeviceTransfers::DownloadModuleParamsByPlc(int l, int s, int p, int module) {
  const int r = RecordingTransfers::DownloadModuleParamsByPlc(l, s, p, module);
  if (r >= 0 && At(p)) At(p)->params = project->records.Modules().Get(module)->params;
  return At(p) ? r : -1;
}

int DeviceTransfers::DownloadModuleParamsByManager(int l, int s, int rack, int slot, int module) {
  const int r = RecordingTransfers::DownloadModuleParamsByManager(l, s, rack, slot, module);
  if (r >= 0 && At(rack, slot)) At(rack, slot)->params = project->records.Modules().Get(module)->params;
  return At(rack, slot) ? r : -1;
}

int DeviceTransfers::DownloadGroupListsByPlc(int l, int s, int p, int gl) {
  const int r = RecordingTransfers::DownloadGroupListsByPlc(l, s, p, gl);
  // The image is built now and kept by the module, so later edits to the project do not change
  // what was downloaded.
  if (r >= 0 && At(p)) At(p)->groupListImage = project->images.BuildGroupListImage(gl);
  return At(p) ? r : -1;
}

int DeviceTransfers::UploadModuleParamsByPlc(int l, int s, int p) {
  const int r = RecordingTransfers::UploadModuleParamsByPlc(l, s, p);
  if (r < 0 || !At(p)) return -1;
  AddModuleAt(0, p - 99, *At(p));
  return r;
}

bool DeviceTransfers::UploadModuleParamsByManager(int l, int s, int rack, int slot) {
  if (!RecordingTransfers::UploadModuleParamsByManager(l, s, rack, slot) || !At(rack, slot)) return false;
  AddModuleAt(rack, slot, *At(rack, slot));
  return true;
}

// No fake module is needed for this upload: the new set carries only its slot and port, for
// example slot 2 for position 101.
int DeviceTransfers::UploadModAdvByPlc(int l, int s, int p, int port) {
  const int r = RecordingTransfers::UploadModAdvByPlc(l, s, p, port);
  if (r < 0 || !project->edits.AddModbusAdvance()) return -1;
  ModAdv& set = *project->records.ModbusAdvances().Get(project->records.ModbusAdvances().Count() - 1);
  set.Slot = p - 99;
  set.Port = port;
  return r;
}

bool DeviceTransfers::UploadModAdvByManager(int l, int s, int rack, int slot, int port) {
  if (!RecordingTransfers::UploadModAdvByManager(l, s, rack, slot, port)) return false;
  // A set already at this rack, slot and port counts as uploaded, so repeating the upload adds no
  // duplicate.
  if (project->records.ModbusAdvances().FindByPosition(rack, slot, port, 0) >= 0) return true;
  if (!project->edits.AddModbusAdvance()) return false;
  ModAdv& set = *project->records.ModbusAdvances().Get(project->records.ModbusAdvances().Count() - 1);
  set.Rack = rack;
  set.Slot = slot;
  set.Port = port;
  return true;
}

int DeviceTransfers::UploadGroupListsByPlc(int l, int s, int p) {
  const int r = RecordingTransfers::UploadGroupListsByPlc(l, s, p);
  if (r < 0 || !project->edits.AddGroupList()) return -1;
  project->records.GroupLists().Get(project->records.GroupLists().Count() - 1)->Slot = p - 99;
  return r;
}

bool DeviceTransfers::UploadGroupListsByManager(int l, int s, int rack, int slot) {
  if (!RecordingTransfers::UploadGroupListsByManager(l, s, rack, slot)) return false;
  if (project->records.GroupLists().FindByPosition(rack, slot, 0) >= 0) return true;
  if (!project->edits.AddGroupList()) return false;
  GroupList& gl = *project->records.GroupLists().Get(project->records.GroupLists().Count() - 1);
  gl.Rack = rack;
  gl.Slot = slot;
  return true;
}

int DeviceTransfers::UploadSequencesByPlc(int l, int s, int p, int port) {
  const int r = RecordingTransfers::UploadSequencesByPlc(l, s, p, port);
  if (r < 0 || !project->edits.AddSequence()) return -1;
  Device& seq = *project->records.Sequences().Get(project->records.Sequences().Count() - 1);
  seq.Slot = p - 99;
  seq.Port = port;
  return r;
}

bool DeviceTransfers::UploadSequencesByManager(int l, int s, int rack, int slot, int port) {
  if (!RecordingTransfers::UploadSequencesByManager(l, s, rack, slot, port)) return false;
  if (project->records.Sequences().FindByPosition(rack, slot, port, 0) >= 0) return true;
  if (!project->edits.AddSequence()) return false;
  Device& seq = *project->records.Sequences().Get(project->records.Sequences().Count() - 1);
  seq.Rack = rack;
  seq.Slot = slot;
  seq.Port = port;
  return true;
}

std::uint16_t DeviceTransfers::ReadFirmwareVersionByPlc(int l, int s, int p) {
  RecordingTransfers::ReadFirmwareVersionByPlc(l, s, p);
  // Any scripted result under this name means failure, whatever its value. The link is closed
  // here, so a caller that closes it again would take the open count one too low.
  if (results.count("ReadFirmwareVersionByPlc") || !At(p)) {
    if (ports) ports->CloseSerial(l);
    return 0xFFFF;
  }
  // Network byte order: on a little-endian host 0x0102 is returned as 0x0201, and the caller has
  // to swap it back.
  return htons(At(p)->firmware);
}

std::uint16_t DeviceTransfers::ReadFirmwareVersionByManager(int l, int s, int rack, int slot) {
  RecordingTransfers::ReadFirmwareVersionByManager(l, s, rack, slot);
  // Unlike the read by position, a missing module gives 0 and leaves the link open.
  return At(rack, slot) ? htons(At(rack, slot)->firmware) : 0;
}

std::uint32_t DeviceTransfers::ReadFirmwareVersionLongByManager(int l, int s, int rack, int slot) {
  RecordingTransfers::ReadFirmwareVersionLongByManager(l, s, rack, slot);
  return At(rack, slot) ? htonl(At(rack, slot)->firmwareLong) : 0;
}

int FakePorts::OpenSerial(int port, int baud, int formatCode, int modbusMode) {
  // Logged before the failure check, so a refused open appears in the log but not in the open
  // count.
  log.push_back(platform::FormatC("open-serial %d %d %d %d", port, baud, formatCode, modbusMode));
  if (failSerial) return -1;
  ++open;
  return port;
}

int FakePorts::OpenTcp(std::uint32_t addr, int port) {
  log.push_back(platform::FormatC("open-tcp %08x %d", addr, port));
  if (failTcp) return -1;
  ++open;
  // Connection numbers are not reused after a close, which keeps log lines of different
  // connections apart.
  return nextConn++;
}

void FakePorts::CloseSerial(int port) {
  log.push_back("close-serial " + std::to_string(port));
  --open;
}

void FakePorts::CloseSocket(int conn) {
  log.push_back("close-socket " + std::to_string(conn));
  --open;
}

}  // namespace blxtest
