// blxcli's verbs for the controller route and the serial setup, run on the
// document's own link:
//
//   plc open | plc close                  (the link of the link settings)
//   plc control POS | plc firmware POS | plc status POS | plc restore POS
//   plc switch POS VALUE                  (history recording of both ports)
//   plc download params POS MODULE | modadv POS PORT SET | grouplist POS GL
//              | sequence POS PORT SEQ | bacnet POS MAP
//   plc upload params POS | modadv POS PORT | grouplist POS | sequence POS PORT
//              | bacnet POS | history POS
//   plc query                             (opens and closes its own link)
//   serial scan | serial speed BAUD FORMAT   (on the settings' COM port)
//
// POS is the module position (extension + 99); the station is the link
// settings' SlaveID. Each verb prints its result ("result N", "firmware
// 0x0105", "present 0x04 model 0x22", "found 19200 10").
#pragma once

#include <functional>
#include <string>

namespace blx {

class CBrellixDoc;

class ControllerVerbs {
 public:
  using NextArg = std::function<std::string(const char* what)>;
  ControllerVerbs(CBrellixDoc& doc, NextArg next);
  ~ControllerVerbs();

  // False when the routine failed.
  bool Plc();
  bool Serial();

 private:
  int Int(const char* what);
  struct State;
  CBrellixDoc& m_doc;
  NextArg m_next;
  State* m_state;
};

}  // namespace blx
