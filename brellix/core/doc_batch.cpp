// The batch run: another program starts Brellix with a parameter text that
// names one job (an upload over a link, a download of a project file into
// one module with its result in Result.txt, or an import of the controller
// tool's configuration), and the new project runs it without the user.
#include <unistd.h>

#include <functional>

#include "brellix/core/batch_args.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/shell/start_args.h"
#include "brellix/core/transfer_routes.h"
#include "brellix/core/whole_file_write.h"
#include "platform/file_util.h"
#include "platform/paths.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr const char* kResultFile = "Result.txt";
constexpr const char* kNodeList = "EIPNodeList.ini";

// The serial link of a batch job: field 3's numbers, the station of field 4.
void SetSerialLink(CommParam& c, const BatchArgs& a) {
  const std::array<int, 4> link = SplitLinkText(a.Field(3));
  c[kCommType] = 0;
  c[kComPortNum] = link[0];
  c[kBaudRate] = link[1];
  c[kFormat] = link[2];
  c[kTransMode] = link[3] - 1;
  c[kSlaveID] = a.Number(4);
}


// The local time a result starts with.
std::string TimeLine(Clock& clock) {
  const std::tm t = clock.LocalTime();
  return platform::FormatC("%4d/%2d/%2d %02d:%02d:%02d\r\n", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                           t.tm_min, t.tm_sec);
}

}  // namespace

std::string CBrellixDoc::ResultFilePath() {
  std::string folder = m_services.shell->ProgramFolder();
  // An installed program folder is usually read-only for the user.
  if (folder.empty() || ::access(folder.c_str(), W_OK) != 0) folder = platform::UserConfigFolder();
  return platform::JoinPath(folder, kResultFile);
}

// The calling tool reads the job's result from the file; a result that
// cannot reach it is told to the user instead.
bool CBrellixDoc::WriteResultFile(const std::string& text) {
  return WriteWholeFile(*m_services.notifier, ResultFilePath(), std::vector<std::uint8_t>(text.begin(), text.end()),
                        true);
}

void CBrellixDoc::RunBatch(const std::string& parameterText) {
  m_workFailed = false;
  const BatchArgs a = ParseBatchArgs(parameterText);
  // Start-up refuses such a line before a project exists; a caller that
  // hands one over directly gets the same refusal and an untouched project.
  if (!BatchNumbersInRange(a)) {
    m_services.notifier->AskText(shell::kParameterErrorText, Notifier::Buttons::kOk);
    m_workFailed = true;
    return;
  }
  // What the job sets before the tool's project is read, as it was: an
  // import whose project file does not load leaves the open project so.
  const std::uint8_t toolModeBefore = m_toolMode;
  const ImportInputs importBefore = m_import;
  m_toolMode = 1;
  int toolMode = a.Number(1);
  if (a.Field(1) == "4") {
    m_import.importMode = true;
    toolMode = 2;
  }
  CommParam& c = m_records.comm;
  if (toolMode == 0) {
    const int linkType = a.Number(2);
    if (linkType == 0 || linkType == 1) {
      if (linkType == 0) {
        SetSerialLink(c, a);
      } else {
        c[kCommType] = 1;
        c[kIPAddr] = static_cast<std::int32_t>(ParseDottedAddress(a.Field(3)));
        c[kTransMode] = 1;
        c[kSlaveID] = a.Number(4);
      }
      c[kPLCSeries] = toolMode;
      c[kJobRack] = a.Number(5);
      c[kJobSlot] = a.Number(6);
      OnUpload();
    } else if (linkType == 2) {
      WriteResultFile(TimeLine(*m_services.clock) + "NG");
      m_workFailed = true;
      if (LoadProjectFile(LocalPath(a.FileField(7)))) {
        SetSerialLink(c, a);
        c[kPLCSeries] = toolMode;
        c[kJobRack] = a.Number(5);
        c[kJobSlot] = a.Number(6);
        RunBatchDownload(0);
      }
      m_modified = true;
      m_madeForJob = true;
      // The program closes after the job without asking about the exchange file.
      m_hw.exchangePending = 0;
    }
    return;
  }
  if (toolMode < 1 || toolMode > 3) return;
  int selector = a.Number(2);
  if (toolMode == 3) {
    selector = 1;
    m_import.nodeSection = a.Field(2);
  }
  const std::string path = LocalPath(a.quotedPath);
  const auto [folder, file] = SplitAtLastSeparator(path);
  if (selector == 0 || selector == 1) {
    const int family = toolMode == 3 ? kOrunel : toolMode;
    const int familyBefore = c[kPLCSeries];
    c[kPLCSeries] = family;
    if (toolMode == 3) {
      // The node list beside the tool's project ("...P\EIPNodeList.ini"), or
      // in the configuration's own folder when it is not there.
      const std::size_t p = path.rfind('P');
      const std::string beside = p == std::string::npos ? std::string() : platform::JoinPath(path.substr(0, p + 1), kNodeList);
      m_import.nodeListPath =
          !beside.empty() && platform::FileExists(beside) ? beside : platform::JoinPath(folder, kNodeList);
    }
    if (!ImportHardwareConfig(folder, file)) {
      c[kPLCSeries] = familyBefore;
      m_toolMode = toolModeBefore;
      m_import = importBefore;
      return;
    }
    c[kPLCSeries] = family;
  } else if (selector == 2) {
    WriteResultFile(TimeLine(*m_services.clock) + "NG");
    m_workFailed = true;
    if (LoadProjectFile(LocalPath(a.FileField(7)))) {
      SetSerialLink(c, a);
      c[kPLCSeries] = toolMode;
      c[kJobRack] = a.Number(5);
      c[kJobSlot] = a.Number(6) + 1;
      RunBatchDownload(1);
    }
    m_modified = true;
    m_madeForJob = true;
    m_hw.exchangePending = 0;
  } else if (selector == 3) {
    m_toolMode = 1;
    c[kPLCSeries] = toolMode;
    m_workFailed = !ImportExchangeFiles(folder, SplitAtLastSeparator(folder).second);
  }
}

void CBrellixDoc::RunBatchDownload(int kind) {
  CommParam& c = m_records.comm;
  const int station = c[kSlaveID];
  int failures = 0;
  std::string result = "NG";
  const auto count = [&failures](long long r) {
    if (r < 0) ++failures;
  };
  // Each record the project holds for a port protocol, by the route's lookups.
  struct Route {
    std::function<int(int port)> findModAdv, findSequence;
    std::function<int()> findGroupList;
    std::function<int(int port, int set)> modAdv;
    std::function<int(int gl)> groupLists;
    std::function<int(int port, int seq)> sequences;
  };
  const auto downloadPorts = [&](int module, const Route& r) {
    const BLXCOM& m = *m_records.Modules().Get(module);
    const std::uint16_t p1 = m.params.Word(kCom1Protocol), p2 = m.params.Word(kCom2Protocol);
    for (int port = 1; port <= 2; ++port) {
      const int set = (port == 1 ? p1 : p2) == 0 ? r.findModAdv(port) : -1;
      if (set >= 0) count(r.modAdv(port, set));
    }
    if (p1 != 1 && p2 != 1) return;
    if (const int gl = r.findGroupList(); gl >= 0) count(r.groupLists(gl));
    for (int port = 1; port <= 2; ++port) {
      const int seq = (port == 1 ? p1 : p2) == 1 ? r.findSequence(port) : -1;
      if (seq >= 0) count(r.sequences(port, seq));
    }
  };
  if (kind == 0) {
    const int position = c[kJobSlot] + 1;
    const int cr = position + 99;
    const int module = m_records.Modules().FindBySlot(position);
    const int link = module >= 0 ? OpenLink() : -1;
    if (link != -1) {
      PlcRoutines& t = m_services.routes->Plc();
      count(t.DownloadModuleParamsByPlc(link, station, cr, module));
      downloadPorts(module, Route{
          [&](int port) { return m_records.ModbusAdvances().FindBySlot(position, port); },
          [&](int port) { return m_records.Sequences().FindBySlot(position, port); },
          [&] { return m_records.GroupLists().FindBySlot(position); },
          [&](int port, int set) { return t.DownloadModAdvByPlc(link, station, cr, port, set); },
          [&](int gl) { return t.DownloadGroupListsByPlc(link, station, cr, gl); },
          [&](int port, int seq) { return t.DownloadSequencesByPlc(link, station, cr, port, seq); }});
      if (failures == 0) result = "OK";
      CloseLink(link);
    }
  } else if (kind == 1) {
    const int rack = c[kJobRack], slot = c[kJobSlot];
    const int module = m_records.Modules().FindByPosition(rack, slot, 0);
    const int family = Family();
    if (module >= 0 && (family == kOrunel || family == kIlkara) && c[kCommType] == 0) {
      const int link = m_services.ports->OpenSerial(c[kComPortNum], c[kBaudRate], c[kFormat], 1);
      if (link < 0) {
        m_services.notifier->Message(1, platform::FormatC("COM%d", c[kComPortNum]));
      } else {
        ManagerRoutines& t = m_services.routes->Manager();
        count(t.DownloadModuleParamsByManager(link, station, rack, slot, module));
        downloadPorts(module, Route{
            [&](int port) { return m_records.ModbusAdvances().FindByPosition(rack, slot, port, 0); },
            [&](int port) { return m_records.Sequences().FindByPosition(rack, slot, port, 0); },
            [&] { return m_records.GroupLists().FindByPosition(rack, slot, 0); },
            [&](int port, int set) { return t.DownloadModAdvByManager(link, station, rack, slot, port, set); },
            [&](int gl) { return t.DownloadGroupListsByManager(link, station, rack, slot, gl); },
            [&](int port, int seq) { return t.DownloadSequencesByManager(link, station, rack, slot, port, seq); }});
        if (failures == 0) result = "OK";
        // The link is the serial port this job opened, whatever the family's route closes.
        m_services.ports->CloseSerial(link);
      }
    }
  }
  // The job failed unless its result, "OK", reached the calling tool.
  m_workFailed = !WriteResultFile(result) || result != "OK";
}

}  // namespace blx
