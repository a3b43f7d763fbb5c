/*
 * Runs one controller or serial command per call, taking its words one at a time from the callback
 * given to the constructor and printing the outcome. Plc() keeps its link handle in State, so one
 * "open" serves the calls after it until a close, a failed firmware or status read, or the
 * destructor. Serial() instead opens and closes the COM port within a single call. A routine that
 * fails makes the call return false, while an unknown verb or section throws std::runtime_error.
 */
#include "brellix/cli/controller_verbs.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer/controller_transfers.h"
#include "brellix/core/transfer/serial_setup.h"
#include "comm/ravlink.h"

namespace blx {

struct ControllerVerbs::State {
  explicit State(CBrellixDoc& doc) : transfers(doc), serialLink(doc.Link()), serial(doc, serialLink) {}
  ControllerTransfers transfers;
  // Members are built in the order declared and serial's constructor is given serialLink, so this
  // one must stay above it.
  RavlinkSerialSetupLink serialLink;
  SerialSetup serial;
  // -1 means no link is held. The destructor closes a handle of 0 or more, so a path that gives up
  // the link has to set this back to -1.
  int handle = -1;
};

ControllerVerbs::ControllerVerbs(CBrellixDoc& doc, NextArg next)
    : m_doc(doc), m_next(std::move(next)), m_state(new State(doc)) {}

ControllerVerbs::~ControllerVerbs() {
  // The route is reached through m_state, so the link has to be closed before the delete.
  if (m_state->handle >= 0) m_state->transfers.Route().CloseLink(m_state->handle);
  delete m_state;
}

int ControllerVerbs::Int(const char* what) { return std::atoi(m_next(what).c_str()); }

namespace {
// Only a positive number counts as success: 0 and negative results are printed too, but return
// false. Routines that return bool are mapped to 1 or 0 to fit.
bool Result(int r) {
  std::cout << "result " << r << "\n";
  return r > 0;
}
}  // namespace

bool ControllerVerbs::Plc() {
  ControllerRoute& route = m_state->transfers.Route();
  int& handle = m_state->handle;
  const std::string verb = m_next("plc verb");
  if (verb == "open") {
    handle = route.OpenLink();
    return handle >= 0;
  }
  if (verb == "close") {
    route.CloseLink(handle);
    handle = -1;
    return true;
  }
  if (verb == "query") {
    const int present = route.QueryPresentModules();
    std::printf("present 0x%02X model 0x%X\n", present, static_cast<unsigned>(m_doc.KestoModelCode()));
    std::fflush(stdout);
    return true;
  }
  const int station = m_doc.CommParams()[kSlaveID];
  if (verb == "download" || verb == "upload") {
    const std::string what = m_next("section");
    const int position = Int("position");
    const bool down = verb == "download";
    // Only the chosen branch of the conditional runs, so the module number is taken from the
    // command line for a download and an upload leaves the next word unread.
    if (what == "params") return Result(down ? route.DownloadModuleParamsByPlc(handle, station, position, Int("module"))
                                             : route.UploadModuleParamsByPlc(handle, station, position));
    if (what == "modadv") {
      // Read before the call because C++ does not fix the order in which arguments are evaluated;
      // two reads inside one call could swap the words.
      const int port = Int("port");
      return Result(down ? route.DownloadModAdvByPlc(handle, station, position, port, Int("item set"))
                         : route.UploadModAdvByPlc(handle, station, position, port));
    }
    if (what == "grouplist") return Result(down ? route.DownloadGroupListsByPlc(handle, station, position, Int("group list"))
                                                : route.UploadGroupListsByPlc(handle, station, position));
    if (what == "sequence") {
      const int port = Int("port");
      return Result(down ? route.DownloadSequencesByPlc(handle, station, position, port, Int("sequence"))
                         : route.UploadSequencesByPlc(handle, station, position, port));
    }
    if (what == "bacnet") return Result(down ? route.DownloadBacnetByPlc(handle, station, position, Int("map"))
                                             : route.UploadBacnetByPlc(handle, station, position));
    // History can only be uploaded: "download history" falls through to the throw below.
    if (what == "history" && !down) return Result(route.UploadHistoryByPlc(handle, station, position) ? 1 : 0);
    throw std::runtime_error("unknown section " + what);
  }
  const int position = Int("position");
  if (verb == "control") return Result(route.WriteControlRegisterByPlc(handle, station, position) ? 1 : 0);
  if (verb == "restore") return Result(route.RestoreDefaultsByPlc(handle, station, position));
  if (verb == "switch") return Result(route.SendShortCommandByPlc(handle, station, position, static_cast<std::uint16_t>(Int("value"))) ? 1 : 0);
  if (verb == "firmware") {
    const std::uint16_t version = route.ReadFirmwareVersionByPlc(handle, station, position);
    if (version == 0xFFFF) handle = -1;  // the failed read closed the link
    std::printf("firmware 0x%04X\n", version);
    std::fflush(stdout);
    return version != 0xFFFF;
  }
  if (verb == "status") {
    const bool ok = route.ReadModuleStatusByPlc(handle, station, position);
    // As with the firmware read, the handle is dropped so that the destructor does not close it a
    // second time.
    if (!ok) handle = -1;
    std::cout << "status";
    for (std::uint8_t b : route.ModuleStatusArea()) {
      // Room for a space, two hex digits and the terminating zero: 5 becomes " 05".
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", b);
      std::cout << hex;
    }
    std::cout << "\n";
    return ok;
  }
  throw std::runtime_error("unknown plc verb " + verb);
}

bool ControllerVerbs::Serial() {
  const std::string verb = m_next("serial verb");
  const CommParam& c = m_doc.CommParams();
  CRavlink& link = m_doc.Link();
  // The stored mode counts from 0 and the link is given one more, so a setting of 0 is passed as
  // 1.
  link.SetModbusMode(c[kTransMode] + 1);
  const int port = link.OpenSerialEx(c[kComPortNum], c[kBaudRate], c[kFormat]);
  if (port < 0) {
    std::cerr << "message 1 COM" << c[kComPortNum] << "\n";
    return false;
  }
  bool ok = false;
  if (verb == "scan") {
    int baud = 0, format = 0;
    ok = m_state->serial.ScanSerialPorts(port, baud, format);
    if (ok) std::cout << "found " << baud << " " << format << "\n";
    else std::cout << "not found\n";
  } else if (verb == "speed") {
    const int baud = Int("baud rate");
    ok = m_state->serial.SendCommSpeedSetup(port, baud, Int("format code"));
    std::cout << "result " << (ok ? 1 : 0) << "\n";
  } else {
    // The verb is checked only after the port has been opened, so this path must close it before
    // throwing.
    link.CloseSerial(port);
    throw std::runtime_error("unknown serial verb " + verb);
  }
  link.CloseSerial(port);
  return ok;
}

}  // namespace blx
