/*
 * Sends the stored records of one module position to the module and adds report lines for what
 * happened, over the controller route for Kesto and the manager route for racks. Both ways find
 * the module record, open a link, compare the firmware and then send what the family and the two
 * port protocols call for. The link number and the failed flag are shared by reference with a
 * PositionReport, so one failed transfer closes the link and turns the later ones into "failed"
 * lines. The failed flag stays set across positions. Only firmware that is too old returns false;
 * a missing record or a link that does not open lets the caller go on.
 */
#include "brellix/core/transfer/walks/download_walk.h"

#include <arpa/inet.h>

#include <functional>

#include "brellix/core/shell/catalogue.h"
#include "brellix/core/transfer/walks/walk_ports.h"
#include "comm/slots/slot_words.h"
#include "platform/text_util.h"

namespace blx {

using walk::AnyPort;
using walk::PortName;

namespace {

// The report of one position: once a routine failed and closed the link the
// remaining routines are not run, but each still gets its "failed" line.
class PositionReport {
 public:
  using LineFn = std::function<std::string(int, const std::string&)>;
  // Keeps references to the caller's report, link and flag, so it must not outlive them. Setting
  // the link to -1 here is also what the caller tests before its final CloseLink.
  PositionReport(ProjectSide& side, std::vector<std::string>& lines, int& link, bool& failed, LineFn line)
      : m_side(side), m_lines(lines), m_link(link), m_failed(failed), m_line(std::move(line)) {}
  // The index is tested before the link, so a record that does not exist gets its "none" line even
  // after a failure and does not count as failed. The || keeps run from being called on a closed
  // link; a negative result from it is a failure.
  void Item(int index, int none, int failed, int done, const std::string& arg, const std::function<int(int)>& run) {
    if (index < 0) {
      Line(none, arg);
    } else if (m_link == -1 || run(index) < 0) {
      Fail(failed, arg);
    } else {
      Line(done, arg);
    }
  }
  // May be called again after the link is gone. The test for -1 makes sure the link is closed
  // once, and later calls only add their line.
  void Fail(int id, const std::string& arg = {}) {
    m_failed = true;
    if (m_link != -1) m_side.CloseLink(m_link);
    m_link = -1;
    Line(id, arg);
  }
  void Line(int id, const std::string& arg = {}) { m_lines.push_back(m_line(id, arg)); }

 private:
  ProjectSide& m_side;
  std::vector<std::string>& m_lines;
  int& m_link;
  bool& m_failed;
  LineFn m_line;
};

// A position the walk passes over: the blank line that ends every
// position, after the line that says why when there is one; the walk goes on.
bool PassOver(std::vector<std::string>& report) {
  // Always true, so a caller can return it directly to mean "go on with the next position".
  report.emplace_back();
  return true;
}
bool PassOver(std::vector<std::string>& report, std::string why) {
  report.push_back(std::move(why));
  return PassOver(report);
}

}  // namespace

std::string DownloadWalk::Line(int id, const std::string& arg) {
  // Without an argument the text is returned as it stands and no formatting takes place. With one,
  // as in Line(187, "2") for rack 2, the argument is filled into the text.
  const std::string text = m_project.notifier.UiText(id);
  return arg.empty() ? text : shell::FormatCatalogueText(text, {arg});
}

bool DownloadWalk::DownloadKestoPosition(int position, std::uint16_t type, std::vector<std::string>& report) {
  PlcRoutines& t = m_routes.Plc();
  ProjectRecords& records = m_project.records;
  ProjectSide& side = m_project.side;
  const int station = records.comm[kSlaveID];
  // Extensions 1 to 8 map to 100 to 107, the number each controller route call takes after the
  // station.
  const int cr = position + 99;
  report.push_back(platform::FormatC("%s %d:", m_project.notifier.UiText(19).c_str(), position));
  const int module = records.Modules().FindBySlot(position);
  // Leaves before the link is opened, so there is nothing to close, and the position does not
  // count as failed.
  if (module < 0) return PassOver(report, Line(166));
  int link = side.OpenLink();
  if (link == -1) {
    // A link that does not open is a failure for the command as a whole, but the next positions
    // are still tried.
    m_failed = true;
    return PassOver(report, Line(171));
  }
  PositionReport r(side, report, link, m_failed, [this](int id, const std::string& arg) { return Line(id, arg); });
  t.WriteControlRegisterByPlc(link, station, cr);
  const std::uint16_t raw = t.ReadFirmwareVersionByPlc(link, station, cr);
  // A read the module did not answer has closed the link and said so; its
  // value passes the check, and each transfer of the position reports that
  // it could not be made (the link had opened: no line says it did not).
  if (raw == walk::kFirmwareReadFailed) link = -1;
  // The answer is in network order and must be swapped before comparing. Equal versions pass: with
  // 0x0106 required, 0x0105 stops the download and 0x0106 does not. Nothing has been sent to the
  // module's records at this point.
  if (link != -1 && ntohs(raw) < records.GetModuleFirmwareWord(kKesto, 0, position)) {
    side.CloseLink(link);
    m_failed = true;
    report.push_back(Line(210));
    report.push_back(Line(211));
    return false;
  }
  // The link test comes first so that no transfer runs after a failed firmware read. Fail then
  // only adds the line, because the link is already -1.
  if (link == -1 || t.DownloadModuleParamsByPlc(link, station, cr, module) < 0) r.Fail(167);
  else r.Line(184);
  const BLXCOM& m = *records.Modules().Get(module);
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    // Protocol 0 is MODBUS, 1 is UD Link. A port with another protocol is skipped without a line
    // here and is handled by its own block below.
    if ((port == 1 ? p1 : p2) != 0) continue;
    r.Item(records.ModbusAdvances().FindBySlot(position, port), 181, 168, 185, PortName(port),
           [&](int set) { return t.DownloadModAdvByPlc(link, station, cr, port, set); });
  }
  // The group lists belong to the module, not to a port, so they go once even when both ports run
  // protocol 1. The sequences follow port by port.
  if (AnyPort(p1, p2, 1)) {
    r.Item(records.GroupLists().FindBySlot(position), 182, 169, 164, {},
           [&](int gl) { return t.DownloadGroupListsByPlc(link, station, cr, gl); });
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 1) continue;
      r.Item(records.Sequences().FindBySlot(position, port), 183, 170, 186, PortName(port),
             [&](int seq) { return t.DownloadSequencesByPlc(link, station, cr, port, seq); });
    }
  }
  // Needs both a port with protocol 2 and the BLX90 type word. For another type the step is left
  // out without a line.
  if (AnyPort(p1, p2, 2) && type == comm::slots::kSlotWordBlx90) {
    r.Item(records.BACnets().FindBySlot(position), 193, 195, 194, {},
           [&](int map) { return t.DownloadBacnetByPlc(link, station, cr, map); });
  }
  if (type == comm::slots::kSlotWordBlx91) r.Line(208);
  // Still open only if no transfer failed, since Fail has closed it otherwise.
  if (link != -1) side.CloseLink(link);
  report.emplace_back();
  return true;
}

bool DownloadWalk::DownloadRackPosition(int rack, int entry, std::vector<std::string>& report) {
  ManagerRoutines& t = m_routes.Manager();
  ProjectRecords& records = m_project.records;
  ProjectSide& side = m_project.side;
  const int family = records.Family();
  const int station = records.comm[kSlaveID];
  const std::string caption = Line(187, std::to_string(rack));
  // Orunel entries are shown counted from 0, so entry 1 appears as 0, while Ilkara shows the entry
  // number itself. The lookups and transfers below use the unchanged entry for both.
  report.push_back(platform::FormatC("%s %d:", caption.c_str(), family == kOrunel ? entry - 1 : entry));
  const int module = records.Modules().FindByPosition(rack, entry, 0);
  if (module < 0) return PassOver(report, Line(166));
  int link = side.OpenLink();
  if (link == -1) {
    m_failed = true;
    return PassOver(report);
  }
  // Orunel answers with a 16-bit word and Ilkara with a 32-bit one. Each needs the byte swap of
  // its own width; the result is widened so that one comparison serves both.
  const std::uint32_t version = family == kOrunel
                                    ? ntohs(t.ReadFirmwareVersionByManager(link, station, rack, entry))
                                    : ntohl(t.ReadFirmwareVersionLongByManager(link, station, rack, entry));
  if (version < records.GetModuleFirmwareWord(family, rack, entry)) {
    side.CloseLink(link);
    m_failed = true;
    report.push_back(Line(210));
    report.push_back(Line(211));
    return false;
  }
  PositionReport r(side, report, link, m_failed, [this](int id, const std::string& arg) { return Line(id, arg); });
  const BLXCOM& m = *records.Modules().Get(module);
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  // An Ilkara module is sent its group lists and nothing else: neither parameters nor port
  // settings. With no port on protocol 1 only the firmware check takes place.
  if (family == kIlkara) {
    if (AnyPort(p1, p2, 1)) {
      // Without a group list the module gets the empty image.
      const int gl = records.GroupLists().FindByPosition(rack, entry, 0);
      if (t.DownloadGroupListsAltByManager(link, station, rack, entry, gl) < 0) r.Fail(169);
      else r.Line(164);
    }
  } else {
    // The link is surely open here, as this is the first transfer after the firmware check, so no
    // test for -1 is needed.
    if (t.DownloadModuleParamsByManager(link, station, rack, entry, module) < 0) r.Fail(167);
    else r.Line(184);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 0) continue;
      r.Item(records.ModbusAdvances().FindByPosition(rack, entry, port, 0), 181, 168, 185, PortName(port),
             [&](int set) { return t.DownloadModAdvByManager(link, station, rack, entry, port, set); });
    }
    if (AnyPort(p1, p2, 1)) {
      r.Item(records.GroupLists().FindByPosition(rack, entry, 0), 182, 169, 164, {},
             [&](int gl) { return t.DownloadGroupListsByManager(link, station, rack, entry, gl); });
      for (int port = 1; port <= 2; ++port) {
        if ((port == 1 ? p1 : p2) != 1) continue;
        r.Item(records.Sequences().FindByPosition(rack, entry, port, 0), 183, 170, 186, PortName(port),
               [&](int seq) { return t.DownloadSequencesByManager(link, station, rack, entry, port, seq); });
      }
    }
    // Depends on the port protocols alone; the rack route has no type word to test as the Kesto
    // one does.
    if (AnyPort(p1, p2, 2)) {
      r.Item(records.BACnets().FindByPosition(rack, entry), 193, 195, 194, {},
             [&](int map) { return t.DownloadBacnetByManager(link, station, rack, entry, map); });
    }
  }
  if (link != -1) side.CloseLink(link);
  report.emplace_back();
  return true;
}

}  // namespace blx
