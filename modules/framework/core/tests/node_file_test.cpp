// The node file: its layout, the type and firmware checks, and what an
// import may change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_util.h"
#include "platform/tests/unreadable_files.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fwtest::Harness;
using fwtest::Kq40Device;

// Source is the harness whose node is exported. Tests that import into another node make a second
// harness, so that both sides can be compared.
struct NodeFileTest : ::testing::Test {
  // A current node of the given firmware with its blocks read.
  void Open(Harness& h, std::uint16_t firmware, std::uint8_t macLast = 1) {
    // Replaces the device list with a single device, so the search leaves it at index 0. A
    // different macLast gives a second harness a node distinguishable from the source's.
    h.link.devices = {Kq40Device(macLast, 0x7F000002, firmware)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
  }
  Harness source;
  // Built from source's directory, so it must be declared after source.
  std::string path = source.dir.path() + "/node.kq4";
};

TEST_F(NodeFileTest, ExportHasTheLayoutOfTheFormat) {
  Open(source, 0x0209);
  source.ui.chosenPath = path;
  ASSERT_TRUE(source.doc->ExportNodeConfig());
  auto bytes = platform::ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 2296u);
  // The file starts with two type bytes and then the firmware word, high byte first: 0x0209 is
  // stored as 02 09.
  EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 4), (Bytes{0x04, 0x05, 0x02, 0x09}));
  const auto& node = source.nodes()[0];
  // The node's 36 header bytes follow the four-byte prefix, at offsets 4 to 39.
  EXPECT_TRUE(std::equal(node.header.data(), node.header.data() + 36, bytes->begin() + 4));
  auto b46 = node.Block(46);
  // Block 46 is compared with the last 140 bytes, which fixes it as the block that ends the file.
  EXPECT_TRUE(std::equal(b46.begin(), b46.end(), bytes->end() - 140));
  // Block 46 holds the mail login: only the owner may read the file.
  const auto perms = std::filesystem::status(path).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(NodeFileTest, ImportLoadsBlocksAndKeepsTheNodesOwnHeader) {
  Open(source, 0x0209);
  ASSERT_TRUE(source.doc->ExportNodeConfigTo(path));
  Harness target;
  Open(target, 0x0209, 9);
  // Changed before the copy below is taken, so the test also notices an import that resets the
  // login state or takes it from the file.
  target.nodes()[0].header.SetLoginState(fw::kLoginRequired);
  const fw::RequestHeader own = target.nodes()[0].header;
  ASSERT_TRUE(target.doc->ImportNodeConfigFrom(path));
  EXPECT_EQ(target.nodes()[0].header, own);
  for (std::uint16_t id : {0, 1, 32, 46}) {
    auto a = target.nodes()[0].Block(id), b = source.nodes()[0].Block(id);
    Bytes expected(b.begin(), b.end());
    // Bytes 48 to 51 of block 0 are expected as zero whatever the source holds; the rest of the
    // block must match the source.
    if (id == 0) std::fill_n(expected.begin() + 48, 4, 0);  // no password is read from a file
    EXPECT_EQ(Bytes(a.begin(), a.end()), expected) << id;
  }
}

TEST_F(NodeFileTest, MismatchesAndDamagedFilesChangeNothing) {
  Open(source, 0x0209);
  ASSERT_TRUE(source.doc->ExportNodeConfigTo(path));
  const Bytes good = *platform::ReadFileBytes(path);
  // The file is for type 04 05 and firmware 0x0209. A target with 0x0208 or a changed second byte
  // gets a message box. A length wrong by one byte either way, or too short for the four-byte
  // prefix, gives a file error.
  struct Case {
    const char* name;
    std::uint16_t firmware;
    Bytes file;
    int boxId;  // 0: a file error instead
  } cases[] = {
      {"older firmware", 0x0208, good, 996},
      {"other type", 0x0209, [&] { Bytes b = good; b[1] = 0x17; return b; }(), 995},
      {"one byte short", 0x0209, Bytes(good.begin(), good.end() - 1), 0},
      {"one byte long", 0x0209, [&] { Bytes b = good; b.push_back(0); return b; }(), 0},
      {"three bytes", 0x0209, Bytes(good.begin(), good.begin() + 3), 0},
  };
  for (const auto& c : cases) {
    Harness target;
    Open(target, c.firmware, 9);
    const std::string p = target.dir.path() + "/in.kq4";
    ASSERT_TRUE(platform::WriteFileAtomic(p, c.file));
    // A copy, because an import would write into the node's own storage. Block 1 serves as the
    // sample for the claim that nothing changed.
    const Bytes before(target.nodes()[0].Block(1).begin(), target.nodes()[0].Block(1).end());
    // Counted after the node is opened, so boxes shown up to then do not matter and the check sees
    // just what the import adds.
    const std::size_t boxes = target.ui.boxes.size();
    EXPECT_FALSE(target.doc->ImportNodeConfigFrom(p)) << c.name;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), target.nodes()[0].Block(1).begin()))
        << c.name;
    if (c.boxId) {
      ASSERT_EQ(target.ui.boxes.size(), boxes + 1) << c.name;
      EXPECT_EQ(target.ui.boxes.back().id, c.boxId) << c.name;
      EXPECT_EQ(target.ui.boxes.back().text, c.boxId == 995 ? "Module type does not match KQ-40"
                                                            : "Firmware version dose not match");
    } else {
      // The target is new for each case, so exactly one error means that this import reported
      // once.
      EXPECT_EQ(target.ui.fileErrors.size(), 1u) << c.name;
    }
  }
}

TEST_F(NodeFileTest, FailuresToReadOrWriteAreReported) {
  Open(source, 0x0209);
  const std::size_t boxes = source.ui.boxes.size();
  // The parent directory does not exist, so the write fails whatever rights the test runs with.
  const std::string unwritable = source.dir.path() + "/missing/dir/x.kq4";
  EXPECT_FALSE(source.doc->ExportNodeConfigTo(unwritable));
  ASSERT_EQ(source.ui.boxes.size(), boxes + 1);
  EXPECT_EQ(source.ui.boxes.back().text, "Could not write \"" + unwritable + "\": No such file or directory.");
  // A failed read goes to fileErrors, while the failed write above went to a message box; the
  // counts below keep the two apart.
  EXPECT_FALSE(source.doc->ImportNodeConfigFrom(source.dir.path() + "/absent.kq4"));
  EXPECT_EQ(source.ui.fileErrors.size(), 1u);
  source.ui.chosenPath.reset();  // the user cancels
  // A cancelled choice returns false like a failure but reports nothing, so both counts stay as
  // they were.
  EXPECT_FALSE(source.doc->ExportNodeConfig());
  EXPECT_EQ(source.ui.fileErrors.size(), 1u);
  EXPECT_EQ(source.ui.boxes.size(), boxes + 1);
}

// A named pipe, a device or a file without end picked as a node file: told
// at once, naming the file and why; the node keeps its values.
TEST_F(NodeFileTest, WhatIsNoNodeFileIsToldAtOnce) {
  Open(source, 0x0209);
  const Bytes before(source.nodes()[0].Block(1).begin(), source.nodes()[0].Block(1).end());
  for (const auto& c : MakeUnreadableFiles(source.dir.path(), "node", ".kq4")) {
    SCOPED_TRACE(c.kind);
    source.ui.fileErrors.clear();
    // Starts as true so that the check for false proves the import ran and returned, rather than
    // passing on the initial value.
    bool imported = true;
    // The time limit is part of the check: opening a pipe or reading an endless file could
    // otherwise block the import for good.
    EXPECT_LT(TimeRead([&] { imported = source.doc->ImportNodeConfigFrom(c.path); }), kRefusalBound);
    EXPECT_FALSE(imported);
    ASSERT_EQ(source.ui.fileErrors.size(), 1u);
    // rfind with position 0 is a test for a prefix, so text may follow the reason. The path is
    // expected twice, before and inside the message.
    EXPECT_EQ(source.ui.fileErrors[0].rfind(c.path + ": cannot open " + c.path + ": " + c.why, 0), 0u)
        << source.ui.fileErrors[0];
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), source.nodes()[0].Block(1).begin()));
}

}  // namespace
