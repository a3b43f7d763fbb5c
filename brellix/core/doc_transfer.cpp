// Download and upload: which transfer routines run for a module, in which
// order, how each result is reported, and how an upload changes the project.
// The routines themselves (services.h Transfers) move one record kind each.
#include <arpa/inet.h>

#include <functional>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/shell/catalogue.h"
#include "brellix/core/shell/workspace.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr std::uint16_t kTypeBlx91 = 0x4041;
constexpr std::uint16_t kTypeBlx90 = 0x4042;
constexpr std::uint16_t kFirmwareReadFailed = 0xFFFF;

bool AnyPort(std::uint16_t p1, std::uint16_t p2, std::uint16_t protocol) { return p1 == protocol || p2 == protocol; }

const char* PortName(int port) { return port == 1 ? "COM1" : "COM2"; }

// The report of one position: once a routine failed and closed the link the
// remaining routines are not run, but each still gets its "failed" line.
class PositionReport {
 public:
  using LineFn = std::function<std::string(int, const std::string&)>;
  PositionReport(CBrellixDoc& doc, std::vector<std::string>& lines, int& link, LineFn line)
      : m_doc(doc), m_lines(lines), m_link(link), m_line(std::move(line)) {}
  void Item(int index, int none, int failed, int done, const std::string& arg, const std::function<int(int)>& run) {
    if (index < 0) {
      Line(none, arg);
    } else if (m_link == -1 || run(index) < 0) {
      Fail(failed, arg);
    } else {
      Line(done, arg);
    }
  }
  void Fail(int id, const std::string& arg = {}) {
    if (m_link != -1) m_doc.CloseLink(m_link);
    m_link = -1;
    Line(id, arg);
  }
  void Line(int id, const std::string& arg = {}) { m_lines.push_back(m_line(id, arg)); }

 private:
  CBrellixDoc& m_doc;
  std::vector<std::string>& m_lines;
  int& m_link;
  LineFn m_line;
};

}  // namespace

std::string CBrellixDoc::UiLine(int id, const std::string& arg) {
  const std::string text = m_services.notifier->UiText(id);
  return arg.empty() ? text : shell::FormatCatalogueText(text, {arg});
}

CBrellixDoc::operator TransferProject() {
  return TransferOf(*m_parts);
}

// --- Download

bool CBrellixDoc::DownloadKestoPosition(int position, std::uint16_t type, std::vector<std::string>& report) {
  Transfers& t = *m_services.transfers;
  const int station = m_records.comm[kSlaveID];
  const int cr = position + 99;
  report.push_back(platform::FormatC("%s %d:", m_services.notifier->UiText(19).c_str(), position));
  const int module = m_records.FindModuleBySlot(position);
  if (module < 0) {
    report.push_back(UiLine(166));
    report.emplace_back();
    return true;
  }
  int link = OpenLink();
  if (link == -1) {
    report.push_back(UiLine(171));
    report.emplace_back();
    return true;
  }
  PositionReport r(*this, report, link, [this](int id, const std::string& arg) { return UiLine(id, arg); });
  t.WriteControlRegisterByPlc(link, station, cr);
  const std::uint16_t raw = t.ReadFirmwareVersionByPlc(link, station, cr);
  // A read the module did not answer has closed the link and said so; its
  // value passes the check, and each transfer of the position reports that
  // it could not be made (the link had opened: no line says it did not).
  if (raw == kFirmwareReadFailed) link = -1;
  if (link != -1 && ntohs(raw) < m_records.GetModuleFirmwareWord(kKesto, 0, position)) {
    CloseLink(link);
    report.push_back(UiLine(210));
    report.push_back(UiLine(211));
    return false;
  }
  if (link == -1 || t.DownloadModuleParamsByPlc(link, station, cr, module) < 0) r.Fail(167);
  else r.Line(184);
  const BLXCOM& m = *m_records.GetModule(module);
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    if ((port == 1 ? p1 : p2) != 0) continue;
    r.Item(m_records.FindModbusAdvanceBySlotPort(position, port), 181, 168, 185, PortName(port),
           [&](int set) { return t.DownloadModAdvByPlc(link, station, cr, port, set); });
  }
  if (AnyPort(p1, p2, 1)) {
    r.Item(m_records.FindGroupListBySlot(position), 182, 169, 164, {},
           [&](int gl) { return t.DownloadGroupListsByPlc(link, station, cr, gl); });
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 1) continue;
      r.Item(m_records.FindSequenceBySlotPort(position, port), 183, 170, 186, PortName(port),
             [&](int seq) { return t.DownloadSequencesByPlc(link, station, cr, port, seq); });
    }
  }
  if (AnyPort(p1, p2, 2) && type == kTypeBlx90) {
    r.Item(m_records.FindBACnetBySlot(position), 193, 195, 194, {},
           [&](int map) { return t.DownloadBacnetByPlc(link, station, cr, map); });
  }
  if (type == kTypeBlx91) r.Line(208);
  if (link != -1) CloseLink(link);
  report.emplace_back();
  return true;
}

bool CBrellixDoc::DownloadRackPosition(int rack, int entry, std::vector<std::string>& report) {
  Transfers& t = *m_services.transfers;
  const int family = Family();
  const int station = m_records.comm[kSlaveID];
  const std::string caption = UiLine(187, std::to_string(rack));
  report.push_back(platform::FormatC("%s %d:", caption.c_str(), family == kOrunel ? entry - 1 : entry));
  const int module = m_records.FindModuleByPosition(rack, entry, 0);
  if (module < 0) {
    report.push_back(UiLine(166));
    report.emplace_back();
    return true;
  }
  int link = OpenLink();
  if (link == -1) {
    report.emplace_back();
    return true;
  }
  const std::uint32_t version = family == kOrunel
                                    ? ntohs(t.ReadFirmwareVersionByManager(link, station, rack, entry))
                                    : ntohl(t.ReadFirmwareVersionLongByManager(link, station, rack, entry));
  if (version < m_records.GetModuleFirmwareWord(family, rack, entry)) {
    CloseLink(link);
    report.push_back(UiLine(210));
    report.push_back(UiLine(211));
    return false;
  }
  PositionReport r(*this, report, link, [this](int id, const std::string& arg) { return UiLine(id, arg); });
  const BLXCOM& m = *m_records.GetModule(module);
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  if (family == kIlkara) {
    if (AnyPort(p1, p2, 1)) {
      // Without a group list the module gets the empty image.
      const int gl = m_records.FindGroupListByPosition(rack, entry, 0);
      if (t.DownloadGroupListsAltByManager(link, station, rack, entry, gl) < 0) r.Fail(169);
      else r.Line(164);
    }
  } else {
    if (t.DownloadModuleParamsByManager(link, station, rack, entry, module) < 0) r.Fail(167);
    else r.Line(184);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 0) continue;
      r.Item(m_records.FindModbusAdvanceByPosition(rack, entry, port, 0), 181, 168, 185, PortName(port),
             [&](int set) { return t.DownloadModAdvByManager(link, station, rack, entry, port, set); });
    }
    if (AnyPort(p1, p2, 1)) {
      r.Item(m_records.FindGroupListByPosition(rack, entry, 0), 182, 169, 164, {},
             [&](int gl) { return t.DownloadGroupListsByManager(link, station, rack, entry, gl); });
      for (int port = 1; port <= 2; ++port) {
        if ((port == 1 ? p1 : p2) != 1) continue;
        r.Item(m_records.FindSequenceByPosition(rack, entry, port, 0), 183, 170, 186, PortName(port),
               [&](int seq) { return t.DownloadSequencesByManager(link, station, rack, entry, port, seq); });
      }
    }
    if (AnyPort(p1, p2, 2)) {
      r.Item(m_records.FindBACnetByPosition(rack, entry), 193, 195, 194, {},
             [&](int map) { return t.DownloadBacnetByManager(link, station, rack, entry, map); });
    }
  }
  if (link != -1) CloseLink(link);
  report.emplace_back();
  return true;
}

void CBrellixDoc::OnDownload() {
  std::vector<std::string> report;
  const int family = Family();
  if (family == kKesto) {
    std::array<int, 8> selected{};
    std::array<std::uint16_t, 8> types{};
    if (!m_services.dialogs->SelectKestoModules(selected, types)) return;
    for (int pos = 1; pos <= 8; ++pos) {
      const auto i = static_cast<std::size_t>(pos - 1);
      if (selected[i] == 1 && !DownloadKestoPosition(pos, types[i], report)) break;
    }
  } else if (family == kOrunel || family == kIlkara) {
    int rack = 0;
    std::array<int, 32> selected{};
    if (!m_services.dialogs->SelectRackSlots(family, rack, selected)) return;
    // A rack the hardware table does not hold selects nothing.
    if (rack < 1 || rack > 8) selected.fill(0);
    for (int e = 1; e <= 32 && rack >= 1 && rack <= 8; ++e) {
      m_hw.slots[static_cast<std::size_t>(rack - 1)][static_cast<std::size_t>(e - 1)].selected =
          selected[static_cast<std::size_t>(e - 1)];
    }
    for (int e = 1; e <= 32; ++e) {
      if (selected[static_cast<std::size_t>(e - 1)] == 1 && !DownloadRackPosition(rack, e, report)) break;
    }
  } else {
    return;
  }
  m_services.dialogs->DownloadList(report);
}

// --- Upload

void CBrellixDoc::EndUpload() {
  m_selection.list = -1;
  m_selection.item = -1;
  ShowOwnView(shell::kNodeProject);
  m_slots.RefreshSlotSummary();
  SetModifiedFlag();
}

void CBrellixDoc::FinishUpload(int link) {
  CloseLink(link);
  // The project's window shows what was read while the box says it is done.
  EndUpload();
  Message(18);
}

void CBrellixDoc::UploadKesto() {
  Transfers& t = *m_services.transfers;
  const int station = m_records.comm[kSlaveID];
  const int position = m_services.dialogs->SelectKestoModule();
  if (position == 0) return EndUpload();
  m_services.clock->Sleep(1);
  if (position < 1 || position > 8) {
    Message(29);
    return EndUpload();
  }
  const int link = OpenLink();
  if (link == -1) return EndUpload();
  // Emptied only now: a cancelled choice or a link that did not open keeps the project.
  ClearProject();
  InsertProjectRoot();
  InsertFixedNodes();
  const int cr = position + 99;
  const auto closeWith = [&](int message) {
    CloseLink(link);
    Message(message);
  };
  t.WriteControlRegisterByPlc(link, station, cr);
  if (t.UploadModuleParamsByPlc(link, station, cr) < 0) return closeWith(32);
  const int module = m_records.FindModuleBySlot(position);
  if (module < 0) return FinishUpload(link);
  BLXCOM& m = *m_records.GetModule(module);
  const std::uint16_t firmware = t.ReadFirmwareVersionByPlc(link, station, cr);
  // A failed read closed the link and said so: the module keeps what was read.
  if (firmware == kFirmwareReadFailed) return;
  m.FwVersion = ntohs(firmware);
  const std::uint16_t type = m_device.KestoModuleTypes()[static_cast<std::size_t>(position - 1)];
  if (type == kTypeBlx91) m.Model = 0;
  if (type == kTypeBlx90) m.Model = 1;
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    if ((port == 1 ? p1 : p2) == 0 && t.UploadModAdvByPlc(link, station, cr, port) < 0) return closeWith(32);
  }
  if (AnyPort(p1, p2, 1)) {
    if (t.UploadGroupListsByPlc(link, station, cr) < 0) return closeWith(65);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) == 1 && t.UploadSequencesByPlc(link, station, cr, port) < 0) return closeWith(32);
    }
  }
  if (AnyPort(p1, p2, 2) && t.UploadBacnetByPlc(link, station, cr) < 0) return closeWith(32);
  FinishUpload(link);
}

void CBrellixDoc::UploadOrunel() {
  Transfers& t = *m_services.transfers;
  const int station = m_records.comm[kSlaveID];
  int rack = 0, slot = 0;
  if (!m_services.dialogs->SelectRackSlot(kOrunel, rack, slot)) return EndUpload();
  m_services.clock->Sleep(1);
  const int link = OpenLink();
  if (link == -1) return EndUpload();
  const auto closeWith = [&](int message) {
    CloseLink(link);
    Message(message);
  };
  // The opposite kind's record of an uploaded port no longer belongs to it.
  const auto unbind = [](auto* record) {
    if (record) record->Rack = record->Slot = record->Port = 0;
  };
  if (!t.UploadModuleParamsByManager(link, station, rack, slot)) return closeWith(32);
  const int module = m_records.FindModuleByPosition(rack, slot, 0);
  if (module < 0) return FinishUpload(link);
  BLXCOM& m = *m_records.GetModule(module);
  m.FwVersion = ntohs(t.ReadFirmwareVersionByManager(link, station, rack, slot));
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  for (int port = 1; port <= 2; ++port) {
    if ((port == 1 ? p1 : p2) != 0) continue;
    if (!t.UploadModAdvByManager(link, station, rack, slot, port)) return closeWith(32);
    unbind(m_records.GetSequence(m_records.FindSequenceByPosition(rack, slot, port, 0)));
  }
  if (AnyPort(p1, p2, 1)) {
    if (!t.UploadGroupListsByManager(link, station, rack, slot)) return closeWith(32);
    for (int port = 1; port <= 2; ++port) {
      if ((port == 1 ? p1 : p2) != 1) continue;
      if (!t.UploadSequencesByManager(link, station, rack, slot, port)) return closeWith(32);
      unbind(m_records.GetModbusAdvance(m_records.FindModbusAdvanceByPosition(rack, slot, port, 0)));
    }
  }
  if (AnyPort(p1, p2, 2) && !t.UploadBacnetByManager(link, station, rack, slot)) return closeWith(32);
  FinishUpload(link);
}

void CBrellixDoc::UploadIlkara() {
  Transfers& t = *m_services.transfers;
  const int station = m_records.comm[kSlaveID];
  int rack = 0, slot = 0;
  if (!m_services.dialogs->SelectRackSlot(kIlkara, rack, slot)) return EndUpload();
  m_services.clock->Sleep(1);
  const int link = OpenLink();
  if (link == -1) return EndUpload();
  const int module = m_records.FindModuleByPosition(rack, slot, 0);
  if (module < 0) {
    CloseLink(link);
    return EndUpload();
  }
  BLXCOM& m = *m_records.GetModule(module);
  m.FwVersion = ntohl(t.ReadFirmwareVersionLongByManager(link, station, rack, slot));
  const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
  if (AnyPort(p1, p2, 1) && !t.UploadGroupListsByManager(link, station, rack, slot)) {
    CloseLink(link);
    Message(32);
    return;
  }
  FinishUpload(link);
}

void CBrellixDoc::OnUpload() {
  if (m_records.GetModuleCount() + m_records.GetGroupListCount() + m_records.GetSequenceCount() + m_records.GetModbusAdvanceCount() > 0 &&
      m_services.notifier->Ask(86, Notifier::Buttons::kOkCancel) != Notifier::Answer::kOk) {
    return;
  }
  // This project's root: the first root of the tree may be another project's.
  m_services.tree->SelectRootNode(m_nodes.root);
  switch (Family()) {
    case kKesto: return UploadKesto();
    case kOrunel: return UploadOrunel();
    case kIlkara: return UploadIlkara();
    default: return EndUpload();
  }
}

}  // namespace blx
