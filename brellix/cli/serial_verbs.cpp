/*
 * Runs one serial setup command on the COM port of the link settings: Serial() takes the verb from
 * the callback, opens the port, has SerialSetup scan or change the speed, and closes the port
 * before returning the outcome.
 */
#include "brellix/cli/serial_verbs.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer/serial_setup.h"
#include "comm/ravlink.h"

namespace blx {

struct SerialVerbs::State {
  explicit State(CBrellixDoc& doc) : serialLink(doc.Parts().link), serial(doc.TransferSide(), serialLink) {}
  RavlinkSerialSetupLink serialLink;
  // Must stay below serialLink, which its constructor receives and which therefore has to be built
  // first.
  SerialSetup serial;
};

SerialVerbs::SerialVerbs(CBrellixDoc& doc, NextArg next)
    : m_doc(doc), m_next(std::move(next)), m_state(std::make_unique<State>(doc)) {}

SerialVerbs::~SerialVerbs() = default;

bool SerialVerbs::Serial() {
  const std::string verb = m_next("serial verb");
  const CommParam& c = m_doc.Parts().records.comm;
  CRavlink& link = m_doc.Parts().link;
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
    // Taken in its own statement so that the baud rate is read before the format code, whatever
    // order the call evaluates its arguments in.
    const int baud = std::atoi(m_next("baud rate").c_str());
    ok = m_state->serial.SendCommSpeedSetup(port, baud, std::atoi(m_next("format code").c_str()));
    std::cout << "result " << (ok ? 1 : 0) << "\n";
  } else {
    link.CloseSerial(port);
    throw std::runtime_error("unknown serial verb " + verb);
  }
  link.CloseSerial(port);
  return ok;
}

}  // namespace blx
