/*
 * Checks the frames and record changes of the manager route's transfers of module parameters and
 * BACnet maps. The fixture joins a project with recording services to a fake link; a test adds
 * records with AddModuleAt, builds a ManagerRoute over project and link, and calls a download or
 * upload. Downloads are judged by their result code and the frames in link.sent, uploads by the
 * records they leave after Put has filled the module's memory. ModuleBlock and PutBacnet lay out
 * that memory in the form the uploads read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/route_project.h"

using blx::ManagerRoute;
using blxtest::FakeManagerLink;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pads with zeros to the fixed width of a name field. The string must not be longer than width,
// since the copy has no bound of its own.
Bytes Text(const std::string& s, std::size_t width) {
  Bytes b(width, 0);
  std::copy(s.begin(), s.end(), b.begin());
  return b;
}

class ManagerParams : public ::testing::Test {
 protected:
  void SetUp() override {
    notifier.uiTexts = {{9, "Transfer"}, {12, "Uploading parameters"}, {13, "Uploading"},
                        {15, "Downloading parameters"}, {16, "Downloading"}};
    project.records.comm[blx::kAutoRetry] = 2;
    project.records.comm[blx::kTimeout] = 500;
    project.records.comm[blx::kDriverID] = 3;
    project.records.comm[blx::kIPPort] = 9600;
    project.records.comm[blx::kIPAddr] = 0x0A000001;
  }

  // A module at rack 1, slot 4 with its map.
  blx::BLXCOM& AddModuleAt(int rack, int slot, const std::string& name) {
    // Adding a module also adds a map, so the last entry of each list belongs to this call. Both
    // get the same position, by which the uploads find the record to refill.
    EXPECT_TRUE(project.edits.AddModule());
    blx::BLXCOM& m = *project.records.Modules().Get(project.records.Modules().Count() - 1);
    m.Rack = rack;
    m.Slot = slot;
    project.records.Modules().Rename(project.records.Modules().Count() - 1, name);
    blx::BACnet& b = *project.records.BACnets().Get(project.records.BACnets().Count() - 1);
    b.Rack = rack;
    b.Slot = slot;
    return m;
  }

  blxtest::RouteProject project{blx::kOrunel};
  blx::RecordingNotifier& notifier = project.notifier;
  blx::RecordingProgress& progress = project.progress;
  blx::RecordingClock& clock = project.clock;
  FakeManagerLink link;
};

TEST_F(ManagerParams, ParameterDownloadFramesWithBacnetWord) {
  blx::BLXCOM& m = AddModuleAt(1, 4, "Pump A");
  m.params.bytes.fill(0);
  m.params.bytes[3] = 2;  // COM1 BACnet MS/TP slave
  m.params.bytes[23] = 1;
  for (int i = 64; i < 88; ++i) m.params.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // The frame to address 107 carries bytes 216 and 217. The 0x11 at byte 214 lies in the block's
  // own word 107 and must not turn up in that frame.
  m.params.bytes[214] = 0x11;
  m.params.bytes[216] = 0xAB;
  m.params.bytes[217] = 0xCD;
  ManagerRoute t(project, link);
  ASSERT_EQ(t.DownloadModuleParamsByManager(5, 1, 1, 4, 0), 1);
  ASSERT_EQ(link.sent.size(), 5u);
  // Addresses count words: word 1 is bytes 2 and 3, the name at word 90 is byte 180, and the 24
  // mapping bytes from 64 go to word 32 as 12 words.
  const std::vector<std::pair<std::uint32_t, Bytes>> expected = {
      {1, {0x00, 0x02}}, {11, {0x00, 0x01}}, {107, {0xAB, 0xCD}}, {90, Text("Pump A", 32)}, {32, {}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& f = link.sent[i];
    EXPECT_EQ(f.Tag(), 0x4253);
    EXPECT_EQ(f.Command(), 4);
    EXPECT_EQ(f.Address(), expected[i].first) << i;
    EXPECT_EQ(f.bytes[0], 1);
    EXPECT_EQ(f.bytes[5], 1);
    EXPECT_EQ(f.bytes[6], 4);
    EXPECT_EQ(f.conn, 5);
    EXPECT_EQ(f.driverId, 3);
    EXPECT_EQ(f.addr, 0x0A000001u);
    EXPECT_EQ(f.port, 9600);
    if (!expected[i].second.empty()) {
      EXPECT_EQ(Bytes(f.bytes.begin() + 15, f.bytes.end()), expected[i].second) << i;
    }
  }
  Bytes mapping;
  for (int i = 64; i < 88; ++i) mapping.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(Bytes(link.sent[4].bytes.begin() + 15, link.sent[4].bytes.end()), mapping);
  EXPECT_EQ(link.sent[4].Words(), 12);
  EXPECT_EQ(link.replyWait, 500);
  EXPECT_EQ(progress.log, (std::vector<std::string>{"modal Transfer", "range 0 1 1", "text Downloading parameters",
                                                    "pos 1", "close"}));
}

// Address 107 is written when one of the two protocol words is 2, the BACnet value; 0 and 3 leave
// that frame out, and the other four remain.
TEST_F(ManagerParams, ParameterDownloadWithoutBacnetPortSkipsWord107) {
  blx::BLXCOM& m = AddModuleAt(1, 4, "Pump A");
  m.params.SetWord(blx::kCom1Protocol, 0);
  m.params.SetWord(blx::kCom2Protocol, 3);
  ManagerRoute t(project, link);
  ASSERT_EQ(t.DownloadModuleParamsByManager(5, 1, 1, 4, 0), 1);
  ASSERT_EQ(link.sent.size(), 4u);
  for (const auto& f : link.sent) EXPECT_NE(f.Address(), 107u);
}

TEST_F(ManagerParams, ParameterDownloadFailureCodes) {
  struct Case {
    int failFrame, result;
  } cases[] = {{1, -1}, {2, -1}, {3, -1}, {4, -2}, {5, -3}};
  // Protocol 2 brings in word 107, so a full download has five frames. The three parameter words
  // share code -1, the name gives -2 and the mapping -3. Nothing is sent after the failing frame.
  for (const auto& c : cases) {
    SetUp();
    FakeManagerLink failing;
    failing.failFrame = c.failFrame;
    // The project lives through the whole loop, so modules pile up at the same position; the last
    // argument, index 0, picks the first of them each time.
    AddModuleAt(1, 4, "Pump A").params.SetWord(blx::kCom2Protocol, 2);
    ManagerRoute t(project, failing);
    EXPECT_EQ(t.DownloadModuleParamsByManager(5, 1, 1, 4, 0), c.result) << c.failFrame;
    EXPECT_EQ(failing.sent.size(), static_cast<std::size_t>(c.failFrame));
    EXPECT_EQ(progress.log.back(), "close");
  }
}

TEST_F(ManagerParams, ParameterDownloadWithoutModuleIsDone) {
  ManagerRoute t(project, link);
  EXPECT_EQ(t.DownloadModuleParamsByManager(5, 1, 1, 4, 3), 1);
  EXPECT_TRUE(link.sent.empty());
}

Bytes ModuleBlock(const std::string& name) {
  Bytes block(256);
  // XOR with a constant gives the 256 positions distinct values, so a shifted or swapped byte
  // shows. The name then covers bytes 180 to 211.
  for (std::size_t i = 0; i < 256; ++i) block[i] = static_cast<std::uint8_t>(i ^ 0x5A);
  const Bytes n = Text(name, 32);
  std::copy(n.begin(), n.end(), block.begin() + 180);
  return block;
}

TEST_F(ManagerParams, ParameterUploadCreatesModuleNamedFromBlock) {
  AddModuleAt(1, 2, "Other");
  link.Put(4, 0, ModuleBlock("Boiler"));
  ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadModuleParamsByManager(5, 1, 2, 6));
  ASSERT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(link.sent[0].Address(), 0u);
  EXPECT_EQ(link.sent[0].Words(), 128);
  EXPECT_EQ(link.recvCalls, 1);
  ASSERT_EQ(project.records.Modules().Count(), 2);
  const blx::BLXCOM& m = *project.records.Modules().Get(1);
  EXPECT_EQ(project.records.Modules().Name(1), "Boiler");
  EXPECT_EQ(m.Rack, 2);
  EXPECT_EQ(m.Slot, 6);
  EXPECT_EQ(Bytes(m.params.bytes.begin(), m.params.bytes.end()), ModuleBlock("Boiler"));
  EXPECT_EQ(project.records.Modules().Name(0), "Other");
}

TEST_F(ManagerParams, ParameterUploadTakesSyncIdFromHardwareFile) {
  const std::string path = ::testing::TempDir() + "blx_manager_hw.ini";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read. [SLOT26] would give 7 if the slot were not lowered by one.
  std::ofstream(path) << "[SLOT25]\nSYNCH_ID=4660\n[SLOT26]\nSYNCH_ID=7\n";
  project.side.HardwareIni().SetPathName(path);
  link.Put(4, 0, ModuleBlock("Boiler"));
  ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadModuleParamsByManager(5, 1, 2, 6));
  EXPECT_EQ(project.records.Modules().Get(0)->SyncId, 4660);  // section of rack 2, slot 6 - 1
  std::remove(path.c_str());
}

TEST_F(ManagerParams, ParameterUploadRefillsModuleAtPosition) {
  AddModuleAt(1, 2, "Other");
  AddModuleAt(2, 6, "Old");
  link.Put(4, 0, ModuleBlock("New"));
  ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadModuleParamsByManager(5, 1, 2, 6));
  EXPECT_EQ(project.records.Modules().Count(), 2);
  EXPECT_EQ(project.records.Modules().Name(1), "New");
  EXPECT_EQ(project.records.Modules().Name(0), "Other");
}

TEST_F(ManagerParams, ParameterUploadFailuresChangeNothing) {
  AddModuleAt(1, 2, "Other");
  {
    const Bytes before = blx::StoreProject(project.records);
    FakeManagerLink silent;
    silent.silent = true;
    ManagerRoute t(project, silent);
    EXPECT_FALSE(t.UploadModuleParamsByManager(5, 1, 2, 6));
    EXPECT_EQ(silent.recvCalls, 1);  // single read, no polling
    EXPECT_EQ(blx::StoreProject(project.records), before);
  }
  {
    // A full project: the module is refused and no other is refilled.
    while (project.records.Modules().Count() < project.edits.ModuleLimit() &&
           project.records.BACnets().Count() < project.edits.SequenceLimit())
      ASSERT_TRUE(project.edits.AddModule());
    // Adding a module takes a module and a map, so either limit can fill the project. The block
    // itself is readable; the refusal comes from the lack of room.
    const Bytes full = blx::StoreProject(project.records);
    link.Put(4, 0, ModuleBlock("Boiler"));
    ManagerRoute t(project, link);
    EXPECT_FALSE(t.UploadModuleParamsByManager(5, 1, 2, 6));
    EXPECT_EQ(blx::StoreProject(project.records), full);
  }
}

TEST_F(ManagerParams, EmptyBacnetMapStillSendsBothImages) {
  AddModuleAt(1, 4, "Pump A");
  blx::BACnet& b = *project.records.BACnets().Get(0);
  // The name field is sent at its full width, so characters of the old name left after "Map" would
  // go out with it.
  b.Name = {};
  std::copy_n("Map", 3, b.Name.begin());
  b.ObjectCount = 0;
  ManagerRoute t(project, link);
  ASSERT_EQ(t.DownloadBacnetByManager(5, 1, 1, 4, 0), 1);
  ASSERT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(link.sent[0].Address(), 0x9800u);
  Bytes image = Text("Map", 32);
  image.push_back(0);
  image.push_back(0);
  EXPECT_EQ(Bytes(link.sent[0].bytes.begin() + 15, link.sent[0].bytes.end()), image);
  EXPECT_EQ(link.sent[1].Address(), 0x1A000u);
  EXPECT_EQ(Bytes(link.sent[1].bytes.begin() + 15, link.sent[1].bytes.end()), (Bytes{0x00, 0x00}));
  EXPECT_EQ(progress.log, (std::vector<std::string>{"modal Transfer", "range 0 2 1", "text Downloading", "step",
                                                    "step", "pos 2", "close"}));
}

TEST_F(ManagerParams, BacnetDownloadRowsAndOddDescriptionImage) {
  AddModuleAt(1, 4, "Pump A");
  blx::BACnet& b = *project.records.BACnets().Get(0);
  b.Name = {};
  std::copy_n("Map", 3, b.Name.begin());
  b.ObjectCount = 2;
  b.rows[0] = {1, 2, 0x0102, 0x0304, 0x0005, {0, 0, 0, 0}};
  b.rows[1] = {3, 4, 0x0A0B, 0x0C0D, 0x0001, {1, 2, 3, 4}};
  b.desc[0].Set("AI");
  b.desc[1].Set("");
  ManagerRoute t(project, link);
  ASSERT_EQ(t.DownloadBacnetByManager(5, 1, 1, 4, 0), 1);
  Bytes expected = Text("Map", 32);
  // A row is 16 bytes: two single bytes, then seven words, high byte first. The last four values
  // 1, 2, 3, 4 therefore go out as 0, 1, 0, 2, 0, 3, 0, 4.
  const Bytes rest = {0x00, 0x02, 1, 2, 0x01, 0x02, 0x03, 0x04, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0,
                      3,    4,    0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x01, 0, 1, 0, 2, 0, 3, 0, 4};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(link.Bytes(4, 0x9800, expected.size()), expected);
  // The first word counts the bytes after it: "AI" with its length byte makes 3, and the empty
  // text adds its own length byte, giving 4.
  EXPECT_EQ(link.Bytes(4, 0x1A000, 6), (Bytes{0x00, 0x04, 0x02, 'A', 'I', 0x00}));
}

TEST_F(ManagerParams, BacnetDownloadRefusesDescriptionsBeyondModuleArea) {
  AddModuleAt(1, 4, "Pump A");
  blx::BACnet& b = *project.records.BACnets().Get(0);
  b.ObjectCount = 256;
  for (auto& d : b.desc) d.Set(std::string(32, 'x'));  // 256 × 33 = 8448 bytes
  ManagerRoute t(project, link);
  // The size is checked before the description frame is sent, with the code of that step. The name
  // and rows may already have gone to the module.
  EXPECT_EQ(t.DownloadBacnetByManager(5, 1, 1, 4, 0), -2);
  for (const auto& f : link.sent) EXPECT_LT(f.Address(), 0x1A000u);
}

TEST_F(ManagerParams, BacnetDownloadFailureCodes) {
  AddModuleAt(1, 4, "Pump A");
  project.records.BACnets().Get(0)->ObjectCount = 0;
  for (int frame : {1, 2}) {
    FakeManagerLink failing;
    failing.failFrame = frame;
    ManagerRoute t(project, failing);
    EXPECT_EQ(t.DownloadBacnetByManager(5, 1, 1, 4, 0), -frame);
  }
  ManagerRoute t(project, link);
  // The last argument picks the map by index. With one map in the project, 7 names none, and the
  // download counts as done without a frame.
  EXPECT_EQ(t.DownloadBacnetByManager(5, 1, 1, 4, 7), 1);
  EXPECT_TRUE(link.sent.empty());
}

// The module's BACnet memory: name, count, rows from 0x9811, descriptions at 0x1A000.
void PutBacnet(FakeManagerLink& link, const std::string& name, std::uint16_t count, const Bytes& rows,
               const Bytes& descImage) {
  // Name and count take 34 bytes, which is 17 words (0x11), so the rows start at 0x9811. The count
  // goes high byte first.
  Bytes head = Text(name, 32);
  head.push_back(static_cast<std::uint8_t>(count >> 8));
  head.push_back(static_cast<std::uint8_t>(count));
  link.Put(4, 0x9800, head);
  link.Put(4, 0x9811, rows);
  link.Put(4, 0x1A000, descImage);
}

TEST_F(ManagerParams, BacnetUploadFillsMapAtPosition) {
  AddModuleAt(1, 4, "Pump A");
  const Bytes rows = {1, 2, 0x01, 0x02, 0x03, 0x04, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0,
                      3, 4, 0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x01, 0, 1, 0, 2, 0, 3, 0, 4};
  PutBacnet(link, "Hall", 2, rows, {0x00, 0x06, 0x02, 'A', 'I', 0x21, 'Z', 0x00});
  ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadBacnetByManager(5, 1, 1, 4));
  const blx::BACnet& b = *project.records.BACnets().Get(0);
  EXPECT_EQ(project.records.BACnets().Name(0), "Hall");
  EXPECT_EQ(b.ObjectCount, 2);
  EXPECT_EQ(b.rows[0], (blx::BACnetObject{1, 2, 0x0102, 0x0304, 0x0005, {0, 0, 0, 0}}));
  EXPECT_EQ(b.rows[1], (blx::BACnetObject{3, 4, 0x0A0B, 0x0C0D, 0x0001, {1, 2, 3, 4}}));
  EXPECT_EQ(b.desc[0].Text(), "AI");
  EXPECT_EQ(b.desc[1].Text(), "");  // a length byte above 32
  // Head, rows, length word, then the whole description image.
  ASSERT_EQ(link.sent.size(), 4u);
  EXPECT_EQ(link.sent[0].Words(), 17);
  EXPECT_EQ(link.sent[1].Address(), 0x9811u);
  EXPECT_EQ(link.sent[1].Words(), 16);
  EXPECT_EQ(link.sent[2].Address(), 0x1A000u);
  EXPECT_EQ(link.sent[2].Words(), 1);
  // The length word says 6; with its own two bytes the image is 8 bytes, or 4 words.
  EXPECT_EQ(link.sent[3].Words(), 4);
}

// No map lies at rack 2, slot 9. Unlike the parameter upload, which creates a missing module, this
// one adds nothing and still returns true.
TEST_F(ManagerParams, BacnetUploadWithoutMapReadsOnlyTheHead) {
  AddModuleAt(1, 4, "Pump A");
  PutBacnet(link, "Hall", 2, Bytes(32, 1), {0x00, 0x00});
  const Bytes before = blx::StoreProject(project.records);
  ManagerRoute t(project, link);
  EXPECT_TRUE(t.UploadBacnetByManager(5, 1, 2, 9));
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(blx::StoreProject(project.records), before);
}

// A zero count in the module does not empty the map: the project's count and rows stay, while the
// name is taken over.
TEST_F(ManagerParams, BacnetUploadZeroCountKeepsRows) {
  AddModuleAt(1, 4, "Pump A");
  blx::BACnet& b = *project.records.BACnets().Get(0);
  b.ObjectCount = 1;
  b.rows[0].BlxStart = 77;
  PutBacnet(link, "Hall", 0, {}, {0x00, 0x00});
  ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadBacnetByManager(5, 1, 1, 4));
  EXPECT_EQ(b.ObjectCount, 1);
  EXPECT_EQ(b.rows[0].BlxStart, 77);
  EXPECT_EQ(project.records.BACnets().Name(0), "Hall");
}

TEST_F(ManagerParams, BacnetUploadRefusesOversizeCountAndDescriptions) {
  AddModuleAt(1, 4, "Pump A");
  {
    // 257 is one above the 256 rows a map holds. It is refused right after the head, before rows
    // are read or the map is touched.
    PutBacnet(link, "Hall", 257, {}, {0x00, 0x00});
    const Bytes before = blx::StoreProject(project.records);
    ManagerRoute t(project, link);
    EXPECT_FALSE(t.UploadBacnetByManager(5, 1, 1, 4));
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(blx::StoreProject(project.records), before);
  }
  {
    FakeManagerLink big;
    // With its own two bytes the image would be 8193 bytes, one more than 8192. The zero count
    // skips the rows, so the length word is the second read.
    PutBacnet(big, "Hall", 0, {}, {0x1F, 0xFF});  // 8191 bytes of texts
    ManagerRoute t(project, big);
    EXPECT_FALSE(t.UploadBacnetByManager(5, 1, 1, 4));
    EXPECT_EQ(big.sent.size(), 2u);  // head and length word, nothing more
  }
}

}  // namespace
