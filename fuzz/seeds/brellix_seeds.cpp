// Seeds of the Brellix targets, from the document's own writers: project
// files, the clipboard stream of every type, and packet items of each class.
#include "fuzz/seeds/brellix_seeds.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/segment_editors.h"
#include "brellix/core/editors/ip_list_dlg.h"
#include "common/core/ini/ini.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/shell/recent_files.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/manager_exchange.h"
#include "brellix/core/transfer/manager_frames.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/support/fake_kesto_module.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/common/modbus_framing.h"
#include "support/rich_project.h"

namespace fuzzseeds {

namespace {

// A file that cannot be opened gives an empty vector, not an error, because the iterators over a
// failed stream are equal from the start. A writer that saved nothing therefore shows up as an
// empty seed.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// BLXProj.ini as the import and the writer leave it, NUL, PLC_Hw.ini.
void ExchangeSeeds(const PutFn& put) {
  using namespace blx;
  // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char pattern[] = "/tmp/blx_seedsXXXXXX";
  // Without a folder the function returns before the first put, and no blx_exchange seed is made.
  if (!::mkdtemp(pattern)) return;
  const std::string folder = pattern;
  // The same text goes to disk for the import and behind the NUL in both seeds, so the two halves
  // of a seed belong together.
  const std::string hw =
      "[HW_CFG]\r\nRACK_ID1=0\r\nRACK_ID2=3\r\n"
      "[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=17\r\nFWVER=4098\r\n"
      "[SLOT111]\r\nMODULE_ID=15841\r\nSYNCH_ID=18\r\nFWVER=4099\r\n"
      "[COM_MAN]\r\nDRIVER_NAME=Drv\r\nCON_INTERFACE=1\r\nCOM_NUM=3\r\nTARGET_IP=10.0.0.7\r\n";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the import below looks for it.
  std::ofstream(folder + "/PLC_Hw.ini", std::ios::binary) << hw;
  // Reads BLXProj.ini at the moment of the call, so it has to run after the step that writes the
  // file and before the next one changes it. The zero byte can mark the join because hw holds
  // none.
  const auto seed = [&](const char* name) {
    std::vector<std::uint8_t> bytes = FileBytes(folder + "/BLXProj.ini");
    bytes.push_back(0);
    bytes.insert(bytes.end(), hw.begin(), hw.end());
    put("blx_exchange", name, bytes);
  };
  {
    CBrellixDoc doc;
    doc.OnNewDocument();
    doc.ImportExchangeFiles(folder, "seed");
    // Taken now because the second document writes to the same BLXProj.ini path further down.
    seed("default");
  }
  CBrellixDoc doc;
  doc.OnNewDocument();
  doc.Parts().records.comm[kPLCSeries] = kOrunel;
  blxtest::BuildRichProject(doc);
  doc.Parts().records.Modules().Get(0)->Slot = 1;
  // 17 is the SYNCH_ID that hw gives in [SLOT10], so the project's first module and the hardware
  // text carry the same number.
  doc.Parts().records.Modules().Get(0)->SyncId = 17;
  doc.Parts().records.BACnets().Get(0)->Rack = 1;
  doc.Parts().records.BACnets().Get(0)->Slot = 1;
  doc.Parts().records.GroupLists().Get(0)->Rack = 1;
  doc.Parts().records.GroupLists().Get(0)->Slot = 1;
  doc.Parts().records.Sequences().Get(0)->Rack = 1;
  doc.Parts().records.Sequences().Get(0)->Slot = 1;
  doc.Parts().records.Sequences().Get(0)->Port = 1;
  // Added after the Get(0) lines above, so rack 1, slot 1 is set on the records the rich project
  // already had.
  doc.Parts().edits.AddGroupList();
  doc.Parts().edits.AddSequence();
  // The paths have to be set before WriteProjectIni, which takes no path of its own; they lead
  // back to the folder that the seed lambda reads.
  doc.Exchange().SetExchangeFiles(folder + "/PLC_Hw.ini", folder + "/BLXProj.ini");
  doc.WriteProjectIni();
  seed("rich");
  // Has to stay last, since both seeds are read from this folder.
  std::filesystem::remove_all(folder);
}

// The tool's project INI (as the import tests' fixtures write it), with the
// port modes an Ilkara save adds, NUL, EIPNodeList.ini; the first byte picks
// the import mode, a named node and the family.
void HardwareImportSeeds(const PutFn& put) {
  const std::string ini =
      "[HW_CFG]\r\nRACK_ID1=0\r\nRACK_ID2=3\r\n[PRJ_DATA]\r\nPROJECT_NAME=Plant\r\n"
      "[SLOT20]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=40\r\nCURRENT_FW_VERSION=4100\r\n"
      "[SLOT21]\r\nMODULE_ID=0x02000401\r\nSYNCH_ID=41\r\nPORT_MODE1=1\r\nPORT_SLAVE1=3\r\n"
      "[COM_MAN]\r\nDRIVER_NAME=Drv\r\nCON_INTERFACE=2\r\nCOM_NUM=7\r\n";
  const std::string nodes =
      "[COM_MAN]\r\nDRIVER_ID=4\r\nTARGET_PORT=5021\r\nDRIVER_NAME=EipDrv\r\n[Node_1]\r\nIP=192.168.10.3\r\n";
  // The three seeds share both texts and differ in the first byte alone: 0 sets no bit, 3 sets the
  // two lowest and 4 sets the third.
  const std::pair<std::uint8_t, const char*> seeds[] = {{0, "orunel"}, {3, "node-import-mode"}, {4, "ilkara"}};
  for (const auto& [flags, name] : seeds) {
    // Braces make a vector of one element with this value. Parentheses would make a vector of that
    // many zeros, and the import byte would be lost for flags 0.
    std::vector<std::uint8_t> bytes{flags};
    bytes.insert(bytes.end(), ini.begin(), ini.end());
    bytes.push_back(0);
    bytes.insert(bytes.end(), nodes.begin(), nodes.end());
    put("blx_hw_import", name, bytes);
  }
}

// The start lines of the batch run's jobs, after the byte that picks the
// failing routines (none).
void BatchArgsSeeds(const PutFn& put) {
  // Each pair is a seed name and its line. The doubled backslashes are single ones in the seed,
  // and the quoted path in the last entry contains a space, so there the quotes matter to how the
  // line splits.
  const std::pair<const char*, const char*> lines[] = {
      {"serial-upload", "1033 0 0 3,9600,10,2 1 0 0"},
      {"ethernet-upload", "1033 0 1 127.0.0.1 0 0 0"},
      {"kesto-download", "1033 0 2 3,9600,10,2 1 0 0 @/Job.blx"},
      {"orunel-download", "1033 1 2 4,19200,10,2 7 1 0 @/Job.blx"},
      {"orunel-download-quoted", "1033 1 2 4,19200,10,2 7 1 0 '@/Job.blx'"},
      {"tool-import", "1033 4 1 x x x x 'ToolP\\HW\\Cell'"},
      {"node-import", "1033 3 Node_1 x x x x 'ToolP/HW/Cell'"},
      {"exchange-import", "1033 1 3 x x x x 'Projects\\Press 4\\file'"},
  };
  for (const auto& [name, line] : lines) {
    std::vector<std::uint8_t> bytes{0};
    // The length leaves out the literal's terminating zero, so the seed ends with the last
    // character of the line.
    bytes.insert(bytes.end(), line, line + std::char_traits<char>::length(line));
    put("blx_batch_args", name, bytes);
  }
}

// The in-process module, keeping each reply as the upload target reads it:
// a 16-bit big-endian length, then the frame.
class ReplyRecorder : public blxtest::FakeManagerLink {
 public:
  // Passes the call to the fake and hands its result back unchanged, so the transfer code runs the
  // same whether or not it is recorded. The copy is made after the base call because that call
  // fills the buffer.
  int RecvCommMan(int conn, int* status, std::uint8_t* buffer, comm::io::ReplyWait replyWait) override {
    const int n = FakeManagerLink::RecvCommMan(conn, status, buffer, replyWait);
    // A result of zero or less adds nothing, so a failed or empty receive leaves no trace in the
    // recording.
    if (n > 0 && recording) {
      // High byte first: a frame of 300 bytes (0x012C) is recorded as 01 2C and then its 300
      // bytes.
      replies.push_back(static_cast<std::uint8_t>(n >> 8));
      replies.push_back(static_cast<std::uint8_t>(n));
      replies.insert(replies.end(), buffer, buffer + n);
    }
    return n;
  }
  // Starts off so that the answers to the downloads that fill the module stay out; the seed
  // functions turn it on just before the reads they want kept.
  bool recording = false;
  std::vector<std::uint8_t> replies;
};

// The module's own answers to reads of one to eight words at rack 2, slot
// 5, each first behind a frame for another slot (which a read passes over).
void ManagerReplySeeds(const PutFn& put) {
  for (std::uint8_t words : {1, 2, 8}) {
    // A new module for each word count, so the replies of one size do not pile up in the seed of
    // the next.
    ReplyRecorder module;
    // Two bytes for each word at the address read below: eight words store 16 bytes of 0x42.
    module.Put(4, 0x101, std::vector<std::uint8_t>(2u * words, 0x42));
    module.recording = true;
    blx::ManagerExchange ex(module, {9, 0x7F000001u, 502, 3, 100}, nullptr, nullptr);
    // Sized for the largest count in the loop, eight words of two bytes; a larger count there
    // needs a larger buffer here. The contents are not used, as the seed comes from the recording.
    std::uint8_t out[16];
    ex.Read({1, 3, 2, 5}, 4, 0x101, words, out);
    // The leading byte is the word count less one, so 1, 2 and 8 words are written as 0, 1 and 7.
    // The recorded replies follow with their length prefixes already in place.
    std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(words - 1)};
    input.insert(input.end(), module.replies.begin(), module.replies.end());
    put("manager_reply", "words-" + std::to_string(words), input);
    // The same answer behind another slot's.
    std::vector<std::uint8_t> stray(module.replies.begin() + 2, module.replies.end());
    // Byte 6 of the frame is the slot: the read asked for slot 5, and 6 makes this another slot's
    // answer. The copy above skipped the two length bytes, so the index counts from the start of
    // the frame and needs a reply to have been recorded.
    stray[6] = 6;
    // The changed frame lost its prefix when it was copied, so the length is written again, high
    // byte first, before the genuine reply is added with its own prefix.
    std::vector<std::uint8_t> behind = {static_cast<std::uint8_t>(words - 1),
                                        static_cast<std::uint8_t>(stray.size() >> 8),
                                        static_cast<std::uint8_t>(stray.size())};
    behind.insert(behind.end(), stray.begin(), stray.end());
    behind.insert(behind.end(), module.replies.begin(), module.replies.end());
    put("manager_reply", "words-" + std::to_string(words) + "-behind-another-slot", behind);
  }
}

// Our own downloads into the module, then the uploads' replies.
void ManagerUploadSeeds(const PutFn& put) {
  using namespace blx;
  // Zero rows gives the empty tables, 3 a short one and 70 a longer one; each count gets its own
  // document, module and seed.
  for (int rows : {0, 3, 70}) {
    CBrellixDoc doc;
    doc.Parts().records.comm[kPLCSeries] = kOrunel;
    doc.Parts().records.comm[kAutoRetry] = 1;
    doc.Parts().edits.AddModule();
    doc.Parts().records.Modules().Get(0)->Rack = 1;
    doc.Parts().records.Modules().Get(0)->Slot = 2;
    // No line here adds a BACnet record, so Get(0) relies on one existing once the module has been
    // added.
    BACnet& b = *doc.Parts().records.BACnets().Get(0);
    b.Rack = 1;
    b.Slot = 2;
    // The count and the filled rows have to agree: the loop below sets exactly the first
    // ObjectCount entries, and none when rows is 0.
    b.ObjectCount = static_cast<std::uint16_t>(rows);
    for (int r = 0; r < rows; ++r) {
      b.rows[static_cast<std::size_t>(r)].BlxStart = static_cast<std::uint16_t>(r);
      b.desc[static_cast<std::size_t>(r)].Set("Object " + std::to_string(r));
    }
    // A group list with its sequence on COM1 and an item set on COM2.
    doc.Parts().edits.AddGroupList();
    doc.Parts().records.GroupLists().Get(0)->Rack = 1;
    doc.Parts().records.GroupLists().Get(0)->Slot = 2;
    doc.Parts().edits.AddGroup(0);
    // Gives 1, 1 and 8 commands for 0, 3 and 70 rows. The added one means there is a command even
    // without rows before the packet is added.
    for (int c = 0; c < rows / 10 + 1; ++c) doc.Parts().edits.AddCommand(0, 0);
    doc.Parts().edits.AddPacket(0, 0, 1);
    doc.Parts().edits.AddSequence();
    doc.Parts().edits.AddSequenceGroup(0, 1, 0);
    doc.Parts().edits.AddModbusAdvance();
    for (int r = 0; r < rows; ++r) doc.Parts().edits.AddModbusAdvanceItem(0, 1);
    ReplyRecorder module;
    ManagerRoute transfers(doc.TransferSide(), module);
    // The downloads fill the module with the document's records, so that the uploads below have
    // something to be answered with. They address rack 1, slot 2, the place set on the records
    // above, and run while recording is still off.
    transfers.DownloadModuleParamsByManager(1, 0, 1, 2, 0);
    transfers.DownloadBacnetByManager(1, 0, 1, 2, 0);
    transfers.DownloadGroupListsByManager(1, 0, 1, 2, 0);
    transfers.DownloadSequencesByManager(1, 0, 1, 2, 1, 0);
    transfers.DownloadModAdvByManager(1, 0, 1, 2, 2, 0);
    module.recording = true;
    // In the order the fuzz target runs them.
    transfers.UploadBacnetByManager(1, 0, 1, 2);
    transfers.UploadModuleParamsByManager(1, 0, 1, 2);
    // Nothing was downloaded to rack 2, slot 3, so this records how the module answers for a place
    // that was not filled.
    transfers.UploadModuleParamsByManager(1, 0, 2, 3);
    transfers.UploadGroupListsByManager(1, 0, 1, 2);
    // The last argument is the port, and it has to match the download: sequences on 1, the item
    // set on 2.
    transfers.UploadSequencesByManager(1, 0, 1, 2, 1);
    transfers.UploadModAdvByManager(1, 0, 1, 2, 2);
    put("manager_upload", "rows-" + std::to_string(rows), module.replies);
  }
}

// The in-process Kesto module, keeping each controller reply as the upload
// target reads it: a 16-bit big-endian length, the status byte, the payload.
class KestoReplyRecorder : public blxtest::FakeKestoModule {
 public:
  // Unlike the manager recorder, this one also records failed calls, so the recording holds one
  // entry for each response asked for while it is on.
  int ResponseKestoCR(int type, int handle, int* status, std::uint8_t* buffer,
                      comm::io::ReplyWait replyWait) override {
    const int n = FakeKestoModule::ResponseKestoCR(type, handle, status, buffer, replyWait);
    if (!recording) return n;
    // The length counts the status byte too. A result of 4 is recorded as 00 05, the status and
    // four bytes; a result of 0 as 00 01 and the status; a negative one as 00 00 with nothing
    // behind it.
    const int length = n < 0 ? 0 : n + 1;
    replies.push_back(static_cast<std::uint8_t>(length >> 8));
    replies.push_back(static_cast<std::uint8_t>(length));
    if (length) {
      // Only the low byte of the status is kept. The pointer is read here, so a recorded call
      // needs a valid one.
      replies.push_back(static_cast<std::uint8_t>(*status));
      replies.insert(replies.end(), buffer, buffer + n);
    }
    return n;
  }
  bool recording = false;
  std::vector<std::uint8_t> replies;
};

// Our own controller-route downloads into the module, then the uploads' replies.
void ControllerUploadSeeds(const PutFn& put) {
  using namespace blx;
  for (int rows : {0, 3, 40}) {
    CBrellixDoc doc;
    doc.Parts().records.comm[kPLCSeries] = 0;
    doc.Parts().records.comm[kCommType] = 0;
    doc.Parts().records.comm[kAutoRetry] = 1;
    doc.Parts().edits.AddModule();
    doc.Parts().records.Modules().Get(0)->Slot = 4;
    BACnet& b = *doc.Parts().records.BACnets().Get(0);
    b.Slot = 4;
    b.ObjectCount = static_cast<std::uint16_t>(rows);
    for (int r = 0; r < rows; ++r) {
      b.rows[static_cast<std::size_t>(r)].BlxStart = static_cast<std::uint16_t>(r);
      b.desc[static_cast<std::size_t>(r)].Set("Object " + std::to_string(r));
    }
    doc.Parts().edits.AddModbusAdvance();
    ModAdvTable& t = doc.Parts().records.ModbusAdvances().Get(0)->tables[1];
    // The count is set directly instead of adding items one by one, so it has to match the number
    // of descriptions written by the next loop.
    t.ItemCount = static_cast<std::uint16_t>(rows);
    for (int r = 0; r < rows; ++r) t.desc[static_cast<std::size_t>(r)].Set("Item " + std::to_string(r));
    doc.Parts().edits.AddGroupList();
    doc.Parts().records.GroupLists().Get(0)->Slot = 4;
    // The remainders vary the shape between seeds: 0, 3 and 40 rows give 0, 3 and 0 groups here,
    // and 0, 3 and 5 sequence entries below. The last seed thus has sequence entries but no added
    // groups.
    for (int g = 0; g < rows % 5; ++g) doc.Parts().edits.AddGroup(0);
    doc.Parts().edits.AddSequence();
    for (int e = 0; e < rows % 7; ++e) doc.Parts().edits.AddSequenceGroup(0, 1, 0);
    KestoReplyRecorder module;
    module.pollsUntilDone = 0;
    ControllerRoute route(doc.TransferSide(), module);
    // Downloads and uploads share this one position, so the uploads read back what the downloads
    // stored.
    constexpr int kPosition = 103;
    route.DownloadModuleParamsByPlc(1, 0, kPosition, 0);
    route.DownloadModAdvByPlc(1, 0, kPosition, 1, 0);
    route.DownloadGroupListsByPlc(1, 0, kPosition, 0);
    route.DownloadSequencesByPlc(1, 0, kPosition, 2, 0);
    route.DownloadBacnetByPlc(1, 0, kPosition, 0);
    // From here on the replies go into the seed. They are stored without the request that caused
    // them, so the order of the uploads below is part of what the seed means, and changing it
    // changes which reply answers which read.
    module.recording = true;
    route.UploadModuleParamsByPlc(1, 0, kPosition);
    route.UploadModAdvByPlc(1, 0, kPosition, 1);
    route.UploadGroupListsByPlc(1, 0, kPosition);
    route.UploadSequencesByPlc(1, 0, kPosition, 2);
    route.UploadBacnetByPlc(1, 0, kPosition);
    // The one upload with no download before it: its replies come from what the fake module holds
    // by itself.
    route.UploadHistoryByPlc(1, 0, kPosition);
    put("controller_upload", "rows-" + std::to_string(rows), module.replies);
  }
}

// IPList.ini as Brellix's IP list saves it after OK.
void BrellixIpListSeeds(const PutFn& put) {
  // The process id keeps two generators running at once out of each other's folder; the removal
  // below clears what an earlier process with the same id may have left.
  const std::string folder = std::filesystem::temp_directory_path().string() + "/blx_ip_list_seed_" +
                             std::to_string(::getpid());
  std::filesystem::remove_all(folder);
  blx::CIPListDlg dlg(folder + "/Config/IPList.ini");
  dlg.OnInitDialog();
  for (const char* address : {"192.168.1.5", "10.0.0.10", "10.0.0.1"}) {
    dlg.OnFieldChangedIP(address);
    dlg.OnAdd();
  }
  // This address is put in the field without OnAdd, so the seed shows what OK saves when the field
  // holds an address that was not added.
  dlg.OnFieldChangedIP("127.0.0.2");
  dlg.OnOK();
  put("blx_ip_list", "saved", FileBytes(folder + "/Config/IPList.ini"));
  std::filesystem::remove_all(folder);
}

// A controller project's hardware file with the port keys the MODBUS
// Advance wizard reads, in the sections of racks 1 and 2.
void WizardHardwareSeeds(const PutFn& put) {
  const std::string path = std::filesystem::temp_directory_path().string() + "/blx_wizard_hw_seed_" +
                           std::to_string(::getpid()) + ".hw";
  // The keys are written one at a time, so a file left from before could otherwise mix its own
  // keys into the seed.
  std::filesystem::remove(path);
  const CIni hw(path);
  const char* const values[][2] = {{"Param1", "0A,1"}, {"Param3", "4"},  {"Param4", "10,0"}, {"Param7", "1"},
                                   {"Param51", "1"},   {"Param11", "F7"}, {"Param13", "8"},   {"Param14", "6"},
                                   {"Param17", "0"},   {"Param71", "0"}};
  // Ten keys in each of three sections, 30 writes in all. The first digit of the section name is
  // the rack, so rack 1 appears twice and rack 2 once.
  for (const char* section : {"11", "13", "25"})
    for (const auto& [key, value] : values) hw.WriteString(section, key, value);
  put("blx_wizard_hardware", "ports", FileBytes(path));
  std::filesystem::remove(path);
}

// The start arguments: what Quorvin starts Brellix with (the language as
// the one argument) and the tool starts of the batch seeds, as one argument
// and split into separate ones.
void StartArgsSeeds(const PutFn& put) {
  const std::pair<const char*, const char*> starts[] = {
      {"from-quorvin", "2052"}, {"ethernet-upload", "1033 0 1 127.0.0.1 0 0 0"},
      {"kesto-download", "1033 0 2 3,9600,10,2 1 0 0 /plant/Job.blx"},
      {"orunel-download-quoted", "1033 1 2 1,19200,10,2 1 1 1 '/plant/Orunel batch.blx'"}, {"refused", "1031"}};
  for (const auto& [name, text] : starts) {
    std::vector<std::uint8_t> one(text, text + std::char_traits<char>::length(text));
    put("blx_start_args", std::string(name) + "-one", one);
    // Changes the bytes in place, so the one-argument seed has to be put first. Quotes are not
    // looked at: '/plant/Orunel batch.blx' splits into two arguments at its space. The starts
    // without a space, 2052 and 1031, give the same bytes under both names.
    std::replace(one.begin(), one.end(), static_cast<std::uint8_t>(' '), static_cast<std::uint8_t>(0));
    put("blx_start_args", std::string(name) + "-separate", one);
  }
}

// Brellix.ini as the program writes it: the link settings and the recent files.
void ConfigIniSeeds(const PutFn& put) {
  const std::string folder = std::filesystem::temp_directory_path() / ("blx-config-seed-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Declared before the document, which reaches it through a plain pointer in services, so the
  // shell is destroyed after the document.
  blx::RecordingShell shell;
  shell.configFolder = folder;
  blx::DocServices services;
  services.shell = &shell;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  // Set after OnNewDocument, so that starting the new document cannot replace these values.
  doc.Parts().records.comm[blx::kCommType] = 1;
  // The value is above the largest 32-bit signed number, so the cast stores it as a negative one
  // with the same bits.
  doc.Parts().records.comm[blx::kIPAddr] = static_cast<std::int32_t>(0xC0A80105u);
  doc.Parts().records.comm[blx::kIPPort] = 502;
  doc.Parts().links.SaveCommSettings();
  blx::shell::RecentFiles recent;
  for (const char* path : {"/plant/Line 1.blx", "/plant/Press&Cut.blx", "/home/op/Job.blx"}) recent.Add(path);
  // Goes into the file that should already hold the link settings, so the seed is read after both
  // saves.
  recent.Save(folder + "/Brellix.ini");
  put("blx_config_ini", "written", FileBytes(folder + "/Brellix.ini"));
  std::filesystem::remove_all(folder);
}

// Manager-route frames as Brellix builds them, for blxsim on UDP (route 0)
// and on the serial line in RTU form (route 2) for the Orunel profile.
void BlxsimManagerSeeds(const PutFn& put) {
  // A write carries two bytes for each word and a read carries none: a write of 4 words has
  // byteCount 18 in a 23-byte frame, a read of 9 words has 10 in 15 bytes. byteCount is the frame
  // size less 5 in both. Encode gets a bare pointer, so the buffer has to have its full size
  // beforehand.
  auto frame = [](std::uint16_t tag, std::uint16_t command, std::uint32_t address, std::uint16_t words) {
    blx::ManagerRequest r;
    r.station = 1;
    r.tag = tag;
    r.byteCount = static_cast<std::uint16_t>(tag == blx::kManagerWriteTag ? 10 + 2 * words : 10);
    r.rack = 1;
    r.slot = 2;
    r.command = command;
    r.address = address;
    r.wordCount = words;
    std::vector<std::uint8_t> out(15 + (tag == blx::kManagerWriteTag ? 2u * words : 0u), 0);
    r.Encode(out.data());
    return out;
  };
  const std::pair<std::string, std::vector<std::uint8_t>> frames[] = {
      {"read", frame(blx::kManagerReadTag, 0, 0, 9)}, {"write", frame(blx::kManagerWriteTag, 2, 0x10, 4)}};
  for (const auto& [name, f] : frames) {
    std::vector<std::uint8_t> udp{1 << 3};  // Orunel
    udp.insert(udp.end(), f.begin(), f.end());
    put("blxsim_requests", "orunel-manager-" + name, udp);
    // The first byte is 10: route 2 in the low bits and the same profile bit as the UDP seed. The
    // serial form has one more byte before the frame than the UDP form.
    std::vector<std::uint8_t> serial{2 | (1 << 3), 3};
    // rtuFrame takes the first byte apart from the rest, so the body starts at the second byte;
    // passing all of f would repeat the first.
    const std::vector<std::uint8_t> wire = simcommon::rtuFrame(f[0], std::vector<std::uint8_t>(f.begin() + 1, f.end()));
    serial.insert(serial.end(), wire.begin(), wire.end());
    put("blxsim_requests", "orunel-serial-" + name, serial);
  }
}

}  // namespace

// Calls put with a target name, a seed name and the bytes for every seed. The helpers share
// nothing but put and clean up their own temporary files, so their order does not matter; the
// clipboard, packet item and dialog seeds in the body share one rich document.
void BrellixSeeds(const PutFn& put) {
  using namespace blx;
  StartArgsSeeds(put);
  ConfigIniSeeds(put);
  BlxsimManagerSeeds(put);
  BrellixIpListSeeds(put);
  WizardHardwareSeeds(put);
  ManagerUploadSeeds(put);
  ManagerReplySeeds(put);
  ControllerUploadSeeds(put);
  // History areas as blxsim's modules record them (head, tail, count, ring).
  for (int series : {0, 2})
    for (bool wrapped : {false, true})
      put("history_records", "blxsim_" + std::to_string(series) + (wrapped ? "_wrapped" : "_plain"),
          blxsim::historyBlock(series, wrapped));
  {
    CBrellixDoc doc;
    doc.OnNewDocument();
    // Saved before the rich project is built into the same document, or there would be no empty
    // seed.
    put("blx_project", "empty", doc.SaveToBytes());
    blxtest::BuildRichProject(doc);
    put("blx_project", "rich", doc.SaveToBytes());
  }
  CBrellixDoc doc;
  doc.OnNewDocument();
  blxtest::BuildRichProject(doc);
  // The type, the two indexes and the rows go to CopyItems as they stand; an index of -1 marks one
  // that the entry does not give.
  struct Copy {
    int type, first, second;
    std::vector<int> rows;
    const char* name;
  };
  const Copy copies[] = {
      {kPasteGroupList, -1, -1, {0}, "group-list"}, {kPasteGroup, 0, -1, {0, 1}, "groups"},
      {kPasteCommand, 0, 0, {0, 1, 2}, "commands"},   {kPasteTxPacket, 0, 0, {0}, "tx-packet"},
      {kPasteRxPacket, 0, 0, {0}, "rx-packet"},       {kPasteModAdv, -1, -1, {0}, "modadv"},
      {kPasteModAdvRw, -1, 0, {0, 1}, "modadv-rows"}, {kPasteBACnetRow, 0, -1, {0, 1}, "bacnet-rows"},
  };
  for (const Copy& c : copies) {
    std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(0)};
    // The first byte picks the paste type (its index among the twelve).
    static const int kTypes[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15};
    // Types 6 to 8 are not in the table, so the index is not simply the type less one: type 9 gets
    // index 5. A type missing from the table would leave the byte at 0, the index of type 1.
    for (std::uint8_t i = 0; i < 12; ++i) {
      if (kTypes[i] == c.type) seed[0] = i;
    }
    const auto bytes = doc.Parts().clipboard.CopyItems(c.type, c.first, c.second, c.rows);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    put("blx_clipboard", c.name, seed);
  }
  for (int kind = 1; kind <= 2; ++kind) {
    const auto items = doc.Parts().records.PacketItems(0, 0, kind, 0);
    for (int i = 0; i < items.Count(); ++i) {
      const PacketMsg& item = *items.Get(i);
      // Here the length is low byte first, unlike in the recorded replies: 300 is written as 2C
      // 01. It is the item's DataLength field, not the size of Data, which follows whole.
      std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(kind), item.ItemClass, item.ItemFormat,
                                     static_cast<std::uint8_t>(item.DataLength & 0xFF),
                                     static_cast<std::uint8_t>(item.DataLength >> 8)};
      seed.insert(seed.end(), item.Data.begin(), item.Data.end());
      put("blx_item_text", "item-" + std::to_string(kind) + "-" + std::to_string(i), seed);
      // The segment dialogs take the same bytes (the class as its index from 1).
      seed[1] = static_cast<std::uint8_t>(item.ItemClass - 1);
      put("editor_presets", "item-" + std::to_string(kind) + "-" + std::to_string(i), seed);
    }
  }
  // What the segment dialogs write: their defaults and a few typed values.
  {
    using namespace blx::editors;
    // Builds the same five leading bytes as the item seeds, but with the high length byte fixed at
    // 0, so the bytes passed in may number at most 255.
    auto segment = [&](const std::string& name, int kindSeries, int classIndex, int format, const Bytes& bytes) {
      std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(kindSeries), static_cast<std::uint8_t>(classIndex),
                                     static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(bytes.size()), 0};
      seed.insert(seed.end(), bytes.begin(), bytes.end());
      put("editor_presets", name, seed);
    };
    CPktMsgEditDlg constant(blx::PartsFor<CPktMsgEditDlg>(doc.Parts()));
    // Each dialog is started, changed and closed with OnOK before its format and bytes are read,
    // since those are the result of the OK.
    constant.OnInitDialog();
    constant.SetText(CPktMsgEditDlg::kValue, "0D0A");
    constant.OnOK();
    segment("constant-hex", 0, 0, constant.m_nFormat, constant.m_bytes);
    CPktMsgVarEditDlg variable(blx::PartsFor<CPktMsgVarEditDlg>(doc.Parts()));
    // Set before OnInitDialog, unlike the changes in the other dialogs, so that the dialog starts
    // from these bytes.
    variable.m_bytes = DefaultVariableBytes();
    variable.OnInitDialog();
    variable.OnOK();
    segment("variable-tx", 0, 1, variable.m_nFormat, variable.m_bytes);
    // The shift binds tighter than the bars, so the first byte is 1, 4 and 0x30 together, 0x35.
    // The bytes are those of the variable-tx seed under another kind and class index.
    segment("variable-rx-ilkara", 1 | 2 << 1 | 0x30, 3, variable.m_nFormat, variable.m_bytes);
    CPktMsgLenDlg length(blx::PartsFor<CPktMsgLenDlg>(doc.Parts()));
    length.OnInitDialog();
    length.Select(CPktMsgLenDlg::kClass, 1);
    // 300 is 0x012C, too large for one byte, so the value needs the two-byte length chosen above.
    length.SetText(CPktMsgLenDlg::kValue, "300");
    length.OnOK();
    segment("length-two", 0, 4, length.m_nFormat, length.m_bytes);
    CPktMsgChkDlg checksum(blx::PartsFor<CPktMsgChkDlg>(doc.Parts()));
    checksum.OnInitDialog();
    checksum.Select(CPktMsgChkDlg::kClass, 3);
    checksum.SetChecked(CPktMsgChkDlg::kReverse, true);
    checksum.OnOK();
    segment("checksum-crc16", 0, 5, checksum.m_nFormat, checksum.m_bytes);
  }
  // These last three use documents of their own or fixed text, so nothing done to the document
  // above reaches their seeds.
  ExchangeSeeds(put);
  HardwareImportSeeds(put);
  BatchArgsSeeds(put);
}

}  // namespace fuzzseeds
