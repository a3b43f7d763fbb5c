// The Brellix controller route against blxsim's Kesto controller on loopback:
// a fixture project downloaded section by section and compared with the
// module's memory, read back into equal records, the handshake and chunking
// in blxsim's frame log, the faults blxsim injects, the presence query, and
// over the pseudo-terminal mapped as COM9 the same route plus the serial
// scan, its Cancel and the speed setup on the wire.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/blx_archive.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/serial_setup.h"
#include "comm/ravlink.h"
#include "platform/archive.h"
#include "brellix/cli/tests/support/run_blxcli.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Travels as the word 00 64 in the requests, which the frame log test compares byte by byte.
constexpr int kPosition = 100;  // extension 1

std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

// Makes an image comparable with module memory, which is written in whole registers: an odd image
// gets one zero byte at its end, an even one stays as it is.
Bytes Padded(Bytes b) {
  if (b.size() % 2) b.push_back(0);
  return b;
}

// One request of the controller route as blxsim received it: "36/120x39".
struct Seen {
  // Register and count are filled for functions 35 and 36 only and stay 0 for the others.
  int function = 0, reg = 0, count = 0;
  // Starts right behind the function byte. In a write with function 36 that puts the position at
  // 1, the register at 3, the count at 5 and the written bytes from 7 on.
  Bytes data;
};

// Turns the simulator's log into requests in the order they arrived. Replies and the traffic of
// other transports are left out, so tests can index the result directly.
std::vector<Seen> Requests(blxsim::BlxSim& sim, const std::string& transport) {
  std::vector<Seen> out;
  for (const auto& e : sim.log().entries()) {
    if (!e.incoming || e.transport != transport) continue;
    // Modbus TCP: 7 header bytes; RTU: station first, CRC last.
    const std::size_t at = transport == "modbus-tcp" ? 7 : 1;
    // The two CRC bytes of an RTU frame are cut off, so that the data of both transports can be
    // compared with the same expectations.
    const std::size_t end = transport == "modbus-tcp" ? e.bytes.size() : e.bytes.size() - 2;
    if (end < at + 1) continue;
    Seen s;
    s.function = e.bytes[at];
    // Register and count lie in the four bytes from at + 4, high byte first, so 00 75 gives 117. A
    // frame too short to hold them keeps the zeros.
    if ((s.function == 35 || s.function == 36) && end >= at + 8) {
      s.reg = e.bytes[at + 4] << 8 | e.bytes[at + 5];
      s.count = e.bytes[at + 6] << 8 | e.bytes[at + 7];
    }
    s.data.assign(e.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), e.bytes.begin() + static_cast<std::ptrdiff_t>(end));
    out.push_back(s);
  }
  return out;
}

// Leaves out functions other than 35 and 36, such as the register reads of the presence query. A
// single-register write to 117 becomes "36/117x1".
std::vector<std::string> Sequence(const std::vector<Seen>& seen) {
  std::vector<std::string> out;
  for (const Seen& s : seen)
    if (s.function == 35 || s.function == 36)
      out.push_back(std::to_string(s.function) + "/" + std::to_string(s.reg) + "x" + std::to_string(s.count));
  return out;
}

// A pseudo-terminal takes 8 data bits only and refuses even parity: each
// trial goes to it with 8 data bits and even parity as none, so its speed,
// stop bits and odd flag (what blxsim compares) are the trial's.
class PtyLine : public blx::RavlinkSerialSetupLink {
 public:
  using RavlinkSerialSetupLink::RavlinkSerialSetupLink;
  // The change is made in a copy handed to the base class; the caller's settings keep the trial's
  // own data bits and parity.
  bool SetDeviceCB(int port, const RavlinkLineSettings& s) override {
    RavlinkLineSettings pty = s;
    pty.dataBits = 8;
    if (pty.parity == 2) pty.parity = 0;
    return RavlinkSerialSetupLink::SetDeviceCB(port, pty);
  }
};

class ControllerSections : public blxtest::RecordingProjectTest {
 protected:
  ControllerSections() : RecordingProjectTest("blxe2e") {}
  // Sets what both kinds of link share. StartSim adds the link's own settings, so a test has to
  // call it before it opens a link.
  void SetUp() override {
    blx::DocServices s = Services();
    s.clock = &clock;
    doc = NewDoc(s);
    ASSERT_TRUE(doc);
    auto& c = doc->Parts().records.comm;
    c[blx::kPLCSeries] = 0;
    c[blx::kAutoRetry] = 6;
    c[blx::kTimeout] = 800;
    c[blx::kTCPDelay] = 20;
    c[blx::kSlaveID] = 1;
  }
  // Needs the document from SetUp. The simulator is started before its port or terminal path is
  // asked for, and the project is then pointed at it. When both flags are set, the project uses
  // TCP.
  void StartSim(bool tcp, bool pty) {
    blxsim::BlxSimOptions o;
    o.udp = false;
    o.modbusTcp = tcp;
    o.pty = pty;
    sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(Profile("kesto.ini")), o);
    sim->start();
    auto& c = doc->Parts().records.comm;
    if (tcp) {
      c[blx::kCommType] = 1;
      c[blx::kIPAddr] = 0x7F000001;
      c[blx::kIPPort] = sim->modbusTcpPort();
    } else {
      ::setenv("QRV_COM9", sim->ptyPath().c_str(), 1);
      c[blx::kCommType] = 0;
      c[blx::kComPortNum] = 9;
      // The speed the simulator listens at on the terminal; the serial scan test finds the same
      // 19200.
      c[blx::kBaudRate] = 19200;
      c[blx::kFormat] = 10;
      c[blx::kTransMode] = 1;
    }
  }
  // Reads the simulated module's memory directly, without the route, so an error made alike in
  // download and upload cannot hide. The address counts 16-bit words while n counts bytes.
  Bytes ModuleBytes(blxsim::Area area, std::uint32_t address, std::size_t n) {
    Bytes out;
    sim->withController([&](blxsim::BlxController& c) { out = c.modules()[0]->read(area, address, n); });
    return out;
  }
  // Sets the fault on the first module alone; the controller around it keeps answering. setFault
  // gives an empty string when it accepts the name, and the name "clear" ends the faults set
  // before. The ASSERT leaves only the lambda, so a refused name is recorded as a failure while
  // the test runs on.
  void Fault(const std::string& name, const std::string& argument) {
    sim->withController([&](blxsim::BlxController& c) {
      ASSERT_EQ(blxsim::setFault(c.faultsOf(*c.modules()[0]), name, argument), "");
    });
  }

  // Module 0 at extension 1 with its map, an item set on port 1, a group list
  // of three groups and a sequence of two entries.
  void BuildFixture() {
    ASSERT_TRUE(doc->Parts().edits.AddModule());
    ASSERT_TRUE(doc->Parts().records.Modules().Rename(0, "Chiller 7"));
    blx::BLXCOM& m = *doc->Parts().records.Modules().Get(0);
    m.Slot = 1;
    // Words 0x0300 to 0x034F fill the first 160 bytes; the rest of the block keeps what the new
    // record holds.
    for (int w = 0; w < 80; ++w) m.params.SetWord(w, static_cast<std::uint16_t>(0x0300 + w));
    // No call of its own adds the map: record 0 is there once the module has been added.
    blx::BACnet& map = *doc->Parts().records.BACnets().Get(0);
    map.Slot = 1;
    // Has to agree with the number of rows filled below.
    map.ObjectCount = 5;
    for (int r = 0; r < 5; ++r) {
      map.rows[r] = blx::BACnetObject{2, 1, static_cast<std::uint16_t>(10 * r), 600, 2, {}};
      map.desc[r].Set("Valve " + std::to_string(r));
    }
    ASSERT_TRUE(doc->Parts().edits.AddModbusAdvance());
    ASSERT_TRUE(doc->Parts().records.ModbusAdvances().Rename(0, "Meters"));
    blx::ModAdv& set = *doc->Parts().records.ModbusAdvances().Get(0);
    set.Slot = 1;
    set.Port = 1;
    for (int t = 0; t < 4; ++t) {
      blx::ModAdvTable& table = set.tables[t];
      // Gives the tables 0, 100, 6 and 9 items: one empty, one far beyond a single 35-register
      // chunk, and two short ones.
      table.ItemCount = static_cast<std::uint16_t>(t == 1 ? 100 : 3 * t);
      table.StateRegister = static_cast<std::uint16_t>(t);
      for (int r = 0; r < table.ItemCount; ++r) {
        // Enables the odd rows. Packed with the lowest bit first, eight rows give 0xAA, the byte
        // looked for in the module's memory.
        table.Enabled[r] = r % 2;
        // The table number and the row number are part of each item, so a row that lands in the
        // wrong place differs. Row 99 of table 1 carries 99 and 1099.
        table.rows[r] = blx::ModAdvItem{static_cast<std::uint8_t>(t), 2, 5, 0, static_cast<std::uint16_t>(r),
                                        static_cast<std::uint16_t>(1000 + r), 0};
        table.SlaveKind[r] = static_cast<std::uint8_t>(r % 4);
        table.SlaveSubKind[r] = 1;
        table.desc[r].Set("Item " + std::to_string(t) + "." + std::to_string(r));
      }
    }
    ASSERT_TRUE(doc->Parts().edits.AddGroupList());
    ASSERT_TRUE(doc->Parts().records.GroupLists().Rename(0, "Plant"));
    doc->Parts().records.GroupLists().Get(0)->Slot = 1;
    for (int g = 0; g < 3; ++g) ASSERT_TRUE(doc->Parts().edits.AddGroup(0));
    ASSERT_TRUE(doc->Parts().edits.AddCommand(0, 1));
    ASSERT_TRUE(doc->Parts().edits.AddSequence());
    ASSERT_TRUE(doc->Parts().edits.AddSequenceGroup(0, 1, 0));
    // The last argument is the entry's error group; the 3 of this second entry is read back after
    // the upload.
    ASSERT_TRUE(doc->Parts().edits.AddSequenceGroup(0, 2, 3));
  }
  // Serializes one group into memory, so that two groups can be compared as bytes with everything
  // the archive format stores of them.
  Bytes GroupImage(int gl, int g) {
    platform::ArchiveWriter writer;
    blx::BlxArchive ar(writer);
    doc->Parts().images.SerializeGroup(ar, gl, g, 1);
    return writer.Bytes();
  }
  // Shared by the TCP and the terminal test. It expects the fixture with one record of each kind
  // and an open link, because uploaded records are looked for at index 1. A failed ASSERT leaves
  // only this function, so the caller still closes the link.
  void DownloadAndUploadEverything(int handle) {
    blx::ControllerRoute route(doc->TransferSide(), link);
    ASSERT_TRUE(route.WriteControlRegisterByPlc(handle, 1, kPosition));
    ASSERT_EQ(route.DownloadModuleParamsByPlc(handle, 1, kPosition, 0), 1);
    ASSERT_EQ(route.DownloadModAdvByPlc(handle, 1, kPosition, 1, 0), 1);
    ASSERT_EQ(route.DownloadGroupListsByPlc(handle, 1, kPosition, 0), 1);
    ASSERT_EQ(route.DownloadSequencesByPlc(handle, 1, kPosition, 1, 0), 1);
    ASSERT_EQ(route.DownloadBacnetByPlc(handle, 1, kPosition, 0), 1);

    // The module holds the images the project gives.
    EXPECT_EQ(ModuleBytes(blxsim::Area::Data, 0, 256), doc->Parts().images.BuildModuleParamImage(0));
    const Bytes groups = Padded(doc->Parts().images.BuildGroupListImage(0));
    EXPECT_EQ(ModuleBytes(blxsim::Area::Groups, 0, groups.size()), groups);
    const Bytes sequence = Padded(doc->Parts().images.BuildSequenceImage(0));
    EXPECT_EQ(ModuleBytes(blxsim::Area::Data, 0xD000, sequence.size()), sequence);
    const Bytes objects = doc->Parts().images.BuildBACnetObjectImage(0);
    EXPECT_EQ(ModuleBytes(blxsim::Area::Data, 0x9800, objects.size()), objects);
    // The set's name is stored as text with a closing zero, hence 7 bytes for six letters.
    EXPECT_EQ(ModuleBytes(blxsim::Area::Text, 0x1000, 7), (Bytes{'M', 'e', 't', 'e', 'r', 's', 0}));
    // Table 1: 100 rows, state base 1, reserved 0, rows 1, 3, 5 ... enabled.
    EXPECT_EQ(ModuleBytes(blxsim::Area::Data, 0x2000, 10), (Bytes{0x00, 0x64, 0x00, 0x01, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));
    // The rows start 0x13 words into the table and take 5 words each, so row 99 lies at 0x2013 +
    // 495 = 0x2202. Its ten bytes hold the table number 1, then 2, 5 and 0, the row number 99 as
    // 00 63, 1099 as 04 4B, and a zero word.
    EXPECT_EQ(ModuleBytes(blxsim::Area::Data, 0x2013 + 5 * 99, 10), (Bytes{1, 2, 5, 0, 0x00, 0x63, 0x04, 0x4B, 0, 0}));

    // Read back into new records: equal to what went down.
    ASSERT_EQ(route.UploadModuleParamsByPlc(handle, 1, kPosition), 1);
    ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
    EXPECT_EQ(doc->Parts().records.Modules().Get(1)->params, doc->Parts().records.Modules().Get(0)->params);
    EXPECT_EQ(doc->Parts().records.Modules().Get(1)->Slot, 1);
    ASSERT_EQ(route.UploadModAdvByPlc(handle, 1, kPosition, 1), 1);
    ASSERT_EQ(doc->Parts().records.ModbusAdvances().Count(), 2);
    for (int t = 0; t < 4; ++t) {
      // Names the table in a failure message, as the comparisons below read the same for all four.
      SCOPED_TRACE(t);
      const blx::ModAdvTable& a = doc->Parts().records.ModbusAdvances().Get(0)->tables[t];
      const blx::ModAdvTable& b = doc->Parts().records.ModbusAdvances().Get(1)->tables[t];
      EXPECT_EQ(b.ItemCount, a.ItemCount);
      EXPECT_EQ(b.Enabled, a.Enabled);
      EXPECT_EQ(b.rows, a.rows);
      EXPECT_EQ(b.SlaveKind, a.SlaveKind);
      EXPECT_EQ(b.SlaveSubKind, a.SlaveSubKind);
      EXPECT_EQ(b.desc, a.desc);
    }
    ASSERT_EQ(route.UploadGroupListsByPlc(handle, 1, kPosition), 1);
    ASSERT_EQ(doc->Parts().records.GroupLists().Count(), 2);
    // The uploaded list comes in beside the "Plant" still in the project and gets a number behind
    // its name.
    EXPECT_EQ(doc->Parts().records.GroupLists().Name(1), "Plant1");
    ASSERT_EQ(doc->Parts().records.Groups(1).Count(), 3);
    // List 1 is the uploaded one, list 0 the one sent.
    for (int g = 0; g < 3; ++g) EXPECT_EQ(GroupImage(1, g), GroupImage(0, g));
    ASSERT_EQ(route.UploadSequencesByPlc(handle, 1, kPosition, 1), 1);
    ASSERT_EQ(doc->Parts().records.Sequences().Count(), 2);
    EXPECT_EQ(doc->Parts().records.SequenceEntries(1).Count(), 2);
    EXPECT_EQ(doc->Parts().records.GetSequenceErrorGroup(1, 1), 3);
    // The map is compared in place, in record 0, and not in a new record, so its contents are
    // copied before the upload.
    const blx::BACnet before = *doc->Parts().records.BACnets().Get(0);
    ASSERT_EQ(route.UploadBacnetByPlc(handle, 1, kPosition), 1);
    EXPECT_EQ(doc->Parts().records.BACnets().Get(0)->rows, before.rows);
    EXPECT_EQ(doc->Parts().records.BACnets().Get(0)->desc, before.desc);
    EXPECT_EQ(doc->Parts().records.BACnets().Get(0)->ObjectCount, 5);
    EXPECT_TRUE(route.UploadHistoryByPlc(handle, 1, kPosition));
  }

  // Members are destroyed in reverse order, so the clock outlives the document that was given its
  // address. In the same way ravlink stands before link, which is bound to it.
  blx::RecordingClock clock;
  std::unique_ptr<blx::CBrellixDoc> doc;
  std::unique_ptr<blxsim::BlxSim> sim;
  CRavlink ravlink;
  blx::RavlinkControllerLink link{ravlink};
};

TEST_F(ControllerSections, ProjectDownAndUpOverModbusTcp) {
  StartSim(true, false);
  BuildFixture();
  blx::ControllerRoute route(doc->TransferSide(), link);
  // Takes no address: the link is described by the communication settings that StartSim wrote.
  const int handle = route.OpenLink();
  ASSERT_GT(handle, 0);
  DownloadAndUploadEverything(handle);
  route.CloseLink(handle);
}

// The parameter block's four chunks as blxsim saw them: each window write,
// then 117 cleared, 116 set, 117 polled until it reads 2 (the profile's
// second poll), then the read-back of 35 registers.
TEST_F(ControllerSections, ChunkingAndHandshakeInTheFrameLog) {
  StartSim(true, false);
  BuildFixture();
  blx::ControllerRoute route(doc->TransferSide(), link);
  const int handle = route.OpenLink();
  ASSERT_GT(handle, 0);
  // Drops what opening the link put into the log, so that index 0 below is the first request of
  // the download.
  sim->log().clear();
  ASSERT_EQ(route.DownloadModuleParamsByPlc(handle, 1, kPosition, 0), 1);
  const std::vector<Seen> seen = Requests(*sim, "modbus-tcp");
  std::vector<std::string> expected;
  // A window write has 7 bytes of head and up to 70 of data, 77 in all, which takes 39 registers.
  // The last chunk has 7 + 46 = 53 bytes and takes 27. The data adds up to 3 x 35 + 23 = 128
  // words, the whole 256-byte block.
  for (int words : {39, 39, 39, 27}) {
    // The status register is polled twice for each chunk, and the read-back asks for 35 registers
    // even after the shorter last chunk.
    for (const char* s : {"36/120x", "36/117x1", "36/116x1", "35/117x1", "35/117x1", "35/120x35"})
      expected.push_back(std::string(s) + (std::string(s) == "36/120x" ? std::to_string(words) : ""));
  }
  EXPECT_EQ(Sequence(seen), expected);
  // Window frames: code, word address, word count, byte count.
  const std::vector<Bytes> heads = {{0x00, 0x10, 0x00, 0x00, 0x00, 0x23, 0x46}, {0x00, 0x10, 0x00, 0x23, 0x00, 0x23, 0x46},
                                    {0x00, 0x10, 0x00, 0x46, 0x00, 0x23, 0x46}, {0x00, 0x10, 0x00, 0x69, 0x00, 0x17, 0x2E}};
  std::size_t k = 0;
  for (const Seen& s : seen) {
    if (s.function != 36 || s.reg != 120) continue;
    ASSERT_LT(k, heads.size());
    // Skips the 7 bytes of unit, position, register and count to reach the head. The word address
    // moves on by 0x23 = 35 with each chunk, and the byte count is twice the word count: 0x17
    // words are 0x2E bytes.
    EXPECT_EQ(Bytes(s.data.begin() + 7, s.data.begin() + 14), heads[k]) << k;
    ++k;
  }
  // The loop alone would also pass with fewer window writes than expected.
  EXPECT_EQ(k, 4u);
  // 116 and 117 are written 00 01 and 00 00; the position word addresses extension 1.
  EXPECT_EQ(Bytes(seen[1].data.begin() + 1, seen[1].data.end()), (Bytes{0x00, 0x64, 0x00, 0x75, 0x00, 0x01, 0x00, 0x00}));
  // Index 0 is the window write, so 1 and 2 are the clearing of 117 and the setting of 116, here
  // 0x75 and 0x74.
  EXPECT_EQ(Bytes(seen[2].data.begin() + 1, seen[2].data.end()), (Bytes{0x00, 0x64, 0x00, 0x74, 0x00, 0x01, 0x00, 0x01}));
  // The handshake's first poll waited TCPDelay and then slept twice that.
  ASSERT_FALSE(clock.sleeps.empty());
  // Twice the TCPDelay of 20 from SetUp.
  EXPECT_EQ(clock.sleeps[0], 40);
  route.CloseLink(handle);
}

TEST_F(ControllerSections, InjectedFaultsGiveTheirCodes) {
  StartSim(true, false);
  BuildFixture();
  blx::ControllerRoute route(doc->TransferSide(), link);
  const int handle = route.OpenLink();
  ASSERT_GT(handle, 0);
  struct Case {
    const char* fault;
    const char* argument;
    int result;
  };
  // Three tries still reach the second poll, at which the profile reports ready, so the "echo" and
  // "status" cases get past the waiting and fail with their own codes.
  doc->Parts().records.comm[blx::kAutoRetry] = 3;
  // Waiting in vain gives -2, a wrong echo -3 and an error status -1, and a download and an upload
  // have to agree on the code.
  for (const Case& c : {Case{"never-ready", "", -2}, Case{"echo", "", -3}, Case{"status", "2", -1}}) {
    SCOPED_TRACE(c.fault);
    Fault(c.fault, c.argument);
    EXPECT_EQ(route.DownloadBacnetByPlc(handle, 1, kPosition, 0), c.result);
    EXPECT_EQ(route.UploadModAdvByPlc(handle, 1, kPosition, 2), c.result);
    // Each case has to meet its own fault alone.
    Fault("clear", "");
  }
  // AutoRetry 0: the handshake fails without polling.
  doc->Parts().records.comm[blx::kAutoRetry] = 0;
  sim->log().clear();
  EXPECT_EQ(route.RestoreDefaultsByPlc(handle, 1, kPosition), -2);
  // The code -2 is the same as after waiting in vain, so the log has to show that the status
  // register was not read at all.
  for (const std::string& s : Sequence(Requests(*sim, "modbus-tcp"))) EXPECT_NE(s, "35/117x1");
  // The transfers below need their polls again.
  doc->Parts().records.comm[blx::kAutoRetry] = 6;
  // A group list whose check value comes back wrong adds nothing.
  ASSERT_EQ(route.DownloadGroupListsByPlc(handle, 1, kPosition, 0), 1);
  // Set after the download, so the list in the module is intact and only the check during the
  // upload fails. The count of 1 is the fixture's own list.
  Fault("image-crc", "");
  EXPECT_EQ(route.UploadGroupListsByPlc(handle, 1, kPosition), -4);
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 1);
  Fault("clear", "");
  // A silent controller: the firmware read closes the link and tells.
  Fault("silent", "");
  EXPECT_EQ(route.ReadFirmwareVersionByPlc(handle, 1, kPosition), 0xFFFF);
  // The whole list is compared, so the earlier failures must have raised no message of their own.
  // The link is already closed by the failed read, which is why no CloseLink follows.
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{32}));
}

TEST_F(ControllerSections, PresenceQuery) {
  StartSim(true, false);
  blx::ControllerRoute route(doc->TransferSide(), link);
  // Bit 0 stands for extension 1, so extensions 1 and 3 give 5. The type list below uses the same
  // index, which puts extension 3 at [2]. No link is opened beforehand.
  EXPECT_EQ(route.QueryPresentModules(), 0b101);  // extensions 1 and 3
  EXPECT_EQ(doc->Parts().areas.KestoModelCode(), 0x22);
  EXPECT_EQ(doc->Parts().areas.KestoModuleTypes()[0], 0x4041);
  EXPECT_EQ(doc->Parts().areas.KestoModuleTypes()[2], 0x4042);
  bool listAtC608 = false;
  // A read with function 3 starts its data with the register address, high byte first, here
  // 0xC608.
  for (const Seen& s : Requests(*sim, "modbus-tcp"))
    listAtC608 |= s.function == 3 && s.data.size() >= 4 && s.data[0] == 0xC6 && s.data[1] == 0x08;
  EXPECT_TRUE(listAtC608);

  // Set on the controller itself, not on a module as Fault does, so nothing answers any more.
  sim->withController([](blxsim::BlxController& c) { ASSERT_EQ(blxsim::setFault(c.faults, "silent", ""), ""); });
  sim->log().clear();
  EXPECT_EQ(route.QueryPresentModules(), 0);
  // The model code 0x22 of the first query must not survive a query that got no answer.
  EXPECT_EQ(doc->Parts().areas.KestoModelCode(), 0);
  const std::vector<Seen> seen = Requests(*sim, "modbus-tcp");
  // Without answers the query ends after two requests and does not go on to the module list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].function, 3);
  // Start register 0x156A and a count of 8.
  EXPECT_EQ(Bytes(seen[1].data.begin(), seen[1].data.begin() + 4), (Bytes{0x15, 0x6A, 0x00, 0x08}));
}

TEST_F(ControllerSections, ProjectDownAndUpOverThePty) {
  StartSim(false, true);
  BuildFixture();
  blx::ControllerRoute route(doc->TransferSide(), link);
  const int handle = route.OpenLink();
  // On a serial link the handle is the port number itself, here COM9; a socket's handle is only
  // known to be above 0.
  ASSERT_EQ(handle, 9);
  DownloadAndUploadEverything(handle);
  // The serial link waits on nothing of its own.
  EXPECT_TRUE(clock.sleeps.empty());
  // Shows that the transfers really went over the terminal.
  EXPECT_FALSE(Sequence(Requests(*sim, "pty")).empty());
  route.CloseLink(handle);
  ::unsetenv("QRV_COM9");
}

TEST_F(ControllerSections, SerialScanCancelAndSpeedSetup) {
  StartSim(false, true);
  CRavlink& r = ravlink;
  // Each trial at a speed blxsim does not use waits the project's Timeout:
  // a short one, blxsim answering at once.
  doc->Parts().records.comm[blx::kTimeout] = 150;
  r.SetModbusMode(CRavlink::kModbusRtu);
  // Opened at 9600 while the simulator listens at 19200, so the scan has to change the speed to
  // find it.
  ASSERT_EQ(r.OpenSerialEx(9, 9600, 10), 9);
  // The setup reaches the port through this adapter, so each trial is made fit for the terminal
  // before it is applied.
  PtyLine serialLink(r);
  blx::SerialSetup setup(doc->TransferSide(), serialLink);
  int baud = 0, format = 0;
  ASSERT_TRUE(setup.ScanSerialPorts(9, baud, format));
  EXPECT_EQ(baud, 19200);
  // The scan has to leave the port at the settings it found, not only return them.
  const RavlinkLineSettings* line = r.GetDeviceCB(9);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->baudRate, 19200);
  EXPECT_EQ(line->stopBits, 1);
  EXPECT_EQ(line->parity, 0);

  // Cancel on the third trial: nothing more reaches blxsim.
  ASSERT_TRUE(r.SetDeviceCB(9, RavlinkLineSettings{9600, 8, 0, 1}));
  sim->log().clear();
  // The first scan has already counted pumps; without the reset the cancel point would not fall on
  // the third trial.
  progress.pumps = 0;
  progress.cancelAfterPumps = 5;
  EXPECT_FALSE(setup.ScanSerialPorts(9, baud, format));
  std::size_t requests = 0;
  // Each trial sends one request with function 17, so the two counted here are the trials before
  // the cancel.
  for (const Seen& s : Requests(*sim, "pty")) requests += s.function == 17;
  EXPECT_EQ(requests, 2u);
  progress.cancelAfterPumps = -1;

  // The speed setup's code byte on the wire: 115200 with "8, None, 1" is 0xB9.
  ASSERT_TRUE(r.SetDeviceCB(9, RavlinkLineSettings{19200, 8, 0, 1}));
  sim->log().clear();
  // Format 10 is the "8, None, 1" line. The port was set back to 19200 first, so that the
  // simulator can understand the request.
  EXPECT_TRUE(setup.SendCommSpeedSetup(9, 115200, 10));
  const std::vector<Seen> seen = Requests(*sim, "pty");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].function, 100);
  // The code byte 0xB9 comes last; station and CRC are already stripped.
  EXPECT_EQ(seen[0].data, (Bytes{0x01, 0x00, 0x01, 0xB9}));
  std::vector<std::uint8_t> codes;
  // Checks the receiving side as well: the simulator has taken exactly one code from the request.
  sim->withController([&](blxsim::BlxController& c) { codes = c.speedSetupCodes(); });
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{0xB9}));
  // A device that answers with an exception has not changed its speed.
  sim->withController([](blxsim::BlxController& c) { ASSERT_EQ(blxsim::setFault(c.faults, "exception", "1"), ""); });
  // Moves the port to the speed the accepted setup asked for, so that the next request reaches the
  // device and is answered with the exception.
  ASSERT_TRUE(r.SetDeviceCB(9, RavlinkLineSettings{115200, 8, 0, 1}));
  EXPECT_FALSE(setup.SendCommSpeedSetup(9, 9600, 10));
  r.CloseSerial(9);
  ::unsetenv("QRV_COM9");
}

// blxcli's verbs drive the same routines from the command line.
TEST_F(ControllerSections, BlxcliVerbs) {
  StartSim(true, false);
  // One run carries the project through all the verbs, so their order matters: the link settings
  // come before "link open", and the records exist before they are downloaded. IPAddr is
  // 0x7F000001 written in decimal. The presence query runs after "link close", as it needs no open
  // link.
  const std::vector<std::string> args = {"new", "family", "0", "comm-settings",
                                   "CommType=1", "IPAddr=2130706433", "IPPort=" + std::to_string(sim->modbusTcpPort()),
                                   "SlaveID=1", "AutoRetry=6", "Timeout=800", "TCPDelay=5",
                                   "add", "module", "rename", "module", "0", "Pump", "add", "grouplist", "add", "group", "0",
                                   "link", "open", "transfer", "WriteControlRegisterByPlc", "100",
                                   "transfer", "ReadFirmwareVersionByPlc", "100",
                                   "transfer", "DownloadModuleParamsByPlc", "100", "0",
                                   "transfer", "DownloadGroupListsByPlc", "100", "0",
                                   "transfer", "UploadModuleParamsByPlc", "100", "transfer", "UploadGroupListsByPlc", "100",
                                   "transfer", "SendShortCommandByPlc", "100", "1", "link", "close",
                                   "transfer", "QueryPresentModules", "dump", "records"};
  std::string text;
  const int code = blxtest::RunBlxcli(m_dir, args, m_dir + "/out.txt", &text);
  ASSERT_NE(code, -1);
  EXPECT_EQ(code, 0);
  // Searched as one block, so the results must follow each other in this order with nothing
  // between them. Each verb prints what its routine returned; the firmware 2049 is 0x0801.
  EXPECT_NE(text.find("WriteControlRegisterByPlc 1\nReadFirmwareVersionByPlc 2049\nDownloadModuleParamsByPlc 1\n"
                      "DownloadGroupListsByPlc 1\nUploadModuleParamsByPlc 1\nUploadGroupListsByPlc 1\n"
                      "SendShortCommandByPlc 1\n"),
            std::string::npos)
      << text;
  // The same answer as in the presence test: 5 is bits 0 and 2, for extensions 1 and 3.
  EXPECT_NE(text.find("QueryPresentModules 5\nmodel 0x22"), std::string::npos) << text;
  // The uploaded module is added as number 1, and its name came back from the controller with the
  // parameters.
  EXPECT_NE(text.find("module 1 Pump"), std::string::npos) << text;
  bool historyOn = false;
  // The effect of the short command 1 is looked up in the simulator, since its printed result
  // shows only that the call succeeded.
  sim->withController([&](blxsim::BlxController& c) { historyOn = c.modules()[0]->historyOn(1); });
  EXPECT_TRUE(historyOn);
}

}  // namespace
