// blxcli: drives one Brellix project document without a screen, for tests
// and for looking into project files. Commands run in the order given:
//
//   blxcli [--program-folder DIR] COMMAND...
//     new | load PATH | save PATH | family N
//     add module|bacnet|grouplist|sequence|modadv
//     add group GL | add command GL G | add packet GL G KIND
//     add item GL G KIND P CLASS FORMAT HEXDATA | add entry SEQ GROUP ERROR
//     add modadv-row SET TABLE | add bacnet-row MAP
//     rename module|grouplist|sequence|modadv|bacnet I NAME
//     rename group GL G NAME | rename packet GL G KIND P NAME
//     delete module|grouplist|sequence|modadv|bacnet I | delete group GL G
//     delete command GL G C | delete packet GL G KIND P | delete item GL G KIND P I
//     delete entry SEQ E | delete bacnet-row MAP R | delete modadv-row SET TABLE R
//     select LIST ITEM | move up|down|top|bottom KIND INDEX [ITEM]
//     renumber GL G
//     bind SEQ GROUPLISTNAME     (the sequence's group list)
//     place module|grouplist|sequence|modadv I RACK SLOT [PORT]
//     port-word MODULE REGISTER VALUE   (a word of the module's parameter block)
//     link-packets GL G C SEND RECV SUCCESS FAIL
//                                (packet indices, -1 none; goto numbers, 0 none)
//     copy TYPE FIRST SECOND ROWS FILE   (ROWS: comma-separated indices)
//     paste FILE FIRST SECOND
//     dump records|tree|link
//     image group GL G FILE | image grouplist GL FILE | image sequence SEQ FILE
//     import-exchange FOLDER     (PLC_Hw.ini and BLXProj.ini of the tool)
//     import-tool FOLDER NAME    (<NAME>.ini beside <NAME>.blx)
//     ini-write                  (the exchange file and port modes of the import)
//     comm-settings KEY=VALUE... (link block words by name, then Config/Brellix.ini)
//     ini-set FILE SECTION KEY=VALUE...  (keys of an INI file, whatever it held)
//     link open | link close     (the link of the link settings; the manager's
//                                 port is asked of the running manager)
//     transfer ROUTINE ARGS...   (one transfer routine on the open link, by its
//                                 name: ...ByManager RACK SLOT [PORT] [INDEX|VALUE],
//                                 ...ByPlc POSITION [PORT] [INDEX|VALUE],
//                                 QueryPresentModules (its own link); prints
//                                 "ROUTINE RESULT", and the status words after a
//                                 status read, the model code after the query)
//     serial scan | serial speed BAUD FORMAT  (serial setup, serial_verbs.h)
//     answer ... | choose ...    (a dialog's answer for the next command, job_verbs.h)
//     download                   (the project into the chosen positions; prints
//                                 the report, one "report LINE" each)
//     upload                     (the chosen module into a new project)
//     batch TEXT                 (the job of a start line, as another program
//                                 starts Brellix with it; Result.txt beside
//                                 the program folder)
//
// Messages the document shows are printed to standard error as
// "message N args"; a refused command, one whose work failed (a download
// whose report says FAILED, an upload stopped or whose module was not
// reached, a batch job whose result is "NG", an import refused, a transfer
// routine that returned its failure, a serial scan that found nothing), or
// one that could not write a file ("write-failed Could not write ..."),
// ends the run with exit code 1.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "brellix/app/active_project.h"
#include "brellix/cli/job_verbs.h"
#include "brellix/cli/serial_verbs.h"
#include "brellix/cli/transfer_verbs.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/link/talvex_port.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/shell/catalogue.h"
#include "brellix/core/system_clock.h"
#include "brellix/core/transfer/project_routes.h"
#include "brellix/core/transfer_routes.h"
#include "brellix/core/whole_file_write.h"
#include "common/core/ini/ini.h"
#include "common/core/text/write_failure.h"
#include "platform/archive.h"
#include "platform/file_util.h"
#include "platform/paths.h"

namespace {

using namespace blx;

constexpr int kLastUiText = 300;

// The recording shell, but the manager's port is asked of the running manager.
class CliShell : public RecordingShell {
 public:
  int QueryTalvexPort() override { return m_talvex.QueryTalvexPort(); }

 private:
  TalvexPortQuery m_talvex;
};

class Driver {
 public:
  Driver(std::vector<std::string> args) : m_args(std::move(args)) {}
  int Run();

 private:
  const std::string& Next(const char* what);
  int Int(const char* what) { return std::atoi(Next(what).c_str()); }
  bool Command(const std::string& name);
  bool Add();
  bool Rename();
  bool Delete();
  bool Move();
  bool Copy();
  bool Paste();
  bool Dump();
  bool Image();
  bool CommSettings();
  bool IniSet();
  bool Link();
  bool Transfer();
  bool Job(const std::string& name);
  void NewDocument();
  void FlushMessages();
  // The messages logged since the last flush tell of a file not written.
  bool WriteFailed() const;
  CBrellixDoc& Doc();

  std::vector<std::string> m_args;
  std::size_t m_pos = 0;
  RecordingNotifier m_notifier;
  RecordingTree m_tree;
  CliShell m_shell;
  RecordingClipboard m_clipboard;
  RecordingDialogs m_dialogs;
  // Real waits for the transfers and the local time for the batch result file.
  SystemClock m_clock;
  TransferRoutes m_routes;
  std::unique_ptr<CBrellixDoc> m_doc;
  std::unique_ptr<ProjectRoutes> m_projectRoutes;
  std::unique_ptr<SerialVerbs> m_serial;
  int m_link = -1;
};

const std::string& Driver::Next(const char* what) {
  if (m_pos >= m_args.size()) throw std::runtime_error(std::string("missing ") + what);
  return m_args[m_pos++];
}

void Driver::NewDocument() {
  DocServices s;
  s.notifier = &m_notifier;
  s.tree = &m_tree;
  s.shell = &m_shell;
  s.clipboard = &m_clipboard;
  s.clock = &m_clock;
  s.routes = &m_routes;
  s.dialogs = &m_dialogs;
  if (m_doc && m_link != -1) m_doc->CloseLink(m_link);
  m_link = -1;
  m_serial.reset();
  m_projectRoutes.reset();
  m_doc = std::make_unique<CBrellixDoc>(s);
  m_projectRoutes = std::make_unique<ProjectRoutes>(m_doc->TransferSide(), m_routes);
  SetActiveProjectDoc(m_doc.get());
}

bool Driver::Link() {
  const std::string what = Next("open or close");
  if (what == "open") {
    if (m_link != -1) Doc().CloseLink(m_link);
    m_link = Doc().OpenLink();
    return m_link != -1;
  }
  if (what == "close") {
    Doc().CloseLink(m_link);
    m_link = -1;
    return true;
  }
  throw std::runtime_error("unknown link command " + what);
}

bool Driver::Transfer() {
  const std::string routine = Next("routine");
  const int count = TransferVerbArgumentCount(routine);
  if (count < 0) throw std::runtime_error("unknown transfer routine " + routine);
  std::vector<int> args;
  for (int i = 0; i < count; ++i) args.push_back(Int("argument"));
  const TransferVerbResult result = RunTransferVerb(m_routes, Doc(), m_link, routine, args);
  std::cout << result.line << std::endl;
  return !result.failed;
}

bool Driver::Job(const std::string& name) {
  if (name == "answer") {
    QueueAnswer(m_notifier, Next("answer"));
  } else if (name == "choose") {
    const std::string kind = Next("choice");
    const int words = ChoiceWordCount(kind);
    if (words < 0) throw std::runtime_error("unknown choice " + kind);
    const std::string first = Next("choice");
    QueueChoice(m_dialogs, kind, first, words == 2 ? Next("choice") : std::string());
  } else if (name == "download") {
    m_dialogs.downloadLines.clear();
    Doc().OnDownload();
    for (const std::string& line : m_dialogs.downloadLines) std::cout << "report " << line << "\n";
    std::cout.flush();
    return !Doc().WorkFailed();
  } else if (name == "upload") {
    Doc().OnUpload();
    return !Doc().WorkFailed();
  } else if (name == "batch") {
    // Result.txt's "NG" (or a job that could not start) fails the run too,
    // so that a script can tell without reading the file.
    Doc().RunBatch(Next("start line"));
    return !Doc().WorkFailed();
  }
  return true;
}

CBrellixDoc& Driver::Doc() {
  if (!m_doc) throw std::runtime_error("no project: start with new or load");
  return *m_doc;
}

bool Driver::WriteFailed() const {
  for (const auto& line : m_notifier.log) {
    if (line.rfind("write-failed ", 0) == 0) return true;
  }
  return false;
}

void Driver::FlushMessages() {
  for (const auto& line : m_notifier.log) std::cerr << line << "\n";
  m_notifier.log.clear();
}

bool Driver::Add() {
  const std::string what = Next("record kind");
  CBrellixDoc& d = Doc();
  if (what == "module") return d.Parts().edits.AddModule();
  if (what == "bacnet") return d.Parts().edits.AddBACnet();
  if (what == "grouplist") return d.Parts().edits.AddGroupList();
  if (what == "sequence") return d.Parts().edits.AddSequence();
  if (what == "modadv") return d.Parts().edits.AddModbusAdvance();
  if (what == "group") return d.Parts().edits.AddGroup(Int("group list"));
  if (what == "command") {
    const int gl = Int("group list");
    return d.Parts().edits.AddCommand(gl, Int("group"));
  }
  if (what == "packet") {
    const int gl = Int("group list"), g = Int("group");
    return d.Parts().edits.AddPacket(gl, g, Int("kind"));
  }
  if (what == "item") {
    const int gl = Int("group list"), g = Int("group"), kind = Int("kind"), p = Int("packet");
    const int cls = Int("class"), format = Int("format");
    const std::string hex = Next("hex data");
    PacketMsg* item = d.Parts().edits.AddPacketItem(gl, g, kind, p);
    if (!item) return false;
    item->ItemClass = static_cast<std::uint8_t>(cls);
    item->ItemFormat = static_cast<std::uint8_t>(format);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      item->Data.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    item->DataLength = static_cast<std::uint16_t>(item->Data.size());
    return true;
  }
  if (what == "entry") {
    const int seq = Int("sequence"), group = Int("group id");
    return d.Parts().edits.AddSequenceGroup(seq, static_cast<std::uint16_t>(group), static_cast<std::uint16_t>(Int("error group id")));
  }
  if (what == "modadv-row") {
    const int set = Int("set");
    return d.Parts().edits.AddModbusAdvanceItem(set, Int("table"));
  }
  if (what == "bacnet-row") return d.Parts().edits.AddBACnetObject(Int("map"));
  throw std::runtime_error("unknown record kind " + what);
}

bool Driver::Rename() {
  const std::string what = Next("record kind");
  CBrellixDoc& d = Doc();
  ProjectRecords& records = d.Parts().records;
  if (what == "group") {
    const int gl = Int("group list"), g = Int("group");
    return records.Groups(gl).Rename(g, Next("name"));
  }
  if (what == "packet") {
    const int gl = Int("group list"), g = Int("group"), kind = Int("kind"), p = Int("packet");
    return records.RenamePacket(gl, g, kind, p, Next("name"));
  }
  const int i = Int("index");
  const std::string name = Next("name");
  if (what == "module") return records.Modules().Rename(i, name);
  if (what == "grouplist") return records.GroupLists().Rename(i, name);
  if (what == "sequence") return records.Sequences().Rename(i, name);
  if (what == "modadv") return records.ModbusAdvances().Rename(i, name);
  if (what == "bacnet") return records.BACnets().Rename(i, name);
  throw std::runtime_error("unknown record kind " + what);
}

bool Driver::Delete() {
  const std::string what = Next("record kind");
  CBrellixDoc& d = Doc();
  ProjectRecords& records = d.Parts().records;
  auto whole = [&](auto list) {
    const int i = Int("index");
    if (i < 0 || i >= list.Count()) return false;
    list.Delete(i);
    return true;
  };
  if (what == "module") return whole(records.Modules());
  if (what == "grouplist") return whole(records.GroupLists());
  if (what == "sequence") return whole(records.Sequences());
  if (what == "modadv") return whole(records.ModbusAdvances());
  if (what == "bacnet") return whole(records.BACnets());
  if (what == "group") {
    const int gl = Int("group list");
    return records.Groups(gl).Delete(Int("group"));
  }
  if (what == "command") {
    const int gl = Int("group list"), g = Int("group");
    return records.Commands(gl, g).Delete(Int("command"));
  }
  if (what == "packet") {
    const int gl = Int("group list"), g = Int("group"), kind = Int("kind");
    return records.DeletePacket(gl, g, kind, Int("packet"));
  }
  if (what == "item") {
    const int gl = Int("group list"), g = Int("group"), kind = Int("kind"), p = Int("packet");
    return records.PacketItems(gl, g, kind, p).Delete(Int("item"));
  }
  if (what == "entry") {
    const int seq = Int("sequence");
    return records.SequenceEntries(seq).Delete(Int("entry"));
  }
  if (what == "bacnet-row") {
    const int map = Int("map");
    return records.DeleteBACnetObject(map, Int("row"));
  }
  if (what == "modadv-row") {
    const int set = Int("set"), table = Int("table");
    return records.DeleteModbusAdvanceItem(set, table, Int("row"));
  }
  throw std::runtime_error("unknown record kind " + what);
}

bool Driver::Move() {
  const std::string how = Next("direction");
  const int kind = Int("kind"), index = Int("index");
  const bool withItem = kind == kMoveTxItem || kind == kMoveRxItem;
  const int item = (withItem && (how == "up" || how == "down")) ? Int("item") : 0;
  if (how == "up") {
    Doc().Parts().records.MoveItemUp(kind, Doc().Parts().selection.list, Doc().Parts().selection.item, index, item);
  } else if (how == "down") {
    Doc().Parts().records.MoveItemDown(kind, Doc().Parts().selection.list, Doc().Parts().selection.item, index, item);
  } else if (how == "top") {
    Doc().Parts().records.MoveItemToTop(kind, Doc().Parts().selection.list, Doc().Parts().selection.item, index);
  } else if (how == "bottom") {
    Doc().Parts().records.MoveItemToBottom(kind, Doc().Parts().selection.list, Doc().Parts().selection.item, index);
  } else {
    throw std::runtime_error("unknown direction " + how);
  }
  return true;
}

// The copy file: the format name, a line feed, then the clipboard bytes.
bool Driver::Copy() {
  const int type = Int("paste type"), first = Int("first index"), second = Int("second index");
  std::vector<int> rows;
  std::stringstream list(Next("rows"));
  for (std::string r; std::getline(list, r, ',');) rows.push_back(std::atoi(r.c_str()));
  const std::string path = Next("file");
  if (!Doc().Parts().clipboard.CopyToClipboard(type, first, second, rows)) return false;
  std::vector<std::uint8_t> file(m_clipboard.format.begin(), m_clipboard.format.end());
  file.push_back('\n');
  file.insert(file.end(), m_clipboard.bytes.begin(), m_clipboard.bytes.end());
  return WriteWholeFile(m_notifier, path, file);
}

bool Driver::Paste() {
  const std::string path = Next("file");
  const int first = Int("first index"), second = Int("second index");
  std::string error;
  const auto file = platform::ReadFileBytes(path, &error);
  if (!file) throw std::runtime_error(path + ": " + error);
  std::size_t nl = 0;
  while (nl < file->size() && (*file)[nl] != '\n') ++nl;
  if (nl == file->size()) throw std::runtime_error(path + ": no format name");
  const std::string format(file->begin(), file->begin() + static_cast<long>(nl));
  m_clipboard.SetData(format, std::vector<std::uint8_t>(file->begin() + static_cast<long>(nl) + 1, file->end()));
  bool readError = false;
  return Doc().Parts().clipboard.PasteItems(format, first, second, PasteTypeOfFormat(format), &readError) && !readError;
}

bool Driver::Dump() {
  const std::string what = Next("dump kind");
  CBrellixDoc& d = Doc();
  ProjectRecords& records = d.Parts().records;
  if (what == "tree") {
    std::cout << m_tree.Dump();
  } else if (what == "link") {
    for (int i = 0; i < kCommParamCount; ++i) std::cout << "comm[" << i << "]=" << records.comm[static_cast<std::size_t>(i)] << "\n";
  } else if (what == "records") {
    std::cout << "version " << d.FileVersion() << "\nproject " << d.ProjectName() << " | " << d.ProjectDescription() << "\n";
    for (int i = 0; i < records.Modules().Count(); ++i) {
      const BLXCOM& m = *records.Modules().Get(i);
      std::cout << "module " << i << " " << records.Modules().Name(i) << " rack " << m.Rack << " slot " << m.Slot << " fw 0x"
                << std::hex << m.FwVersion << std::dec << "\n";
    }
    for (int i = 0; i < records.GroupLists().Count(); ++i) {
      std::cout << "grouplist " << i << " " << records.GroupLists().Name(i) << " groups " << records.Groups(i).Count() << "\n";
      for (int g = 0; g < records.Groups(i).Count(); ++g) {
        std::cout << "  group " << g << " id " << records.GetGroupId(i, g) << " " << records.Groups(i).Name(g) << " commands "
                  << records.Commands(i, g).Count() << "\n";
        for (int c = 0; c < records.Commands(i, g).Count(); ++c) {
          const CmdStru& cmd = *records.Commands(i, g).Get(c);
          std::cout << "    command " << cmd.CmdNo << " send " << cmd.SendPacket << " recv " << cmd.RecvPacket
                    << " success " << int(cmd.SuccessAction) << ":" << cmd.SuccessGoto << " fail "
                    << int(cmd.FailAction) << ":" << cmd.FailGoto << "\n";
        }
        for (int kind = 1; kind <= 2; ++kind) {
          for (int p = 0; p < records.Packets(i, g, kind).Count(); ++p) {
            std::cout << "    " << (kind == 1 ? "tx " : "rx ") << records.Packets(i, g, kind).Name(p) << ": "
                      << d.Parts().texts.FormatPacketView(i, g, kind, p) << "\n";
          }
        }
      }
    }
    for (int i = 0; i < records.Sequences().Count(); ++i) {
      std::cout << "sequence " << i << " " << records.Sequences().Name(i) << " entries";
      for (int e = 0; e < records.SequenceEntries(i).Count(); ++e) {
        std::cout << " " << records.SequenceEntries(i).Get(e)->GroupId << "/" << records.GetSequenceErrorGroup(i, e);
      }
      std::cout << "\n";
    }
    for (int i = 0; i < records.ModbusAdvances().Count(); ++i) {
      std::cout << "modadv " << i << " " << records.ModbusAdvances().Name(i) << " rows";
      for (int t = 0; t < 4; ++t) std::cout << " " << records.GetModbusAdvanceItemCount(i, t);
      std::cout << "\n";
    }
    for (int i = 0; i < records.BACnets().Count(); ++i) {
      std::cout << "bacnet " << i << " " << records.BACnets().Name(i) << " objects " << records.GetBACnetObjectCount(i) << "\n";
    }
  } else {
    throw std::runtime_error("unknown dump " + what);
  }
  return true;
}

bool Driver::Image() {
  const std::string what = Next("image kind");
  std::vector<std::uint8_t> image;
  if (what == "group") {
    const int gl = Int("group list"), g = Int("group");
    platform::ArchiveWriter writer;
    BlxArchive ar(writer);
    Doc().Parts().images.SerializeGroup(ar, gl, g, 1);
    image = writer.Bytes();
    if (image.empty()) return false;
  } else if (what == "grouplist") {
    image = Doc().Parts().images.BuildGroupListImage(Int("group list"));
  } else if (what == "sequence") {
    image = Doc().Parts().images.BuildSequenceImage(Int("sequence"));
  } else {
    throw std::runtime_error("unknown image " + what);
  }
  if (image.empty()) return false;
  return WriteWholeFile(m_notifier, Next("file"), image);
}

bool Driver::CommSettings() {
  static const std::pair<const char*, int> kWords[] = {
      {"CommType", kCommType}, {"SlaveID", kSlaveID},       {"IPAddr", kIPAddr},       {"IPPort", kIPPort},
      {"AutoRetry", kAutoRetry}, {"Timeout", kTimeout},     {"ComPortNum", kComPortNum}, {"BaudRate", kBaudRate},
      {"Format", kFormat},     {"TransMode", kTransMode},   {"CommSpeed", kCommSpeed},
      {"TCPDelay", kTCPDelay},   {"DriverID", kDriverID},
  };
  // KEY=VALUE arguments up to the next command.
  while (m_pos < m_args.size() && m_args[m_pos].find('=') != std::string::npos) {
    const std::string arg = Next("setting");
    const std::string key = arg.substr(0, arg.find('='));
    bool known = false;
    for (const auto& [name, word] : kWords) {
      if (key != name) continue;
      Doc().Parts().records.comm[static_cast<std::size_t>(word)] =
          static_cast<std::int32_t>(std::strtoul(arg.c_str() + key.size() + 1, nullptr, 10));
      known = true;
    }
    if (!known) throw std::runtime_error("unknown link setting " + key);
  }
  return Doc().Parts().links.SaveCommSettings();
}

bool Driver::IniSet() {
  const CIni ini(Next("file"));
  // The writer refuses such a link too; this says why.
  std::string refusal;
  if (!platform::WriteTarget(ini.GetPathName(), &refusal)) {
    std::cerr << "blxcli: " << refusal << "\n";
    return false;
  }
  const std::string section = Next("section");
  // KEY=VALUE arguments up to the next command.
  while (m_pos < m_args.size() && m_args[m_pos].find('=') != std::string::npos) {
    const std::string arg = Next("key");
    const std::size_t eq = arg.find('=');
    qrv::WriteFailures writes;
    if (!writes.Run(ini.GetPathName(), [&] { return ini.WriteString(section, arg.substr(0, eq), arg.substr(eq + 1)); })) {
      m_notifier.WriteFailed(writes.Path(), writes.Reason());
      return false;
    }
  }
  return true;
}

bool Driver::Command(const std::string& name) {
  if (name == "new") {
    NewDocument();
    return m_doc->OnNewDocument();
  }
  if (name == "load") {
    NewDocument();
    return m_doc->OnOpenDocument(Next("path"));
  }
  if (name == "save") return Doc().OnSaveDocument(Next("path"));
  if (name == "family") {
    Doc().Parts().records.comm[kPLCSeries] = Int("family");
    Doc().RebuildWorkspaceTree();
    return true;
  }
  if (name == "add") return Add();
  if (name == "rename") return Rename();
  if (name == "delete") return Delete();
  if (name == "select") {
    const int list = Int("list index");
    Doc().Parts().selection = {list, Int("item index")};
    return true;
  }
  if (name == "move") return Move();
  if (name == "renumber") {
    const int gl = Int("group list"), g = Int("group");
    Doc().Parts().records.ResolveCommandJumps(gl, g);
    Doc().Parts().records.RenumberCommands(gl, g);
    Doc().Parts().records.UpdateCommandJumps(gl, g);
    return true;
  }
  if (name == "place") {
    const std::string what = Next("record kind");
    const int i = Int("index"), rack = Int("rack"), slot = Int("slot");
    CBrellixDoc& d = Doc();
    ProjectRecords& records = d.Parts().records;
    auto place = [&](auto* record) {
      if (!record) return false;
      record->Rack = rack;
      record->Slot = slot;
      return true;
    };
    // A module's BACnet map goes where the module goes, as the module's form keeps them.
    if (what == "module") return place(records.Modules().Get(i)) && (!records.BACnets().Get(i) || place(records.BACnets().Get(i)));
    if (what == "grouplist") return place(records.GroupLists().Get(i));
    if (what == "sequence") {
      const int port = Int("port");
      return place(records.Sequences().Get(i)) && (records.Sequences().Get(i)->Port = port, true);
    }
    if (what == "modadv") {
      const int port = Int("port");
      return place(records.ModbusAdvances().Get(i)) && (records.ModbusAdvances().Get(i)->Port = port, true);
    }
    return false;
  }
  if (name == "port-word") {
    const int i = Int("module"), reg = Int("register"), value = Int("value");
    BLXCOM* m = Doc().Parts().records.Modules().Get(i);
    if (!m || reg < 0 || reg >= 128) return false;
    m->params.SetWord(reg, static_cast<std::uint16_t>(value));
    return true;
  }
  if (name == "bind") {
    const int seq = Int("sequence");
    return Doc().Parts().records.SetSequenceGroupListName(seq, Next("group list name"));
  }
  if (name == "link-packets") {
    const int gl = Int("group list"), g = Int("group"), c = Int("command");
    const int send = Int("send packet"), recv = Int("receive packet");
    const int success = Int("success goto"), fail = Int("fail goto");
    if (!Doc().Parts().records.Commands(gl, g).Get(c)) return false;
    Doc().Parts().records.SetCommandPackets(gl, g, c, send, recv);
    Doc().Parts().records.SetCommandJumps(gl, g, c, success, fail);
    Doc().Parts().records.RenumberCommandPackets(gl, g);
    Doc().Parts().records.UpdateCommandJumps(gl, g);
    return true;
  }
  if (name == "copy") return Copy();
  if (name == "paste") return Paste();
  if (name == "dump") return Dump();
  if (name == "image") return Image();
  if (name == "import-exchange") return Doc().ImportExchangeFiles(Next("folder"), "");
  if (name == "import-tool") {
    const std::string folder = Next("folder");
    return Doc().ImportHardwareConfig(folder, Next("name")) && !Doc().WorkFailed();
  }
  if (name == "ini-write") return Doc().ExportProjectIni();
  if (name == "comm-settings") return CommSettings();
  if (name == "ini-set") return IniSet();
  if (name == "link") return Link();
  if (name == "transfer") return Transfer();
  if (name == "answer" || name == "choose" || name == "download" || name == "upload" || name == "batch")
    return Job(name);
  if (name == "serial") {
    if (!m_serial) m_serial = std::make_unique<SerialVerbs>(Doc(), [this](const char* what) { return Next(what); });
    return m_serial->Serial();
  }
  throw std::runtime_error("unknown command " + name);
}

int Driver::Run() {
  std::string programFolder = platform::ProgramFolder();
  std::string configFolder = platform::WritableProgramSubfolder("Config");
  if (m_args.size() >= 2 && m_args[0] == "--program-folder") {
    programFolder = m_args[1];
    configFolder = platform::JoinPath(programFolder, "Config");
    m_pos = 2;
  }
  m_shell.programFolder = programFolder;
  m_shell.configFolder = configFolder;
  // The report and step texts in the program's own words, when its UI text
  // file is in the program folder.
  const shell::TextCatalogue catalogue(shell::ChooseUiTextFile(programFolder, 1033));
  for (int id = 1; id <= kLastUiText; ++id) {
    std::string text = catalogue.RawUiText(id);
    if (!text.empty()) m_notifier.uiTexts[id] = std::move(text);
  }
  try {
    while (m_pos < m_args.size()) {
      const std::string name = Next("command");
      // A file the command could not write fails it, whatever else it did.
      const bool ok = Command(name) && !WriteFailed();
      FlushMessages();
      if (!ok) {
        std::cerr << "blxcli: " << name << " refused\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    FlushMessages();
    std::cerr << "blxcli: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Driver driver(std::vector<std::string>(argv + 1, argv + argc));
  return driver.Run();
}
