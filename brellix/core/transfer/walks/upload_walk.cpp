/*
 * Reads one module from the controller into the project's records and reports how that ended. For
 * Kesto the caller runs StartKesto first and passes its position and link to UploadKestoModule,
 * unless the link is -1; the rack uploads do both steps in one call. The first failed transfer
 * ends the walk, and records changed up to then are not put back here, so the caller has to
 * discard them. The port protocols decide which transfers run.
 */
#include "brellix/core/transfer/walks/upload_walk.h"

#include <arpa/inet.h>

#include "brellix/core/transfer/walks/walk_ports.h"
#include "comm/slots/slot_words.h"

namespace blx {

using walk::AnyPort;

// For failures that leave the link open. It only stores the message, which the caller fetches
// through FailureMessage and shows later.
UploadEnd UploadWalk::Fail(int link, int message) {
  m_project.side.CloseLink(link);
  m_failure = message;
  return UploadEnd::kStopped;
}

UploadEnd UploadWalk::Finish(int link) {
  m_project.side.CloseLink(link);
  return UploadEnd::kFinished;
}

UploadWalk::KestoStart UploadWalk::StartKesto() {
  const int position = m_project.dialogs.SelectKestoModule();
  // Cancel is not counted as unreached: the user chose nothing, so no work was left undone.
  if (position == 0) return {};
  m_project.clock.Sleep(1);
  if (position < 1 || position > 8) {
    m_project.notifier.Message(29);
    m_unreached = true;
    return {};
  }
  const int link = m_project.side.OpenLink();
  m_unreached = link == -1;
  // The position is returned even when the link is -1, so callers must test the link and not the
  // position.
  return {position, link};
}

UploadEnd UploadWalk::UploadKestoModule(int position, int link) {
  PlcRoutines& t = m_routes.Plc();
  ProjectRecords& records = m_project.records;
  const int station = records.comm[kSlaveID];
  const int cr = position + 99;
  t.WriteControlRegisterByPlc(link, station, cr);
  // On the controller route a negative result means failure.
  if (t.UploadModuleParamsByPlc(link, station, cr) < 0) return Fail(link, 32);
  // Looked up after the parameter transfer on purpose: the records may start empty, and an earlier
  // lookup would then find no module.
  const int module = records.Modules().FindBySlot(position);
  if (module < 0) return Finish(link);
  BLXCOM& m = *records.Modules().Get(module);
  const std::uint16_t firmware = t.ReadFirmwareVersionByPlc(link, station, cr);
  // A failed read closed the link and said so: the module keeps what was read.
  if (firmware == walk::kFirmwareReadFailed) return UploadEnd::kStopped;
  m.FwVersion = ntohs(firmware);
  // Positions count from 1 and the type words from 0, so extension 3 reads element 2. A word that
  // is neither of the two types below leaves Model as it was.
  const std::uint16_t type = m_project.device.KestoModuleTypes()[static_cast<std::size_t>(position - 1)];
  if (type == comm::slots::kSlotWordBlx91) m.Model = 0;
  if (type == comm::slots::kSlotWordBlx90) m.Model = 1;
  // Must follow the parameter transfer, so that the ports are read by the protocols just uploaded
  // and not by older ones.
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    if ((port == 1 ? p1 : p2) == 0 && t.UploadModAdvByPlc(link, station, cr, port) < 0) return Fail(link, 32);
  }
  if (AnyPort(p1, p2, 1)) {
    if (t.UploadGroupListsByPlc(link, station, cr) < 0) return Fail(link, 65);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) == 1 && t.UploadSequencesByPlc(link, station, cr, port) < 0) return Fail(link, 32);
    }
  }
  if (AnyPort(p1, p2, 2) && t.UploadBacnetByPlc(link, station, cr) < 0) return Fail(link, 32);
  return Finish(link);
}

int UploadWalk::OpenChosenPosition(int family, int& rack, int& slot) {
  // Cancel and a link that does not open both give -1. Only the second sets m_unreached, which is
  // how the caller tells them apart.
  if (!m_project.dialogs.SelectRackSlot(family, rack, slot)) return -1;
  m_project.clock.Sleep(1);
  const int link = m_project.side.OpenLink();
  m_unreached = link == -1;
  return link;
}

UploadEnd UploadWalk::UploadOrunel() {
  ManagerRoutines& t = m_routes.Manager();
  ProjectRecords& records = m_project.records;
  const int station = records.comm[kSlaveID];
  int rack = 0, slot = 0;
  const int link = OpenChosenPosition(kOrunel, rack, slot);
  if (link == -1) return UploadEnd::kEnded;
  // The opposite kind's record of an uploaded port no longer belongs to it.
  const auto unbind = [](auto* record) {
    // Does nothing when the port has no record of the other kind. Zeros in rack, slot and port
    // take the record off the position without deleting it.
    if (record) record->Rack = record->Slot = record->Port = 0;
  };
  // Here 0 means failure, unlike the negative results of the controller route.
  if (!t.UploadModuleParamsByManager(link, station, rack, slot)) return Fail(link, 32);
  const int module = records.Modules().FindByPosition(rack, slot, 0);
  if (module < 0) return Finish(link);
  BLXCOM& m = *records.Modules().Get(module);
  m.FwVersion = ntohs(t.ReadFirmwareVersionByManager(link, station, rack, slot));
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    if ((port == 1 ? p1 : p2) != 0) continue;
    if (!t.UploadModAdvByManager(link, station, rack, slot, port)) return Fail(link, 32);
    // Done only once the port's own transfer has worked. A sequence record at rack 1, slot 2, port
    // 1 becomes 0, 0, 0 when that port turns out to run MODBUS.
    unbind(records.Sequences().Get(records.Sequences().FindByPosition(rack, slot, port, 0)));
  }
  if (AnyPort(p1, p2, 1)) {
    if (!t.UploadGroupListsByManager(link, station, rack, slot)) return Fail(link, 32);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 1) continue;
      if (!t.UploadSequencesByManager(link, station, rack, slot, port)) return Fail(link, 32);
      unbind(records.ModbusAdvances().Get(records.ModbusAdvances().FindByPosition(rack, slot, port, 0)));
    }
  }
  if (AnyPort(p1, p2, 2) && !t.UploadBacnetByManager(link, station, rack, slot)) return Fail(link, 32);
  return Finish(link);
}

UploadEnd UploadWalk::UploadIlkara() {
  ManagerRoutines& t = m_routes.Manager();
  ProjectRecords& records = m_project.records;
  const int station = records.comm[kSlaveID];
  int rack = 0, slot = 0;
  const int link = OpenChosenPosition(kIlkara, rack, slot);
  if (link == -1) return UploadEnd::kEnded;
  const int module = records.Modules().FindByPosition(rack, slot, 0);
  // No parameters are uploaded for this family, so the record has to exist beforehand. Without it
  // nothing is read, hence kEnded and not kFinished.
  if (module < 0) {
    m_project.side.CloseLink(link);
    return UploadEnd::kEnded;
  }
  BLXCOM& m = *records.Modules().Get(module);
  m.FwVersion = ntohl(t.ReadFirmwareVersionLongByManager(link, station, rack, slot));
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  if (AnyPort(p1, p2, 1) && !t.UploadGroupListsByManager(link, station, rack, slot)) return Fail(link, 32);
  return Finish(link);
}

}  // namespace blx
