// The controller route's section transfers against a fake module: item sets
// and BACnet maps both ways, the group-list, sequence and history uploads
// with their refusals, the presence query and the wizard download. Expected
// bytes and addresses are written out as the module holds them.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "brellix/core/project_file.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer_routes.h"
#include "brellix/core/transfer/tests/support/controller_fixture.h"

namespace {

using blxtest::Bytes;
using blxtest::ControllerRouteTest;
using blxtest::FakeKestoModule;
using blxtest::kHandle;
using blxtest::kPosition;
using blxtest::kStation;

// Addresses in these tests count 16-bit words, while the fake module's areas are keyed by byte, so
// the word address is doubled here: 0x1000 becomes byte 0x2000. The local module is there just to
// call Area on the given map. Bytes that were not written come back as 0, which the tests use to
// show that nothing was sent.
Bytes Range(const std::map<std::uint32_t, std::uint8_t>& area, std::uint32_t wordAddress, std::size_t n) {
  FakeKestoModule m;
  return m.Area(area, 2 * wordAddress, n);
}

// Window frames written, as "code@address" (word address, 32-bit offset for groups).
std::vector<std::string> FrameAddresses(const FakeKestoModule& module) {
  // The list keeps the order of sending, so comparing it checks both which blocks were touched and
  // in what sequence.
  std::vector<std::string> out;
  for (const Bytes& f : module.Frames()) {
    char text[32];
    // Codes 0x6A and 0x6B carry a 32-bit offset, high byte first, in bytes 4 to 7. The other codes
    // carry a 16-bit word address in bytes 2 and 3.
    const unsigned address = f[1] == 0x6A || f[1] == 0x6B ? (f[4] << 24 | f[5] << 16 | f[6] << 8 | f[7])
                                                           : (f[2] << 8 | f[3]);
    std::snprintf(text, sizeof text, "%02X@%04X", f[1], address);
    out.push_back(text);
  }
  return out;
}

// Shared base of the section tests. It adds a way to break one exchange at a chosen step, a dump
// of the records for before-and-after comparison, and a filled item set.
class SectionsTest : public ControllerRouteTest {
 protected:
  // The frame with that code and word address fails at that step.
  void FailAt(std::uint8_t code, unsigned address, blx::ControllerRoute::Step step) {
    // The lambda is mutable because armed must survive between calls: the frame is seen in one
    // request, and its handshake and echo arrive in later ones. Assigning tamper replaces the
    // failure set by an earlier FailAt, so one failure is active at a time.
    module.tamper = [this, code, address, step, armed = false](const FakeKestoModule::Call& r,
                                                               FakeKestoModule::Reply& reply) mutable {
      // A window frame is a function 36 request to register 120. The size check comes first
      // because bytes 1 to 3 are read next. Group frames are matched by bytes 2 and 3 as well, not
      // by their 32-bit offset.
      if (r.function == 36 && r.reg == 120 && r.data.size() > 3 && r.data[1] == code &&
          unsigned(r.data[2] << 8 | r.data[3]) == address) {
        if (step == blx::ControllerRoute::Step::kWrite) reply.status = 0;
        armed = true;
        return;
      }
      // Replies before the chosen frame stay untouched, so the failure lands on that frame and not
      // on an earlier one.
      if (!armed) return;
      if (step == blx::ControllerRoute::Step::kHandshake && r.function == 35 && r.reg == 117)
        reply.payload = {0, 1};
      // The second echoed byte is where the frame's code stands, so 0xEE makes the echo disagree
      // with what was sent. Disarming limits this to one echo, while a handshake failure goes on
      // until tamper is replaced.
      if (step == blx::ControllerRoute::Step::kEcho && r.function == 35 && r.reg == 120) {
        reply.payload[1] = 0xEE;
        armed = false;
      }
    };
  }
  // Comparing the stored form of the whole project also catches changes in records that a test
  // does not look at by name.
  std::vector<std::uint8_t> Dump() { return blx::StoreProject(project.records); }

  // An item set on port 1: table 0 with 18 rows (0, 1 and 17 enabled), the
  // others empty; descriptions on rows 0 and 17.
  int MakeItemSet() {
    EXPECT_TRUE(project.edits.AddModbusAdvance());
    // A new set is appended, so its index is the count less 1. This also holds when the project
    // already has sets.
    const int set = project.records.ModbusAdvances().Count() - 1;
    EXPECT_TRUE(project.records.ModbusAdvances().Rename(set, "Boiler"));
    blx::ModAdvTable& t = project.records.ModbusAdvances().Get(set)->tables[0];
    t.ItemCount = 18;
    t.StateRegister = 5;
    t.spareWord = 0x0102;
    // Rows 0, 1 and 17 are chosen so that the enable bits spread over two 16-bit words: 0x0003 for
    // the first and 0x0002 for the second.
    t.Enabled[0] = t.Enabled[1] = t.Enabled[17] = 1;
    // The row number goes into several fields, so a row written to the wrong place shows. The two
    // kinds repeat with different periods, 3 and 2, so that swapping their arrays cannot pass.
    for (int r = 0; r < 18; ++r) {
      t.rows[r] = blx::ModAdvItem{1, static_cast<std::uint8_t>(r + 1), 7, 0, static_cast<std::uint16_t>(0x100 + r),
                                  static_cast<std::uint16_t>(0x2000 + r), 0};
      t.SlaveKind[r] = static_cast<std::uint8_t>(r % 3);
      t.SlaveSubKind[r] = static_cast<std::uint8_t>(r % 2);
    }
    t.desc[0].Set("Flow");
    t.desc[17].Set("Return temperature");
    return set;
  }
};

TEST_F(SectionsTest, ItemSetGoesToItsAreas) {
  const int set = MakeItemSet();
  ASSERT_EQ(route->DownloadModAdvByPlc(kHandle, kStation, kPosition, 1, set), 1);

  const std::vector<std::string> frames = FrameAddresses(module);
  // Each table has a 0x1000-word block. Its head is 6 bytes plus 256 enable bits, 38 bytes or 0x13
  // words, so the rows begin at 0x1013. Room for 256 rows of 5 words leads to 0x1513, and 256
  // one-byte codes after that to 0x1593. The 70-byte chunks step by 0x23 words: 0x1013, 0x1036,
  // 0x1059. Empty tables send a head and a description image but no rows.
  const std::vector<std::string> expected = {
      "69@1000",                                            // name
      "10@1000", "10@2000", "10@3000", "10@4000",           // table headers
      "10@1013", "10@1036", "10@1059",                      // 180 row bytes: 70, 70, 40
      "10@1513",                                            // 18 data type codes
      "10@1593",                                            // 18 device types
      "69@1800", "69@2800", "69@3800", "69@4800"};          // description images
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(module.requests[0].count, 20);
  EXPECT_EQ(Range(module.text, 0x1000, 7), (Bytes{'B', 'o', 'i', 'l', 'e', 'r', 0}));
  // The head in order: 0x0012 rows, state register 5, the spare word 0x0102 passed through
  // unchanged, then the enable words with row 0 in the lowest bit.
  EXPECT_EQ(Range(module.data, 0x1000, 10), (Bytes{0x00, 0x12, 0x00, 0x05, 0x01, 0x02, 0x00, 0x03, 0x00, 0x02}));
  EXPECT_EQ(Range(module.data, 0x2000, 6), (Bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Range(module.data, 0x1013, 20),
            (Bytes{1, 1, 7, 0, 0x01, 0x00, 0x20, 0x00, 0, 0, 1, 2, 7, 0, 0x01, 0x01, 0x20, 0x01, 0, 0}));
  EXPECT_EQ(Range(module.data, 0x1513, 4), (Bytes{0, 1, 2, 0}));
  EXPECT_EQ(Range(module.data, 0x1593, 4), (Bytes{0, 1, 0, 1}));
  // 18 length bytes, "Flow" and "Return temperature": L = 40.
  Bytes desc = Range(module.text, 0x1800, 8);
  // L is 18 length bytes plus 4 and 18 characters, 40 or 0x28, and does not count its own two
  // bytes. Each text follows its length byte, so the 0 after "Flow" is the length of the empty row
  // 1.
  EXPECT_EQ(desc, (Bytes{0x00, 0x28, 4, 'F', 'l', 'o', 'w', 0}));
  EXPECT_EQ(Range(module.text, 0x2800, 2), (Bytes{0, 0}));
  for (const Bytes& f : module.Frames())
    if (f[1] == 0x69 && (f[2] << 8 | f[3]) == 0x2800) {
      // Byte 6 of the frame is the number of data bytes. An empty table still sends its two-byte L
      // of 0, which overwrites a description image left from an earlier download.
      EXPECT_EQ(f[6], 2);
    }

  // The log also holds other progress calls, so the positions are picked out by their prefix.
  std::vector<std::string> bar;
  for (const std::string& line : progress.log)
    if (line.rfind("pos", 0) == 0) bar.push_back(line);
  // The bar does not count frames: 14 frames are sent, yet it runs up to 21. Position 1 is not
  // reported, and 21 comes twice at the end.
  std::vector<std::string> wanted = {"pos 0"};
  for (int p = 2; p <= 21; ++p) wanted.push_back("pos " + std::to_string(p));
  wanted.push_back("pos 21");
  EXPECT_EQ(bar, wanted);
  EXPECT_EQ(progress.log.back(), "close");
}

TEST_F(SectionsTest, ItemSetOnPort2AndRoundTrip) {
  const int set = MakeItemSet();
  ASSERT_EQ(route->DownloadModAdvByPlc(kHandle, kStation, kPosition, 2, set), 1);
  const std::vector<std::string> frames = FrameAddresses(module);
  // For port 2 the text addresses move by 0x4800 words, from 0x1000 to 0x5800 and from 0x4800 to
  // 0x9000, but the data addresses move by 0x4000. The two offsets must not be merged into one.
  EXPECT_EQ(frames.front(), "69@5800");
  EXPECT_EQ(frames[1], "10@5000");
  EXPECT_EQ(frames[5], "10@5013");
  EXPECT_EQ(frames.back(), "69@9000");

  // The upload reads back what the fake module kept from the download, so this checks that both
  // directions agree on the layout.
  ASSERT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 2), 1);
  ASSERT_EQ(project.records.ModbusAdvances().Count(), 2);
  const blx::ModAdv& sent = *project.records.ModbusAdvances().Get(set);
  const blx::ModAdv& back = *project.records.ModbusAdvances().Get(1);
  // The name is taken: the new set keeps the one it was added with.
  EXPECT_EQ(blx::FieldText(back.Name), "Modbus1");
  EXPECT_EQ(back.Slot, 3);
  EXPECT_EQ(back.Port, 2);
  // Tables 1 to 3 were sent empty, so comparing them too shows that the upload leaves no stray
  // rows in them.
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(back.tables[t].ItemCount, sent.tables[t].ItemCount);
    EXPECT_EQ(back.tables[t].StateRegister, sent.tables[t].StateRegister);
    EXPECT_EQ(back.tables[t].spareWord, sent.tables[t].spareWord);
    EXPECT_EQ(back.tables[t].Enabled, sent.tables[t].Enabled);
    EXPECT_EQ(back.tables[t].rows, sent.tables[t].rows);
    EXPECT_EQ(back.tables[t].SlaveKind, sent.tables[t].SlaveKind);
    EXPECT_EQ(back.tables[t].SlaveSubKind, sent.tables[t].SlaveSubKind);
    EXPECT_EQ(back.tables[t].desc, sent.tables[t].desc);
  }
}

TEST_F(SectionsTest, DescriptionsLargerThanTheTextAreaAreNotSent) {
  const int set = MakeItemSet();
  blx::ModAdvTable& t = project.records.ModbusAdvances().Get(set)->tables[1];
  t.ItemCount = 256;
  // The text of the next table begins 0x1000 words, 8192 bytes, further on. These 8448 bytes would
  // run into it, so the download must stop before sending them.
  for (auto& d : t.desc) d.Set(std::string(32, 'x'));  // 256 x 33 bytes
  EXPECT_EQ(route->DownloadModAdvByPlc(kHandle, kStation, kPosition, 1, set), -5);
  const std::vector<std::string> frames = FrameAddresses(module);
  // The size is checked when the table's turn comes, so the descriptions of table 0 have already
  // gone out and stay in the module.
  EXPECT_EQ(frames.back(), "69@1800");
  EXPECT_TRUE(Range(module.text, 0x2800, 4) == (Bytes{0, 0, 0, 0}));
}

TEST_F(SectionsTest, ItemSetDownloadCodes) {
  using S = blx::ControllerRoute::Step;
  struct Case {
    std::uint8_t code;
    unsigned address;
    S step;
    int result;
  };
  // A refused write gives -1, a failed handshake -2 and a wrong echo -3, in whichever section it
  // happens. A wrong echo on a description image is the exception with -5, the same result as for
  // descriptions that are too large.
  const Case cases[] = {
      {0x69, 0x1000, S::kWrite, -1}, {0x10, 0x3000, S::kHandshake, -2}, {0x10, 0x1036, S::kEcho, -3},
      {0x10, 0x1593, S::kWrite, -1}, {0x69, 0x2800, S::kWrite, -1},     {0x69, 0x2800, S::kHandshake, -2},
      {0x69, 0x3800, S::kEcho, -5},
  };
  const int set = MakeItemSet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "@" + std::to_string(c.address));
    // Without clearing, the last frame checked below could belong to the case before.
    module.requests.clear();
    FailAt(c.code, c.address, c.step);
    EXPECT_EQ(route->DownloadModAdvByPlc(kHandle, kStation, kPosition, 1, set), c.result);
    // The failing frame must be the last one sent: the download gives up there and neither repeats
    // it nor goes on to the next block. The first three characters, the code and "@", are cut off
    // so that the addresses can be compared.
    EXPECT_EQ(FrameAddresses(module).back().substr(3), [&] {
      char a[8];
      std::snprintf(a, sizeof a, "%04X", c.address);
      return std::string(a);
    }());
  }
}

TEST_F(SectionsTest, ItemSetUploadRefusalsAndCodes) {
  using S = blx::ControllerRoute::Step;
  // A header claiming 257 rows: refused before its rows are read.
  module.Preload(module.data, 2 * 0x2000, {0x01, 0x01});
  const auto before = module.requests.size();
  EXPECT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 1), blx::ControllerRoute::kItemRowsTooMany);
  // The heads of tables 2 and 3 are not read any more once this one is refused.
  EXPECT_EQ(FrameAddresses(module).back(), "03@2000");
  EXPECT_GT(module.requests.size(), before);
  EXPECT_EQ(project.records.ModbusAdvances().Count(), 1);  // what was filled stays
  // The oversized count must go, or the cases below would be refused before reaching the frame
  // they are meant to fail.
  module.data.clear();

  struct Case {
    std::uint8_t code;
    unsigned address;
    S step;
    int result;
  };
  // Two rows in table 0 make the upload read the row and kind blocks. With a count of 0 the frames
  // at 0x1013 and 0x1593 would not be sent and their failures could not happen.
  module.Preload(module.data, 2 * 0x1000, {0x00, 0x02});
  // Unlike the download's, these codes tell the section as well as the step: a wrong echo is -3 on
  // the name but -12 on the kinds, and a refused write is -7 on the rows but -13 on the
  // descriptions.
  for (const Case& c : {Case{0x67, 0x1000, S::kEcho, -3}, Case{0x03, 0x4000, S::kHandshake, -5},
                        Case{0x03, 0x1013, S::kWrite, -7}, Case{0x03, 0x1593, S::kEcho, -12},
                        Case{0x67, 0x4800, S::kWrite, -13}}) {
    SCOPED_TRACE(c.result);
    FailAt(c.code, c.address, c.step);
    EXPECT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 1), c.result);
  }
  // The last failure is still set and would be met by the next upload, so it is removed first.
  module.tamper = nullptr;
  // Adds sets until the project takes no more. The upload needs a new set to fill, so it must now
  // report that none could be added and leave the records alone.
  while (project.edits.AddModbusAdvance()) {
  }
  const auto dump = Dump();
  EXPECT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 1), blx::ControllerRoute::kItemSetNotAdded);
  EXPECT_EQ(Dump(), dump);
}

// L + 1 a multiple of 76: the third chunk carries the last character.
TEST_F(SectionsTest, DescriptionReadsUntilTheWholeImageIsIn) {
  // L is 5 length bytes plus 4 x 29 and 30 characters, 151. With its own two bytes the image is
  // 153 bytes, one more than two chunks of 76. A reader that counted L + 1 would stop after two
  // reads and lose the last 'e'.
  Bytes image = {0x00, 151};
  for (int r = 0; r < 5; ++r) {
    const int n = r < 4 ? 29 : 30;
    image.push_back(static_cast<std::uint8_t>(n));
    for (int i = 0; i < n; ++i) image.push_back(static_cast<std::uint8_t>('a' + r));
  }
  ASSERT_EQ(image.size(), 153u);
  module.Preload(module.text, 2 * 0x1800, image);
  module.Preload(module.data, 2 * 0x1000, {0x00, 0x05});
  ASSERT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 1), 1);
  int reads = 0;
  // A chunk of 76 bytes is 0x26 words, so the three reads start at 0x1800, 0x1826 and 0x184C.
  for (const std::string& f : FrameAddresses(module)) reads += f.rfind("67@18", 0) == 0 || f.rfind("67@19", 0) == 0;
  EXPECT_EQ(reads, 3);
  const blx::ModAdvTable& t = project.records.ModbusAdvances().Get(0)->tables[0];
  // The last row is the one that matters: its 30th character is the single byte of the third
  // chunk.
  EXPECT_EQ(t.desc[4].Text(), std::string(30, 'e'));
  EXPECT_EQ(t.desc[0].Text(), std::string(29, 'a'));
}

TEST_F(SectionsTest, BacnetMapDownload) {
  ASSERT_TRUE(project.edits.AddModule());  // and its map
  blx::BACnet& map = *project.records.BACnets().Get(0);
  ASSERT_TRUE(project.records.BACnets().Rename(0, "Plant"));
  // More objects than the 32 rows that are transferred, so the test can tell the count sent from
  // the rows sent.
  map.ObjectCount = 40;
  for (int r = 0; r < 40; ++r) map.rows[r] = blx::BACnetObject{1, 2, static_cast<std::uint16_t>(r), 600, 1, {}};
  map.desc[0].Set("Pump");
  ASSERT_EQ(route->DownloadBacnetByPlc(kHandle, kStation, kPosition, 0), 1);
  // 34 + 32 x 16 = 546 bytes: 7 full chunks and 56 bytes.
  std::vector<std::string> frames = FrameAddresses(module);
  ASSERT_EQ(frames.size(), 9u);
  EXPECT_EQ(frames[0], "10@9800");
  // Seven chunks of 70 bytes are 7 x 0x23 = 0xF5 words, so the eighth frame, with the remaining 56
  // bytes, starts at 0x98F5.
  EXPECT_EQ(frames[7], "10@98F5");
  EXPECT_EQ(frames[8], "69@A000");
  // The count follows the 32-byte name, 16 words in, and is the full 40 although fewer rows are
  // sent. The first row begins right after it.
  EXPECT_EQ(Range(module.data, 0x9800 + 16, 4), (Bytes{0x00, 0x28, 0x01, 0x02}));
  // Row 31 is the last one sent: its 16 bytes are read together with two of row 32, which are
  // still 0. The value 600 appears as 0x02, 0x58.
  EXPECT_EQ(Range(module.data, 0x9811 + 31 * 8, 18), (Bytes{1, 2, 0, 31, 0x02, 0x58, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The descriptions cover the whole count, not just the rows sent: 40 length bytes and 4
  // characters make L = 44, or 0x2C.
  EXPECT_EQ(Range(module.text, 0xA000, 7), (Bytes{0x00, 0x2C, 4, 'P', 'u', 'm', 'p'}));

  // No objects: the 34-byte head and no descriptions.
  module.requests.clear();
  map.ObjectCount = 0;
  ASSERT_EQ(route->DownloadBacnetByPlc(kHandle, kStation, kPosition, 0), 1);
  frames = FrameAddresses(module);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(module.Frames()[0][6], 34);

  // Descriptions the text area cannot hold.
  module.requests.clear();
  // 256 descriptions of 33 bytes with their length are 8448 bytes, and the download must refuse
  // without sending a single text frame.
  map.ObjectCount = 256;
  for (auto& d : map.desc) d.Set(std::string(32, 'q'));
  EXPECT_EQ(route->DownloadBacnetByPlc(kHandle, kStation, kPosition, 0), -4);
  for (const std::string& f : FrameAddresses(module)) EXPECT_EQ(f.rfind("69", 0), std::string::npos);
  module.requests.clear();
  map.ObjectCount = 1;
  // A wrong echo on the map's descriptions has its own code, -6, apart from the -4 for
  // descriptions that are too large.
  FailAt(0x69, 0xA000, blx::ControllerRoute::Step::kEcho);
  EXPECT_EQ(route->DownloadBacnetByPlc(kHandle, kStation, kPosition, 0), -6);
}

TEST_F(SectionsTest, BacnetMapUpload) {
  // No map at extension 3: the head is read, nothing else.
  EXPECT_EQ(route->UploadBacnetByPlc(kHandle, kStation, kPosition), 1);
  EXPECT_EQ(FrameAddresses(module), (std::vector<std::string>{"03@9800"}));

  ASSERT_TRUE(project.edits.AddModule());
  // The upload fills the map whose slot is the extension being read and does not add one, so the
  // new map has to be moved to extension 3 first.
  project.records.BACnets().Get(0)->Slot = 3;
  Bytes head = {'A', 'H', 'U'};
  head.resize(32);
  head.insert(head.end(), {0x00, 0x28});
  module.Preload(module.data, 2 * 0x9800, head);
  // Rows 32 to 39 are put into the module as well. That rows[32] stays 0 below therefore shows
  // that the upload did not read it, not that the module had nothing there.
  for (int r = 0; r < 40; ++r) module.Preload(module.data, 2 * 0x9811 + 16 * r, {3, 4, 0, static_cast<std::uint8_t>(r)});
  // L is 3: one length byte and two characters. The image ends long before 40 rows are described,
  // and the upload still takes what is there.
  module.Preload(module.text, 2 * 0xA000, {0x00, 0x03, 2, 'O', 'K', 0});
  module.requests.clear();
  ASSERT_EQ(route->UploadBacnetByPlc(kHandle, kStation, kPosition), 1);
  const blx::BACnet& map = *project.records.BACnets().Get(0);
  EXPECT_EQ(blx::FieldText(map.Name), "AHU");
  EXPECT_EQ(map.ObjectCount, 40);  // stored as received; 32 rows read
  EXPECT_EQ(map.rows[31].BlxStart, 31);
  EXPECT_EQ(map.rows[32].BlxStart, 0);
  EXPECT_EQ(map.desc[0].Text(), "OK");
  int rowReads = 0;
  // The head is read by a frame of its own at 0x9800, so that one is left out of the count of row
  // reads.
  for (const std::string& f : FrameAddresses(module)) rowReads += f.rfind("03@98", 0) == 0 && f != "03@9800";
  EXPECT_EQ(rowReads, 7);  // 512 bytes in 76-byte chunks

  module.Preload(module.data, 2 * 0x9800 + 32, {0x01, 0x2C});  // 300 objects
  // The count is checked before the map is touched, so a refusal must leave the name and rows from
  // the good upload as they were.
  const auto dump = Dump();
  EXPECT_EQ(route->UploadBacnetByPlc(kHandle, kStation, kPosition), blx::ControllerRoute::kBacnetCountTooLarge);
  EXPECT_EQ(Dump(), dump);
  // A valid count again, so that the upload gets past the head and as far as the descriptions.
  module.Preload(module.data, 2 * 0x9800 + 32, {0x00, 0x01});
  FailAt(0x67, 0xA000, blx::ControllerRoute::Step::kHandshake);
  EXPECT_EQ(route->UploadBacnetByPlc(kHandle, kStation, kPosition), -14);
}

TEST_F(SectionsTest, GroupListUploadNamesAndRefusals) {
  ASSERT_TRUE(project.edits.AddGroupList());
  ASSERT_TRUE(project.records.GroupLists().Rename(0, "Meters"));
  ASSERT_TRUE(project.edits.AddGroup(0));
  ASSERT_TRUE(project.edits.AddGroup(0));
  ASSERT_EQ(route->DownloadGroupListsByPlc(kHandle, kStation, kPosition, 0), 1);
  module.requests.clear();
  ASSERT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), 1);
  const std::vector<Bytes> frames = module.Frames();
  // The first frame reads the length alone, at offset 0 in bytes 4 to 7. The data can be asked for
  // once its size is known and accepted.
  EXPECT_EQ(Bytes(frames[0].begin(), frames[0].begin() + 10), (Bytes{0x00, 0x6A, 0x00, 0x06, 0, 0, 0, 0, 0x00, 0x02}));
  EXPECT_EQ(module.requests[0].count, 5);  // the length read writes 5 registers
  ASSERT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), 1);
  ASSERT_EQ(project.records.GroupLists().Count(), 3);
  // Each upload adds a new list. Where the received name is taken, a number is put after it,
  // whereas an item set keeps the name it was added with.
  EXPECT_EQ(project.records.GroupLists().Name(1), "Meters1");
  EXPECT_EQ(project.records.GroupLists().Name(2), "Meters2");
  EXPECT_EQ(project.records.Groups(2).Count(), 2);
  EXPECT_EQ(project.records.GroupLists().Get(2)->Slot, 3);
  EXPECT_EQ(project.records.Groups(2).Name(1), project.records.Groups(0).Name(1));

  struct Case {
    Bytes length;
    int result;
    std::size_t frames;
  };
  const auto dump = Dump();
  // Despite its name this holds just the 4 length bytes. They are put back after the loop, when
  // the rest of the uploaded list is still in place behind them.
  const Bytes image(module.Area(module.groups, 0, 4));
  // A length of 4 counts as an empty module: the upload succeeds after one read and adds nothing.
  // 0x7880 is 30848 bytes, over the limit. 0xFFFFFFFF must be treated as a large unsigned number,
  // since as a signed one it would be -1 and slip under an upper limit.
  for (const Case& c : {Case{{0, 0, 0, 4}, 1, 1}, Case{{0, 0, 0x78, 0x80}, blx::ControllerRoute::kGroupListTooLarge, 1},
                        Case{{0xFF, 0xFF, 0xFF, 0xFF}, blx::ControllerRoute::kGroupListTooLarge, 1}}) {
    SCOPED_TRACE(c.result);
    module.Preload(module.groups, 0, c.length);
    module.requests.clear();
    EXPECT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), c.result);
    EXPECT_EQ(module.Frames().size(), c.frames);
    EXPECT_EQ(Dump(), dump);
  }
  module.Preload(module.groups, 0, image);
  // A spoilt check value adds nothing.
  module.groups[9] ^= 0xFF;
  EXPECT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), -4);
  EXPECT_EQ(Dump(), dump);
  // A right check value over bytes that do not read as a group list.
  Bytes junk = {0x00, 0x00, 0x00, 0x30};
  junk.resize(4 + 0x30, 0xFF);
  junk.resize(4 + 0x30 + 2);
  // The check value covers the length field too. The two bytes added just before are the room it
  // is written into, so the resize must come first.
  CRavlink().InsertCRC(junk.data(), static_cast<int>(junk.size() - 2));
  module.Preload(module.groups, 0, junk);
  EXPECT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), blx::ControllerRoute::kGroupListUnreadable);
  EXPECT_EQ(Dump(), dump);
  FailAt(0x6A, 6, blx::ControllerRoute::Step::kEcho);  // bytes 2-3 of a read hold 6
  EXPECT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), -3);
}

TEST_F(SectionsTest, SequenceLongerThanTheModuleHoldsIsRefusedUnsent) {
  ASSERT_TRUE(project.edits.AddSequence());
  // One entry too many: with 4 bytes each, 36 + 248 x 4 is 1028 bytes, while 247 entries come to
  // 1024 and are accepted below.
  for (int e = 0; e < 248; ++e) ASSERT_TRUE(project.edits.AddSequenceGroup(0, 1, 0));
  EXPECT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, 1, 0), -20);
  // The size is checked before the first request, so a sequence already in the module is not half
  // overwritten.
  EXPECT_TRUE(module.requests.empty());
  project.records.SequenceEntries(0).Truncate(247);
  // The entries and their count are stored apart. Truncating the entries directly does not go
  // through the edits, so the count is set by hand to match.
  project.records.Sequences().Get(0)->GidCount = 247;
  EXPECT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, 1, 0), 1);
  EXPECT_EQ(Range(module.data, 0xD000, 2), (Bytes{0x00, 0xF7}));
}

TEST_F(SectionsTest, SequenceUpload) {
  ASSERT_TRUE(project.edits.AddGroupList());
  ASSERT_TRUE(project.edits.AddGroup(0));
  // The link from a sequence to its groups is found by extension: the upload gives the new
  // sequence the name of the group list in the same slot. Without this line there would be no list
  // at extension 3 to name.
  project.records.GroupLists().Get(0)->Slot = 3;
  ASSERT_TRUE(project.edits.AddSequence());
  ASSERT_TRUE(project.records.Sequences().Rename(0, "Morning"));
  ASSERT_TRUE(project.edits.AddSequenceGroup(0, 1, 0));
  ASSERT_TRUE(project.edits.AddSequenceGroup(0, 1, 1));
  ASSERT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, 2, 0), 1);
  module.requests.clear();
  ASSERT_EQ(route->UploadSequencesByPlc(kHandle, kStation, kPosition, 2), 1);
  // Port 2 lies at 0xD800 and port 1 at 0xD000. The first read gets the count, the second starts
  // again at the same address and takes the whole block, 36 + 2 x 4 = 44 bytes, in one chunk.
  EXPECT_EQ(FrameAddresses(module), (std::vector<std::string>{"03@D800", "03@D800"}));
  ASSERT_EQ(project.records.Sequences().Count(), 2);
  const blx::Device& d = *project.records.Sequences().Get(1);
  EXPECT_EQ(blx::FieldText(d.Name), "Sequence1");  // the name it was added with
  EXPECT_EQ(d.GidCount, 2);
  EXPECT_EQ(project.records.SequenceEntries(1).Get(1)->ErrorGroupId, 1);
  EXPECT_EQ(d.GroupListName, project.records.GroupLists().Get(0)->Name);
  EXPECT_EQ(d.Slot, 3);
  EXPECT_EQ(d.Port, 2);

  const auto dump = Dump();
  module.data[2 * 0xD800 + 40] ^= 0x55;  // inside the entries
  EXPECT_EQ(route->UploadSequencesByPlc(kHandle, kStation, kPosition, 2), -11);
  EXPECT_EQ(Dump(), dump);
  // 248 entries: 36 + 992 bytes do not fit.
  module.Preload(module.data, 2 * 0xD000, {0x00, 0xF8});
  module.requests.clear();
  EXPECT_EQ(route->UploadSequencesByPlc(kHandle, kStation, kPosition, 1), -4);
  EXPECT_EQ(module.Frames().size(), 1u);
  // A count of 0 means that the module holds no sequence. That is a success, and no empty record
  // is added.
  module.Preload(module.data, 2 * 0xD000, {0x00, 0x00});
  EXPECT_EQ(route->UploadSequencesByPlc(kHandle, kStation, kPosition, 1), 1);
  EXPECT_EQ(Dump(), dump);
}

TEST_F(SectionsTest, HistoryRingsInOldestFirst) {
  struct Case {
    int start, end;
    bool result;
    Bytes first;  // what the area begins with
    std::size_t length;
  };
  // The recording is a ring of 2048 bytes. Stepping by 7 gives 256 different values before the
  // pattern repeats, so a copy that starts a little too early or too late is noticed.
  Bytes ring(2048);
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<std::uint8_t>(i * 7);
  // Start and end are positions in the ring and must be below 2048. In the second case the start
  // lies behind the end, so the copy wraps: 48 bytes from 2000 to 2047, then 10 from the
  // beginning, 58 in all.
  const Case cases[] = {
      {0, 10, true, {0, 7, 14}, 11},
      {2000, 10, true, {static_cast<std::uint8_t>(2000 * 7), static_cast<std::uint8_t>(2001 * 7)}, 58},
      {2050, 10, false, {}, 0},
      {10, 2048, false, {}, 0},
      {3000, 10, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // The 6-byte head holds start, end and one more word, high byte first, and the ring follows it
    // directly.
    Bytes block = {static_cast<std::uint8_t>(c.start >> 8), static_cast<std::uint8_t>(c.start),
                   static_cast<std::uint8_t>(c.end >> 8), static_cast<std::uint8_t>(c.end), 0x00, 0x09};
    block.insert(block.end(), ring.begin(), ring.end());
    module.Preload(module.data, 2 * 0xE000, block);
    // Port 2 gets the same block, so that its area can be compared with port 1's at the end.
    module.Preload(module.data, 2 * 0xE800, block);
    module.requests.clear();
    EXPECT_EQ(route->UploadHistoryByPlc(kHandle, kStation, kPosition), c.result);
    // The recording is stopped on both ports first; 2054 bytes are 28 chunks.
    EXPECT_EQ(FrameAddresses(module)[0], "06@0009");
    EXPECT_EQ(module.Frames()[2][1], 0x03);
    const blx::HistoryArea& area = project.device.History(1);
    // Checked before the refused cases are skipped: the head is stored even when its positions are
    // out of range and the result is false.
    EXPECT_EQ(area.head[5], 9);
    if (!c.result) continue;
    // Two frames stop the recording, then each port takes 28 reads: 27 x 76 is 2052, and the last
    // 2 bytes need one more.
    EXPECT_EQ(module.Frames().size(), 2u + 2 * 28);
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), area.data.begin()));
    if (c.start == 2000) {
      // The join of the two parts: index 47 holds the last byte of the ring and index 48 its
      // first.
      EXPECT_EQ(area.data[47], static_cast<std::uint8_t>(2047 * 7));
      EXPECT_EQ(area.data[48], 0);
      EXPECT_EQ(area.data[57], static_cast<std::uint8_t>(9 * 7));
    }
    EXPECT_EQ(area.data[c.length], 0);
    EXPECT_EQ(project.device.History(2).data[c.length - 1], area.data[c.length - 1]);
  }
}

TEST_F(SectionsTest, PresenceQuery) {
  struct Case {
    Bytes probe;
    unsigned listAt;
    int result;
    int modelCode;
  };
  // One word for each of 8 extensions, high byte first. Bytes 4 and 5 are the third word, bytes 14
  // and 15 the eighth.
  Bytes words(16, 0);
  words[4] = 0x40;
  words[5] = 0x42;  // extension 3
  words[14] = 0x40;
  words[15] = 0x99;  // not a BLX module
  // The model code from the probe decides where the list is read: 0x22 leads to 0xC608, 0x24 to
  // 0x156A. With no answer to the probe the route still tries 0x156A, finds nothing and reports 0.
  // The result has one bit for each extension, so extension 3 alone is 1 << 2 = 4.
  for (const Case& c : {Case{{0x00, 0x01, 0x00, 0x22}, 0xC608, 4, 0x22}, Case{{0x00, 0x01, 0x00, 0x24}, 0x156A, 4, 0x24},
                        Case{{}, 0x156A, 0, 0}}) {
    SCOPED_TRACE(c.listAt);
    module.timeline.clear();
    module.probe = c.probe;
    module.moduleLists.clear();
    if (!c.probe.empty()) module.moduleLists[c.listAt] = words;
    // Reset for each case, or types found by the case before would hide a query that stores
    // nothing.
    project.device.KestoModuleTypes() = {};
    project.records.comm[blx::kSlaveID] = 1;
    EXPECT_EQ(route->QueryPresentModules(), c.result);
    EXPECT_EQ(project.device.KestoModelCode(), c.modelCode);
    EXPECT_EQ(project.device.KestoModuleTypes()[2], c.result ? 0x4042 : 0);
    // A word that is not a BLX module is stored as 0 and sets no bit in the result.
    EXPECT_EQ(project.device.KestoModuleTypes()[7], 0);
    EXPECT_EQ(module.timeline, (std::vector<std::string>{"open 1", "modbus 103 @1/1 18",
                                                         "modbus 3 @1/1 " + std::to_string(c.listAt),
                                                         "close-socket 1"}));
  }
  module.timeline.clear();
  module.openResult = -1;
  // The address is kept as one 32-bit number with the first part in the highest byte, so
  // 0x7F000001 is shown as 127.0.0.1.
  project.records.comm[blx::kIPAddr] = static_cast<std::int32_t>(0x7F000001);
  EXPECT_EQ(route->QueryPresentModules(), 0);
  // A link that did not open is not closed either.
  EXPECT_EQ(module.timeline, (std::vector<std::string>{"open 1"}));
  EXPECT_EQ(notifier.log.back(), "message 30 127.0.0.1");
}

// Adds the scripted wizard answer. The recording dialogs hand back queued answers, and an empty
// queue acts as Cancel.
class WizardTest : public SectionsTest {
 protected:
  // The wizard ended on extension 3, COM2, station 9, 19200 bit/s, "8, N, 1",
  // RS-422, RTU, with one Read Word row added on its page.
  blx::RecordingDialogs::FastModAdvAnswer Answer(bool download) {
    blx::RecordingDialogs::FastModAdvAnswer a;
    a.result = download ? blx::kWizardDownload : blx::kWizardSave;
    // These are list indexes from 0, one less than the number shown: 2 is extension 3, 1 is COM2
    // and 8 is station 9.
    a.data.positionIndex = 2;
    a.data.portIndex = 1;
    a.data.slaveIdIndex = 8;
    a.data.baudIndex = 4;
    a.data.formatIndex = 10;
    a.data.physicalIndex = 1;
    a.data.transferModeIndex = 1;
    blx::RecordEdits* edits = &project.edits;
    // This stands in for what the user does while the wizard is open. The index of the item set is
    // taken from the preset, because the wizard's records do not exist yet when the answer is
    // prepared.
    a.edit = [edits](const blx::FastModAdvData& preset) { edits->AddModbusAdvanceItem(preset.itemSet, 1); };
    return a;
  }
};

TEST_F(WizardTest, CancelLeavesTheProjectAsItWas) {
  const auto dump = Dump();
  EXPECT_EQ(route->DownloadModAdvWizard(), blx::WindowChange{});  // no answer is Cancel
  EXPECT_EQ(Dump(), dump);
  EXPECT_TRUE(module.requests.empty());
}

// Nothing of the project changed: the modified flag stays as it was, set or not.
TEST_F(WizardTest, CancelKeepsTheModifiedFlag) {
  // Both values are needed: putting the records back could set a clear flag, and a plain reset
  // could clear one that was set.
  for (const bool modified : {false, true}) {
    project.side.SetModifiedFlag(modified);
    route->DownloadModAdvWizard();  // no answer is Cancel
    EXPECT_EQ(project.side.IsModified(), modified);
  }
}

TEST_F(WizardTest, SaveReplacesAnOlderModuleWithoutADownload) {
  // An older module and item set sit where the answer will point, extension 3 and port 2, so that
  // finishing the wizard has to replace them.
  ASSERT_TRUE(project.edits.AddModule());
  ASSERT_TRUE(project.records.Modules().Rename(0, "Old"));
  project.records.Modules().Get(0)->Slot = 3;
  ASSERT_TRUE(project.edits.AddModbusAdvance());
  project.records.ModbusAdvances().Get(0)->Slot = 3;
  project.records.ModbusAdvances().Get(0)->Port = 2;
  dialogs.fastModAdvAnswers.push_back(Answer(false));
  route->DownloadModAdvWizard();
  EXPECT_TRUE(module.timeline.empty());
  EXPECT_TRUE(notifier.log.empty());
  // The counts stay at 1 because the older records go when the new ones are accepted, not merely
  // because nothing was added: the name below is no longer "Old".
  ASSERT_EQ(project.records.Modules().Count(), 1);
  ASSERT_EQ(project.records.ModbusAdvances().Count(), 1);
  const blx::BLXCOM& m = *project.records.Modules().Get(0);
  EXPECT_NE(blx::FieldText(m.Name), "Old");
  EXPECT_EQ(m.Slot, 3);
  // The answer chose COM2, whose settings lie 10 words above those of COM1: station 10, baud rate
  // 12, format 13, physical type 16. The transfer mode is apart, at word 70 against 50. The
  // station is stored as its number, index 8 plus 1, and the others as their index.
  EXPECT_EQ(m.params.Word(10), 9);
  EXPECT_EQ(m.params.Word(12), 4);
  EXPECT_EQ(m.params.Word(13), 10);
  EXPECT_EQ(m.params.Word(16), 1);
  EXPECT_EQ(m.params.Word(70), 1);
  EXPECT_EQ(project.records.ModbusAdvances().Get(0)->Port, 2);
  EXPECT_EQ(project.records.ModbusAdvances().Get(0)->tables[1].ItemCount, 1);
  // The wizard was handed the new records, COM1 and the first extension, and
  // the new module's COM1 settings (station less 1, transfer mode of word 50).
  ASSERT_EQ(dialogs.fastModAdvPresets.size(), 1u);
  const blx::FastModAdvData& preset = dialogs.fastModAdvPresets[0];
  // Index 1, because the older records were still at 0 while the wizard was open. They are removed
  // after it ends, so that Cancel has nothing to restore.
  EXPECT_EQ(preset.module, 1);
  EXPECT_EQ(preset.itemSet, 1);
  EXPECT_EQ(preset.portIndex, 0);
  EXPECT_EQ(preset.positionIndex, 0);
  EXPECT_EQ(preset.slaveIdIndex, m.params.Word(0) - 1);
  EXPECT_EQ(preset.baudIndex, m.params.Word(2));
  EXPECT_EQ(preset.formatIndex, m.params.Word(3));
  EXPECT_EQ(preset.physicalIndex, m.params.Word(6));
  EXPECT_EQ(preset.transferModeIndex, m.params.Word(50));
}

TEST_F(WizardTest, DownloadGoesToTheChosenExtension) {
  dialogs.fastModAdvAnswers.push_back(Answer(true));
  const blx::WindowChange shown = route->DownloadModAdvWizard();
  EXPECT_EQ(module.timeline.front(), "open 1");
  EXPECT_EQ(module.timeline.back(), "close-socket 1");
  EXPECT_TRUE(notifier.MessageIds().empty());  // the box comes with the change, after it
  const std::vector<std::string> frames = FrameAddresses(module);
  // The module's own parameters go first and take four frames. The item set follows at the port 2
  // text address, since the answer chose COM2.
  EXPECT_EQ(frames[0], "10@0000");
  EXPECT_EQ(frames[4], "69@5800");
  for (const auto& r : module.requests) {
    // Position 102 is how the third extension is addressed here, with station 0. The loop checks
    // it on each request, not just on the first.
    EXPECT_EQ(r.position, 102);
    EXPECT_EQ(r.station, 0);
  }
  // The tree made anew without the older records, no selection, the
  // project's view, and then the box that says the download is done.
  EXPECT_EQ(shown, (blx::WindowChange{.rebuildTree = true, .clearSelection = true, .showView = 0, .message = 17}));

  // A failed download tells so and leaves the project as it was before the wizard.
  module.timeline.clear();
  notifier.log.clear();
  // The first wizard left its changes behind, so the flag is cleared and the state is taken again.
  // The comparison below is with this state, not with an empty project.
  project.side.SetModifiedFlag(false);
  const auto before = blx::StoreProject(project.records);
  const std::string treeBefore = tree.Dump();
  // The very first frame is refused, at a time when the new records are already in the project and
  // must be taken out again.
  FailAt(0x10, 0x0000, blx::ControllerRoute::Step::kWrite);
  dialogs.fastModAdvAnswers.push_back(Answer(true));
  EXPECT_EQ(route->DownloadModAdvWizard(), blx::WindowChange{});
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{31}));
  EXPECT_EQ(module.timeline.back(), "close-socket 1");
  EXPECT_EQ(blx::StoreProject(project.records), before);
  EXPECT_EQ(tree.Dump(), treeBefore);
  EXPECT_FALSE(project.side.IsModified());

  // A link that does not open: its own message, no 17, nothing closed, the project as it was.
  module.timeline.clear();
  notifier.log.clear();
  // The write failure above is still set, but no frame is reached because the link does not open.
  module.openResult = -1;
  dialogs.fastModAdvAnswers.push_back(Answer(true));
  route->DownloadModAdvWizard();
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{30}));
  EXPECT_EQ(module.timeline, (std::vector<std::string>{"open 1"}));
  EXPECT_EQ(blx::StoreProject(project.records), before);
}

// The controller route as its callers take it: a failed firmware read is
// 0xFFFF with the link closed, whoever calls it.
TEST_F(SectionsTest, TheRouteAsItsCallersTakeIt) {
  blx::ControllerRoute route(project, module);
  blx::PlcRoutines& transfers = route;
  // One byte where a good answer has two, so no version can be formed.
  module.firmware = {0x02};
  EXPECT_EQ(transfers.ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0xFFFF);
  EXPECT_EQ(module.timeline.back(), "close-socket 1");
  module.firmware = {0x01, 0x07};
  // The second byte is the high one: 0x01, 0x07 reads as 0x0701.
  EXPECT_EQ(transfers.ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0x0701);
  EXPECT_TRUE(transfers.SendShortCommandByPlc(kHandle, kStation, kPosition, 1));
  Bytes words(16, 0);
  words[14] = 0x40;
  words[15] = 0x41;
  module.moduleLists[0xC608] = words;
  // The eighth word holds a BLX module this time, so bit 7 is set: 1 << 7 = 0x80.
  EXPECT_EQ(transfers.QueryPresentModules(), 0x80u);
}

// The project's routes with this one attached run the controller routines
// on it; the status read lands in the document's status area.
TEST_F(SectionsTest, TransferRoutesRunTheControllerRoute) {
  blx::ControllerRoute controller(project, module);
  blx::TransferRoutes routes;
  // The routes are given a pointer to the controller route declared above them, so it is still
  // alive whenever they use it.
  routes.AttachPlc(&controller);
  blx::PlcRoutines& transfers = routes.Plc();
  module.firmware = {0x01, 0x07};
  EXPECT_EQ(transfers.ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0x0701);
  for (int i = 0; i < 18; ++i) module.status[i] = static_cast<std::uint8_t>(0xA0 + i);
  // The filler 0x55 differs from the 18 bytes sent, so the comparison also shows that the rest of
  // the status area is left untouched.
  project.device.ModuleStatus().fill(0x55);
  EXPECT_TRUE(transfers.ReadModuleStatusByPlc(kHandle, kStation, kPosition));
  blx::ModuleStatusArea expected;
  expected.fill(0x55);
  for (int i = 0; i < 18; ++i) expected[i] = static_cast<std::uint8_t>(0xA0 + i);
  EXPECT_EQ(project.device.ModuleStatus(), expected);
  EXPECT_EQ(module.requests.back().reg, 11);
  // 18 status bytes are 9 registers. This looks at the last request, so it has to come before the
  // next call to the module.
  EXPECT_EQ(module.requests.back().count, 9);
  Bytes words(16, 0);
  words[14] = 0x40;
  words[15] = 0x41;
  module.moduleLists[0xC608] = words;
  EXPECT_EQ(transfers.QueryPresentModules(), 0x80u);
  // The wizard ending with Save adds the module and sends nothing.
  const int modules = project.records.Modules().Count();
  const std::size_t requests = module.requests.size();
  blx::RecordingDialogs::FastModAdvAnswer save;
  save.result = blx::kWizardSave;
  save.data.positionIndex = 2;
  save.data.portIndex = 1;
  dialogs.fastModAdvAnswers.push_back(save);
  transfers.DownloadModAdvWizard();
  // The queued answer was taken, so the call made through the routes really opened the wizard.
  EXPECT_TRUE(dialogs.fastModAdvAnswers.empty());
  EXPECT_EQ(project.records.Modules().Count(), modules + 1);
  EXPECT_EQ(module.requests.size(), requests);
}

}  // namespace
