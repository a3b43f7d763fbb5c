// The manager route's sections end to end: group lists, sequences and item
// sets of a project through the combined transfers, the real libRavlink and
// qrvmanager's UDP driver to the Orunel and Ilkara controllers of blxsim.
// Checks the frames in blxsim's log, the module memory blxsim dumps, uploads
// into other projects, blxsim's faults and the wizard's download.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/project_routes.h"
#include "brellix/core/transfer_routes.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/control_commands.h"
#include "tests/e2e/manager_process.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Without QRV_SOURCE_DIR the profiles are looked up from the working directory, so the tests then
// have to run in the source root.
std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

// Builds the form in which names are stored: the text, then zeros up to the width. Text("Meters",
// 32) is 6 letters and 26 zeros. The text must not be longer than the width, since the copy does
// not check it.
Bytes Text(const std::string& s, std::size_t width) {
  Bytes b(width, 0);
  std::copy(s.begin(), s.end(), b.begin());
  return b;
}

// One project with its link to the manager and its routes.
struct Project {
  Project(int family, int udpPort, int managerPort, blx::RecordingDialogs* dialogs = nullptr) {
    // The document gets pointers to members of this object, so a Project must stay where it is;
    // NewProject creates it on the heap for that reason among others to keep its address fixed.
    blx::DocServices s;
    s.progress = &progress;
    s.notifier = &notifier;
    s.clock = &clock;
    s.shell = &shell;
    s.dialogs = dialogs;
    s.routes = &routes;
    doc = std::make_unique<blx::CBrellixDoc>(s);
    projectRoutes = std::make_unique<blx::ProjectRoutes>(doc->TransferSide(), routes);
    // These settings have to be in place before OpenLink below. kIPPort is the simulator's UDP
    // port, while the manager's own port reaches the document through the shell.
    blx::CommParam& c = doc->Parts().records.comm;
    c[blx::kPLCSeries] = family;
    c[blx::kDriverID] = 3;
    c[blx::kIPAddr] = 0x7F000001;
    c[blx::kIPPort] = udpPort;
    c[blx::kAutoRetry] = 2;
    c[blx::kTimeout] = 1000;
    shell.talvexPort = managerPort;
    link = doc->OpenLink();
    // A constructor cannot use the ASSERT macros, which return from the function, so a link that
    // did not open is only recorded as a failure here.
    EXPECT_GT(link, 0);
  }
  // The link is closed while the document and its services still exist, because members are
  // destroyed after this body.
  ~Project() { doc->CloseLink(link); }
  blx::ManagerRoutines& T() { return routes.Manager(); }

  // The order matters: the services and routes come before doc and projectRoutes, so they are
  // built first and destroyed last, and the pointers handed to the document stay valid for its
  // whole life.
  blx::RecordingProgress progress;
  blx::RecordingNotifier notifier;
  blx::RecordingClock clock;
  blx::RecordingShell shell;
  blx::TransferRoutes routes;
  std::unique_ptr<blx::CBrellixDoc> doc;
  std::unique_ptr<blx::ProjectRoutes> projectRoutes;
  int link = -1;
};

class ManagerSections : public ::testing::Test {
 protected:
  // Called first in each test instead of SetUp, because the profile differs. NewProject needs both
  // port numbers that are settled here.
  void Start(const std::string& profile) {
    folder = fs::temp_directory_path() / ("blxsections-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The manager needs a folder that only its owner can enter, whatever the umask made of it.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    blxsim::BlxSimOptions o;
    o.modbusTcp = false;
    sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(Profile(profile)), o);
    sim->start();
    manager = std::make_unique<e2e::ManagerProcess>(folder);
    managerPort = manager->Port();
    ASSERT_GT(managerPort, 0);
  }
  void TearDown() override {
    // The manager stops before the simulator it sends to, and the folder goes last because the
    // manager was started on it.
    manager.reset();
    sim.reset();
    fs::remove_all(folder);
  }
  // Each project opens its own link to the one manager, so two of them can work on the same module
  // within a test.
  std::unique_ptr<Project> NewProject(int family, blx::RecordingDialogs* dialogs = nullptr) {
    return std::make_unique<Project>(family, sim->udpPort(), managerPort, dialogs);
  }
  std::string Sim(const std::string& command) { return blxsim::runControlCommand(*sim, command); }
  // Module memory as blxsim holds it.
  Bytes Dump(const std::string& module, const std::string& area, std::uint32_t address, std::size_t bytes) {
    // The simulator writes the file and the test reads it back, bypassing link and manager.
    // Addresses count words but the size counts bytes, as in the item check of
    // ItemSetRoundTripOnPort2, where row 99 is found 99 * 5 words on. The file is used again by
    // each call.
    const std::string file = (folder / "dump.bin").string();
    Sim("dump " + module + " " + area + " " + std::to_string(address) + " " + std::to_string(bytes) + " " + file);
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Searches the whole log, so a frame from earlier in the test also matches. Tests that want to
  // prove that nothing was sent clear the log first.
  bool Logged(const std::string& line) { return Sim("log").find(line) != std::string::npos; }

  fs::path folder;
  std::unique_ptr<blxsim::BlxSim> sim;
  std::unique_ptr<e2e::ManagerProcess> manager;
  int managerPort = -1;
};

// Group list 0 at (rack, slot) with `commands` commands, and a two-entry
// sequence on each port.
void BuildUdLink(blx::CBrellixDoc& doc, int rack, int slot, int commands) {
  ASSERT_TRUE(doc.Parts().edits.AddGroupList());
  doc.Parts().records.GroupLists().Get(0)->Rack = rack;
  doc.Parts().records.GroupLists().Get(0)->Slot = slot;
  // The sequences below refer to the group list by this name, so it has to be set before they are
  // linked.
  ASSERT_TRUE(doc.Parts().records.GroupLists().Rename(0, "Lines"));
  ASSERT_TRUE(doc.Parts().edits.AddGroup(0));
  for (int c = 0; c < commands; ++c) ASSERT_TRUE(doc.Parts().edits.AddCommand(0, 0));
  ASSERT_TRUE(doc.Parts().edits.AddPacket(0, 0, 1));
  // Comes after the commands and the packet, so that the size covers them all.
  doc.Parts().edits.UpdateGroupListSize(0);
  for (int port : {1, 2}) {
    ASSERT_TRUE(doc.Parts().edits.AddSequence());
    // A new sequence is added at the end. Starting from an empty project, port 1 gets index 0 and
    // port 2 index 1, which the download calls rely on.
    const int s = doc.Parts().records.Sequences().Count() - 1;
    ASSERT_TRUE(doc.Parts().records.Sequences().Rename(s, "Seq" + std::to_string(port)));
    doc.Parts().records.Sequences().Get(s)->Rack = rack;
    doc.Parts().records.Sequences().Get(s)->Slot = slot;
    doc.Parts().records.Sequences().Get(s)->Port = port;
    ASSERT_TRUE(doc.Parts().records.SetSequenceGroupListName(s, "Lines"));
    // The first entry carries the port number as its second value, so the two sequences differ in
    // content and a mix-up of ports would show in the dump.
    ASSERT_TRUE(doc.Parts().edits.AddSequenceGroup(s, 1, static_cast<std::uint16_t>(port)));
    ASSERT_TRUE(doc.Parts().edits.AddSequenceGroup(s, 1, 0));
  }
}

TEST_F(ManagerSections, OrunelGroupListAndSequencesRoundTrip) {
  Start("orunel.ini");
  auto p = NewProject(blx::kOrunel);
  BuildUdLink(*p->doc, 1, 2, 60);  // 4 + 36 + 42 + 60 x 20 + 36 + CRC = 1320 bytes: two chunks
  // Built before the transfer, as the reference for what the module must hold afterwards.
  const Bytes image = p->doc->Parts().images.BuildGroupListImage(0);
  ASSERT_EQ(p->T().DownloadGroupListsByManager(p->link, 1, 1, 2, 0), 1);
  // The last two arguments are the port and the index of the sequence: port 1 with index 0, then
  // port 2 with index 1.
  ASSERT_EQ(p->T().DownloadSequencesByManager(p->link, 1, 1, 2, 1, 0), 1);
  ASSERT_EQ(p->T().DownloadSequencesByManager(p->link, 1, 1, 2, 2, 1), 1);
  // A chunk holds at most 490 words, or 980 bytes. The remaining 340 bytes are 170 words, written
  // at word address 490, which is 0x1EA.
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 2 address 0x00000 words 490"));
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 2 address 0x001EA words 170")) << Sim("log");
  // 22 words are 44 bytes: a count of two bytes, a name of 32, two entries of four bytes and the
  // CRC. Port 1 lies at 0xD000 and port 2 at 0xD800.
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 4 address 0x0D000 words 22"));
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 4 address 0x0D800 words 22"));
  EXPECT_EQ(Dump("1/2", "groups", 0, image.size()), image);
  // Head (count, name), the entries, then the CRC the module checked.
  const Bytes head = Dump("1/2", "data", 0xD800, 42);
  EXPECT_EQ(Bytes(head.begin(), head.begin() + 34), (Bytes{0, 2, 'S', 'e', 'q', '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The entries are (1, 2) and (1, 0). The dump of 42 bytes ends just before the CRC.
  EXPECT_EQ(Bytes(head.begin() + 34, head.end()), (Bytes{0, 1, 0, 2, 0, 1, 0, 0}));
  // The module listing mentions a CRC only when something is wrong with one, so finding no such
  // text means that the downloaded images were accepted.
  EXPECT_EQ(Sim("modules").find("crc"), std::string::npos);

  // Download then upload: the same project.
  const Bytes before = p->doc->SaveToBytes();
  ASSERT_TRUE(p->T().UploadGroupListsByManager(p->link, 1, 1, 2));
  ASSERT_TRUE(p->T().UploadSequencesByManager(p->link, 1, 1, 2, 1));
  ASSERT_TRUE(p->T().UploadSequencesByManager(p->link, 1, 1, 2, 2));
  // The saved bytes cover the whole project, so this also catches records that an upload adds
  // twice or changes in passing.
  EXPECT_EQ(p->doc->SaveToBytes(), before);

  // Into a project that has none of them: the group list first, then its sequences.
  auto other = NewProject(blx::kOrunel);
  // The upload reports success although it stores nothing: the group list that the sequence names
  // is missing, and the project is left without a sequence.
  ASSERT_TRUE(other->T().UploadSequencesByManager(other->link, 1, 1, 2, 1));
  EXPECT_EQ(other->doc->Parts().records.Sequences().Count(), 0);  // no group list there yet
  ASSERT_TRUE(other->T().UploadGroupListsByManager(other->link, 1, 1, 2));
  ASSERT_TRUE(other->T().UploadSequencesByManager(other->link, 1, 1, 2, 2));
  EXPECT_EQ(other->doc->Parts().records.GroupLists().Name(0), "Lines");
  EXPECT_EQ(other->doc->Parts().records.Commands(0, 0).Count(), 60);
  // Only port 2 was fetched after the group list, so its sequence takes index 0 here, though it
  // had index 1 in the first project.
  EXPECT_EQ(other->doc->Parts().records.Sequences().Name(0), "Seq2");
  EXPECT_EQ(other->doc->Parts().records.GetSequenceGroupListName(0), "Lines");
}

TEST_F(ManagerSections, IlkaraGroupListInSmallChunksAndAnUnknownDriver) {
  Start("ilkara.ini");
  auto p = NewProject(blx::kIlkara);
  BuildUdLink(*p->doc, 1, 1, 40);
  const Bytes image = p->doc->Parts().images.BuildGroupListImage(0);
  // This variant sends smaller chunks of 119 words. The addresses go up by 119 (0x77), and the
  // last chunk has 460 - 3 * 119 = 103 words.
  ASSERT_EQ(p->T().DownloadGroupListsAltByManager(p->link, 1, 1, 1, 0), 1);
  // 4 + 36 + 42 + 40 x 20 + 36 + CRC = 920 bytes: three chunks of 238 and one of 206.
  for (const char* a : {"0x00000 words 119", "0x00077 words 119", "0x000EE words 119", "0x00165 words 103"})
    EXPECT_TRUE(Logged(std::string("write rack 1 slot 1 command 2 address ") + a)) << a << "\n" << Sim("log");
  Bytes padded = image;
  // The module stores whole words, so an image of odd length would be followed by one zero byte.
  // With 920 bytes nothing is added.
  if (padded.size() & 1u) padded.push_back(0);
  EXPECT_EQ(Dump("1/1", "groups", 0, padded.size()), padded);
  ASSERT_TRUE(p->T().UploadGroupListsByManager(p->link, 1, 1, 1));
  EXPECT_EQ(p->doc->Parts().records.Commands(0, 0).Count(), 40);

  // Index -1 empties the area; the upload then leaves the project alone.
  const Bytes before = p->doc->SaveToBytes();
  ASSERT_EQ(p->T().DownloadGroupListsAltByManager(p->link, 1, 1, 1, -1), 1);
  // Six zero bytes cover the length word, so the list reads as empty. The upload treats that as
  // success with nothing to take over.
  EXPECT_EQ(Dump("1/1", "groups", 0, 6), Bytes(6, 0));
  ASSERT_TRUE(p->T().UploadGroupListsByManager(p->link, 1, 1, 1));
  EXPECT_EQ(p->doc->SaveToBytes(), before);

  // A driver the manager does not know: its failure status ends the resend at once.
  Sim("log-clear");
  // Changed on a link that is already open: the routine takes the driver number from the record
  // when it sends, not when the link was opened.
  p->doc->Parts().records.comm[blx::kDriverID] = 9;
  EXPECT_EQ(p->T().DownloadGroupListsAltByManager(p->link, 1, 1, 1, 0), -1);
  // Two retries are configured, but the recorded clock shows no pause, so the failure status ended
  // the attempt without a second round.
  EXPECT_TRUE(p->clock.sleeps.empty());
  // The manager refused the frame itself; the simulator, whose log was emptied just before, saw no
  // write.
  EXPECT_EQ(Sim("log").find("write rack"), std::string::npos);
}

TEST_F(ManagerSections, ItemSetRoundTripOnPort2) {
  Start("orunel.ini");
  auto p = NewProject(blx::kOrunel);
  ASSERT_TRUE(p->doc->Parts().edits.AddModbusAdvance());
  ASSERT_TRUE(p->doc->Parts().records.ModbusAdvances().Rename(0, "Meters"));
  blx::ModAdv& set = *p->doc->Parts().records.ModbusAdvances().Get(0);
  set.Rack = 1;
  set.Slot = 2;
  set.Port = 2;
  for (int r = 0; r < 100; ++r) {
    ASSERT_TRUE(p->doc->Parts().edits.AddModbusAdvanceItem(0, 1));
    // Each row gets its own address and description, so a row that lands in the wrong place at a
    // chunk border is noticed.
    set.tables[1].rows[static_cast<std::size_t>(r)].masterAddress = static_cast<std::uint16_t>(1000 + r);
    ASSERT_TRUE(p->doc->Parts().records.SetModbusAdvanceItemDesc(0, 1, r, "Meter " + std::to_string(r)));
  }
  ASSERT_EQ(p->T().DownloadModAdvByManager(p->link, 1, 1, 2, 2, 0), 1);
  // 100 items of five words are 500 words, sent as 490 and 10. The second chunk starts at 0x6013 +
  // 0x1EA = 0x61FD.
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 4 address 0x06013 words 490"));
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 4 address 0x061FD words 10"));
  EXPECT_EQ(Dump("1/2", "text", 0x5800, 32), Text("Meters", 32));
  // The item count, 100, is kept apart from the items, at the start of the port's data area.
  EXPECT_EQ(Dump("1/2", "data", 0x6000, 2), (Bytes{0, 100}));
  // Row 99: master address 1099 at bytes 6-7 of its item.
  const Bytes last = Dump("1/2", "data", 0x6013 + 99 * 5, 10);
  // 1099 is 0x044B, so the bytes are 04 and 4B, high byte first.
  EXPECT_EQ(last[6], 1099 >> 8);
  EXPECT_EQ(last[7], 1099 & 0xFF);

  const Bytes before = p->doc->SaveToBytes();
  ASSERT_TRUE(p->T().UploadModAdvByManager(p->link, 1, 1, 2, 2));
  EXPECT_EQ(p->doc->SaveToBytes(), before);
  auto other = NewProject(blx::kOrunel);
  // Unlike a sequence, an item set refers to no other record, so it can be uploaded into an empty
  // project straight away.
  ASSERT_TRUE(other->T().UploadModAdvByManager(other->link, 1, 1, 2, 2));
  EXPECT_EQ(other->doc->Parts().records.ModbusAdvances().Name(0), "Meters");
  EXPECT_EQ(other->doc->Parts().records.GetModbusAdvanceItemCount(0, 1), 100);
  EXPECT_EQ(other->doc->Parts().records.GetModbusAdvanceItemDesc(0, 1, 42), "Meter 42");
}

// Every value blxsim can put in the way: the routine's result and a project
// as it was before.
TEST_F(ManagerSections, FaultsGiveTheirResultsAndKeepTheProject) {
  Start("orunel.ini");
  struct Case {
    const char* setup;  // blxsim control command
    const char* routine;
    long long result;
  };
  // A result of 0 means that the upload was refused. The empty group list is the one case with 1:
  // nothing is wrong with it, there is just nothing to store.
  const std::vector<Case> cases = {
      {"oversize 1/2 group-list", "UploadGroupLists", 0},
      {"oversize 1/2 empty-group-list", "UploadGroupLists", 1},
      {"oversize 1/2 sequence", "UploadSequences", 0},
      {"oversize 1/2 bacnet", "UploadBacnet", 0},
      {"oversize 1/2 items", "UploadModAdv", 0},
      {"oversize 1/2 description", "UploadModAdvDescriptions", 0},
      {"oversize 1/2 history", "UploadHistory", 0},
      {"fault 1/2 image-crc", "UploadGroupLists", 0},
      {"fault 1/2 tag", "UploadModuleParams", 0},
      {"fault 1/2 short 12", "UploadModuleParams", 0},
      {"fault 1/2 silent", "UploadBacnet", 0},
  };
  for (const Case& c : cases) {
    // Puts the simulator back to its starting state, so that each case meets only its own setup.
    Sim("reset");
    auto p = NewProject(blx::kOrunel);
    BuildUdLink(*p->doc, 1, 2, 3);
    ASSERT_TRUE(p->doc->Parts().edits.AddModule());
    p->doc->Parts().records.Modules().Get(0)->Rack = 1;
    p->doc->Parts().records.Modules().Get(0)->Slot = 2;
    p->doc->Parts().records.BACnets().Get(0)->Rack = 1;
    p->doc->Parts().records.BACnets().Get(0)->Slot = 2;
    ASSERT_TRUE(p->doc->Parts().edits.AddModbusAdvance());
    p->doc->Parts().records.ModbusAdvances().Get(0)->Rack = 1;
    p->doc->Parts().records.ModbusAdvances().Get(0)->Slot = 2;
    p->doc->Parts().records.ModbusAdvances().Get(0)->Port = 1;
    // Correct data is downloaded before the fault is set, so an upload that fails does so because
    // of the fault and not because the module is empty.
    ASSERT_EQ(p->T().DownloadGroupListsByManager(p->link, 1, 1, 2, 0), 1);
    ASSERT_EQ(p->T().DownloadSequencesByManager(p->link, 1, 1, 2, 1, 0), 1);
    ASSERT_EQ(p->T().DownloadModAdvByManager(p->link, 1, 1, 2, 1, 0), 1);
    // Lowered only now, after the downloads have had the full 1000 ms.
    p->doc->Parts().records.comm[blx::kTimeout] = 200;  // the silent case waits through it
    Sim(c.setup);
    const Bytes before = p->doc->SaveToBytes();
    const std::string r = c.routine;
    // No routine is expected to return -99, so a name in the table that matches none of the lines
    // below fails the comparison instead of passing unnoticed.
    long long got = -99;
    blx::ManagerRoutines& t = p->T();
    if (r == "UploadGroupLists") got = t.UploadGroupListsByManager(p->link, 1, 1, 2);
    if (r == "UploadSequences") got = t.UploadSequencesByManager(p->link, 1, 1, 2, 1);
    if (r == "UploadBacnet") got = t.UploadBacnetByManager(p->link, 1, 1, 2);
    if (r == "UploadModAdv") got = t.UploadModAdvByManager(p->link, 1, 1, 2, 1);
    // The same upload as for UploadModAdv; the two cases differ only in what the simulator was
    // told to serve.
    if (r == "UploadModAdvDescriptions") got = t.UploadModAdvByManager(p->link, 1, 1, 2, 1);
    if (r == "UploadHistory") got = t.UploadHistoryByManager(p->link, 1, 1, 2);
    if (r == "UploadModuleParams") got = t.UploadModuleParamsByManager(p->link, 1, 1, 2);
    EXPECT_EQ(got, c.result) << c.setup;
    // A refused item-set upload has cleared its tables already, as the
    // upload does before it reads them; everything else stays.
    if (r != "UploadModAdv" && r != "UploadModAdvDescriptions" && r != "UploadHistory")
      EXPECT_EQ(p->doc->SaveToBytes(), before) << c.setup;
    Sim("fault 1/2 clear");
  }
}

TEST_F(ManagerSections, HistoryRestoreAndClearLogBySeries) {
  Start("orunel.ini");
  auto p = NewProject(blx::kOrunel);
  ASSERT_TRUE(p->T().UploadHistoryByManager(p->link, 1, 1, 2));
  // Both ports (COM1 plain, COM2 wrapped in the module) in recording order.
  const Bytes frames = {0x80, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x40, 0x05,
                        0x01, 0x03, 0x02, 0x00, 0x2A, 0x80, 0x03, 0x01, 0x03, 0x00};
  // The ports must yield the same 20 bytes although the module stores them differently, which
  // shows that a wrapped ring is put back in order. The zero at 20 shows that nothing was added
  // behind the last frame.
  for (int port : {1, 2}) {
    const auto& data = p->doc->Parts().areas.History(port).data;
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 20), frames) << port;
    EXPECT_EQ(data[20], 0) << port;
  }
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 4 address 0x00009 words 1"));  // recording stopped first
  ASSERT_EQ(p->T().RestoreDefaultsByManager(p->link, 1, 1, 2), 1);
  // On this series a restore has its own command, 1; the Ilkara test below expects it as a write
  // to 0x8014 under command 4.
  EXPECT_TRUE(Logged("write rack 1 slot 2 command 1 address 0x00000 words 1"));
  ASSERT_TRUE(p->T().ReadModuleStatusByManager(p->link, 1, 1, 2));
  EXPECT_TRUE(Logged("read rack 1 slot 2 command 4 address 0x00106 words 9"));
}

TEST_F(ManagerSections, IlkaraHistoryRestoreAndClearLogThenLongStatus) {
  Start("ilkara.ini");
  auto p = NewProject(blx::kIlkara);
  ASSERT_TRUE(p->T().UploadHistoryByManager(p->link, 1, 1, 1));
  // Ilkara reads come in pieces of 119 words, the same size as its group list chunks.
  EXPECT_TRUE(Logged("read rack 1 slot 1 command 4 address 0x03000 words 119"));
  EXPECT_EQ(p->doc->Parts().areas.History(2).data[0], 0x80);
  ASSERT_EQ(p->T().RestoreDefaultsByManager(p->link, 1, 1, 1), 1);
  EXPECT_TRUE(Logged("write rack 1 slot 1 command 4 address 0x08014 words 1"));
  ASSERT_TRUE(p->T().ReadModuleStatusLongByManager(p->link, 1, 1, 1));
  EXPECT_EQ(p->doc->Parts().areas.ModuleStatus()[0], 0x01);  // the error log's first code
  EXPECT_EQ(p->doc->Parts().areas.ModuleStatus()[1], 0x01);
  ASSERT_TRUE(p->T().ClearModuleLogByManager(p->link, 1, 1, 1, 1));
  // The status is read again because the zeros expected below have to come from the module after
  // its log was cleared.
  ASSERT_TRUE(p->T().ReadModuleStatusLongByManager(p->link, 1, 1, 1));
  const auto& area = p->doc->Parts().areas.ModuleStatus();
  EXPECT_EQ(Bytes(area.begin(), area.end()), Bytes(40, 0));
}

// Describes one closed wizard page for the queue of dialog answers. Some values are list
// positions: slotNumber 1 means slot 2 and slaveIdIndex 2 becomes station 3, while rackNumber is
// the rack itself.
blx::RecordingDialogs::FastModAdvAnswer WizardAnswer(int result) {
  blx::RecordingDialogs::FastModAdvAnswer a;
  a.result = result;
  a.data.portIndex = 0;
  a.data.rackNumber = 1;
  a.data.slotNumber = 1;  // slot 2
  a.data.slaveIdIndex = 2;
  a.data.baudIndex = 4;
  a.data.formatIndex = 10;
  a.data.physicalIndex = 0;
  a.data.transferModeIndex = 1;
  return a;
}

TEST_F(ManagerSections, WizardDownloadSaveAndCancel) {
  Start("orunel.ini");
  blx::RecordingDialogs dialogs;
  auto p = NewProject(blx::kOrunel, &dialogs);
  blx::CBrellixDoc* doc = p->doc.get();

  auto download = WizardAnswer(blx::kWizardDownload);
  // Takes the place of the user's work in the open wizard: two items are added to table 0 of the
  // item set that the wizard created.
  download.edit = [doc](const blx::FastModAdvData& d) {
    doc->Parts().edits.AddModbusAdvanceItem(d.itemSet, 0);
    doc->Parts().edits.AddModbusAdvanceItem(d.itemSet, 0);
  };
  dialogs.fastModAdvAnswers.push_back(download);
  // The route hands its "done" box to the document, to show after the change.
  const blx::WindowChange shown = p->T().DownloadModAdvWizardByManager();
  // The message comes back as a return value, and the notifier must stay empty, since showing the
  // box here as well would present it twice.
  EXPECT_EQ(shown.message, 17);
  EXPECT_TRUE(p->notifier.MessageIds().empty());
  // The two items added in the wizard have reached the module, in port 1's area and under the name
  // the new set was given.
  EXPECT_EQ(Dump("1/2", "data", 0x1000, 2), (Bytes{0, 2}));
  EXPECT_EQ(Dump("1/2", "text", 0x1000, 32), Text("Modbus1", 32));
  ASSERT_EQ(p->doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(p->doc->Parts().records.Modules().Get(0)->params.Word(0), 3);   // station
  EXPECT_EQ(p->doc->Parts().records.Modules().Get(0)->params.Word(50), 1);  // transfer mode
  EXPECT_EQ(p->doc->Parts().records.ModbusAdvances().Get(0)->Slot, 2);

  // Save at the same position: the new records replace the old, nothing is sent.
  Sim("log-clear");
  // This answer has no edit function, so the saved set has no items. The count of 0 below proves
  // that the old set with its two items was replaced and not extended.
  dialogs.fastModAdvAnswers.push_back(WizardAnswer(blx::kWizardSave));
  p->T().DownloadModAdvWizardByManager();
  EXPECT_EQ(Sim("log").find("write rack"), std::string::npos);
  EXPECT_EQ(p->doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(p->doc->Parts().records.ModbusAdvances().Count(), 1);
  EXPECT_EQ(p->doc->Parts().records.GetModbusAdvanceItemCount(0, 0), 0);

  const Bytes before = p->doc->SaveToBytes();
  auto cancel = WizardAnswer(blx::kWizardCancel);
  // Changes the project before cancelling, so the comparison shows that both this item and the
  // records the wizard made for itself are taken back.
  cancel.edit = [doc](const blx::FastModAdvData& d) { doc->Parts().edits.AddModbusAdvanceItem(d.itemSet, 1); };
  dialogs.fastModAdvAnswers.push_back(cancel);
  p->T().DownloadModAdvWizardByManager();
  EXPECT_EQ(p->doc->SaveToBytes(), before);
}

// blxcli, the program, against the running manager: its output.
std::string RunBlxcli(const fs::path& folder, std::vector<std::string> args, int& exitCode) {
  // QRV_BIN_DIR has to be set, because std::string may not be built from the null pointer that
  // getenv would return.
  const std::string exe = std::string(std::getenv("QRV_BIN_DIR")) + "/blxcli";
  // Placed before the caller's commands. The folder is the one the manager runs on, which lets the
  // program find it.
  args.insert(args.begin(), {exe, "--program-folder", folder.string()});
  const std::string out = (folder / "stdout.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Only standard output is redirected; error messages still appear in the output of the test.
    dup2(fd, 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // execv needs a null pointer at the end of the list. The pointers refer to the strings in
    // args, which the child holds as its own copy after fork.
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv failed. _exit leaves without running the exit handlers or flushing
    // the buffers that the child inherited from the test, and the parent sees 127.
    _exit(127);
  }
  int status = 0;
  // The output is read only after the program has ended, so the file is complete.
  waitpid(pid, &status, 0);
  // A program stopped by a signal has no exit code and is reported as -1, which no test takes for
  // success.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ManagerSections, BlxcliRunsRoutinesOnProjectFiles) {
  Start("orunel.ini");
  // A map of 40 objects (more than an add gives) goes out and comes back
  // through two runs of blxcli, and survives the project file.
  auto p = NewProject(blx::kOrunel);
  ASSERT_TRUE(p->doc->Parts().edits.AddModule());
  p->doc->Parts().records.Modules().Get(0)->Rack = 1;
  p->doc->Parts().records.Modules().Get(0)->Slot = 2;
  blx::BACnet& b = *p->doc->Parts().records.BACnets().Get(0);
  b.Rack = 1;
  b.Slot = 2;
  b.ObjectCount = 40;
  for (int r = 0; r < 40; ++r) b.rows[static_cast<std::size_t>(r)].PlcStart = static_cast<std::uint16_t>(700 + r);
  const std::string source = (folder / "source.blx").string();
  ASSERT_TRUE(p->doc->OnSaveDocument(source));
  // The target file has the same module at the same position but no objects, so the 40 objects
  // found in it at the end can only have come from the module.
  b.ObjectCount = 0;
  const std::string target = (folder / "target.blx").string();
  ASSERT_TRUE(p->doc->OnSaveDocument(target));

  int code = -1;
  // The words are commands that run in order within one process, so the link opened here serves
  // both transfers.
  std::string out = RunBlxcli(folder,
                              {"load", source, "link", "open", "transfer", "DownloadBacnetByManager", "1", "2", "0",
                               "transfer", "ReadModuleStatusByManager", "1", "2", "link", "close"},
                              code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("DownloadBacnetByManager 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ReadModuleStatusByManager 1\nstatus "), std::string::npos) << out;
  out = RunBlxcli(folder, {"load", target, "link", "open", "transfer", "UploadBacnetByManager", "1", "2", "save", target},
                  code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("UploadBacnetByManager 1"), std::string::npos) << out;
  blx::CBrellixDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(target));
  ASSERT_EQ(reopened.Parts().records.GetBACnetObjectCount(0), 40);
  // The last row was set to 700 + 39 = 739; it survived the download, the upload and two project
  // files.
  EXPECT_EQ(reopened.Parts().records.BACnets().Get(0)->rows[39].PlcStart, 739);

  // No manager running: the link does not open and blxcli says so.
  manager.reset();
  out = RunBlxcli(folder, {"load", target, "link", "open"}, code);
  EXPECT_EQ(code, 1);
}

}  // namespace
