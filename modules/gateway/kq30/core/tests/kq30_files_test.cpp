// The KQ-30 node file (*.mod) and module state: sizes, round trips, what a
// load clears and keeps, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comm/wire/byte_order.h"
#include "support/document_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/archive.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace {

using gwtest::Bytes;
using gwtest::Gateway;
using gwtest::Harness;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty result,
// which the size check in the export test then catches.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary: it truncates an old file and is flushed and closed at the end of the
// statement, so an import that follows sees all the bytes.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A chosen node whose every block holds a pattern of the given seed.
void Fill(fw::NodeRecord& node, std::uint8_t seed) {
  // Each byte is seed + block id + index, cut to eight bits: with seed 90, bytes 10 and 11 of
  // block 10 hold 110 and 111. A second Fill with another seed makes a byte that was not restored
  // visible.
  for (const auto& layout : kq30::Profile().blocks) {
    auto b = node.Block(layout.id);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(seed + layout.id + i);
  }
}

TEST(Kq30NodeFile, ExportIs3074BytesAndImportRestoresTheArchivedBlocks) {
  Harness h;
  h.link.devices = {Gateway(1, 0x0153)};
  h.FindAndChoose(0);
  fw::NodeRecord& node = h.nodes()[0];
  Fill(node, 3);
  const fw::NodeRecord exported = node;
  const std::string path = h.dir.path() + "/node.mod";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  const Bytes file = ReadAll(path);
  ASSERT_EQ(file.size(), 3074u);
  // Two bytes of module type, then two of firmware; the type and firmware cases of the refusal
  // test alter just these.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x02, 0x00, 0x01, 0x53}));
  // Block 4 is left out and block 10 ends after 10 bytes: block 11 starts at
  // 4 + 36 + 80 + 336 + 644 + 72 + 168 + 504 + 10.
  const std::size_t block11 = 4 + 36 + 80 + 336 + 644 + 72 + 168 + 504 + 10;
  // The offset adds up to 1854. Blocks 11, 13 and 44 account for the rest with 128 + 84 + 1008
  // bytes, which gives the 3074 of the whole file.
  EXPECT_EQ(Bytes(file.begin() + block11, file.begin() + block11 + 128),
            Bytes(node.Block(11).begin(), node.Block(11).end()));

  Fill(node, 90);
  ASSERT_TRUE(h.doc->ImportNodeConfigFrom(path));
  for (const auto& layout : kq30::Profile().blocks) {
    SCOPED_TRACE(layout.id);
    const auto now = node.Block(layout.id);
    // In this loop the name stands for the exported block and hides the file's bytes declared
    // outside.
    const auto file = exported.Block(layout.id);
    // Block 4 is not in the file, and the import clears its 20 bytes instead of keeping the old
    // pattern; block 10, stored in part, keeps its last two.
    if (layout.id == 4) {
      EXPECT_EQ(Bytes(now.begin(), now.end()), Bytes(20, 0));
    } else if (layout.id == 10) {
      EXPECT_EQ(Bytes(now.begin(), now.begin() + 10), Bytes(file.begin(), file.begin() + 10));
      EXPECT_EQ(now[10], static_cast<std::uint8_t>(90 + 10 + 10));  // kept
      EXPECT_EQ(now[11], static_cast<std::uint8_t>(90 + 10 + 11));
    } else {
      Bytes expected(file.begin(), file.end());
      if (layout.id == 0) std::fill_n(expected.begin() + 48, 4, 0);  // no password is read from a file
      EXPECT_EQ(Bytes(now.begin(), now.end()), expected);
    }
  }
}

TEST(Kq30NodeFile, RefusesAnotherTypeFirmwareOrLength) {
  Harness h;
  h.link.devices = {Gateway(1, 0x0153)};
  h.FindAndChoose(0);
  const std::string path = h.dir.path() + "/node.mod";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  const Bytes good = ReadAll(path);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    int box;
    std::string text;
  };
  // A wrong type or firmware is told in a message box, a wrong length as a file error. One byte
  // too few or too many is enough to refuse.
  const std::vector<Case> cases = {
      {"type", [](Bytes& b) { b[0] = 0x04; }, 992, "Module type does not match KQ-30"},
      {"firmware", [](Bytes& b) { b[3] = 0x55; }, 993, "Firmware version dose not match"},
      {"short", [](Bytes& b) { b.resize(b.size() - 1); }, 0, ""},
      {"long", [](Bytes& b) { b.push_back(0); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    c.change(bad);
    WriteAll(path, bad);
    // This pattern differs from the file's content, so a partial import would show. The short file
    // lacks only its last byte: a reader that copied as it went would have changed the node before
    // noticing.
    Fill(h.nodes()[0], 40);
    const fw::NodeRecord before = h.nodes()[0];
    h.ui.boxes.clear();
    h.ui.fileErrors.clear();
    EXPECT_FALSE(h.doc->ImportNodeConfigFrom(path));
    if (c.box != 0) {
      ASSERT_EQ(h.ui.boxes.size(), 1u);
      EXPECT_EQ(h.ui.boxes[0].id, c.box);
      EXPECT_EQ(h.ui.boxes[0].text, c.text);
    } else {
      EXPECT_EQ(h.ui.fileErrors.size(), 1u);
    }
    EXPECT_EQ(h.nodes()[0].header, before.header);
    EXPECT_EQ(Bytes(h.nodes()[0].Block(44).begin(), h.nodes()[0].Block(44).end()),
              Bytes(before.Block(44).begin(), before.Block(44).end()));
  }
}

// 120 bytes a node: 85 nodes fit the host's 10240-byte buffer; of more, the
// first 85 are stored and the others named in the output window.
TEST(Kq30ModuleState, EightyFiveNodesRoundTripTheEightySixthIsNamed) {
  Harness h;
  for (int i = 0; i < 86; ++i) h.link.devices.push_back(Gateway(static_cast<std::uint8_t>(i + 1)));
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 86);
  h.nodes()[3].selected = 1;
  // The count and 85 records take 4 + 85 * 120 = 10204 bytes and fit into 10240; an 86th record
  // would need 10324.
  EXPECT_FALSE(h.doc->StoreToHost());  // not everything went in
  ASSERT_EQ(h.state.bytes.size(), 4u + 85u * 120u);
  // The count is stored low byte first, unlike the big-endian words of the node header.
  EXPECT_EQ(Bytes(h.state.bytes.begin(), h.state.bytes.begin() + 4), (Bytes{85, 0, 0, 0}));
  EXPECT_EQ(h.state.bytes[4 + 3 * 120], 1);  // the stored flag of node 3: selected
  EXPECT_EQ(h.host.lines,
            std::vector<std::string>{"KQ-30: the project has room for 85 nodes; not stored: 127.0.0.86"});
  EXPECT_TRUE(h.ui.boxes.empty());

  h.host.lines.clear();
  h.nodes().SetCount(85);
  EXPECT_TRUE(h.doc->StoreToHost());
  EXPECT_TRUE(h.host.lines.empty());

  Harness loaded;
  loaded.state.bytes = h.state.bytes;
  ASSERT_TRUE(loaded.doc->LoadFromHost());
  ASSERT_EQ(loaded.nodes().Count(), 85);
  for (int i = 0; i < 85; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded.nodes()[i].header, h.nodes()[i].header);
    Bytes expected(h.nodes()[i].Block(0).begin(), h.nodes()[i].Block(0).end());
    std::fill_n(expected.begin() + 48, 4, 0);  // the project keeps no password
    EXPECT_EQ(Bytes(loaded.nodes()[i].Block(0).begin(), loaded.nodes()[i].Block(0).end()), expected);
    // Node 3 went in with its flag at 1; the load clears it.
    EXPECT_EQ(loaded.nodes()[i].selected, 0);
    EXPECT_EQ(loaded.nodes()[i].present, 1);
  }
}

TEST(Kq30ModuleState, ABrokenStateLeavesTheTableAsItWas) {
  Harness h;
  h.link.devices = {Gateway(1), Gateway(2)};
  h.doc->SearchModules();
  ASSERT_TRUE(h.doc->StoreToHost());
  const Bytes good = h.state.bytes;
  struct Case { const char* what; std::function<void(Bytes&)> change; };
  // The count is little-endian: PutBE32 of 0xFF000000 lays down FF 00 00 00, which reads as 255,
  // and 0x80 in byte 3 turns the count of 2 into a negative number. The cut state misses the last
  // byte of its second record.
  const std::vector<Case> cases = {
      {"cut", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"count above the table", [](Bytes& b) { fw::PutBE32(b.data(), 0xFF000000); }},
      {"negative count", [](Bytes& b) { b[3] = 0x80; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness other;
    // The table holds GW-9 while the state holds two other gateways, so even a partly done load
    // would change the count or the name.
    other.link.devices = {Gateway(9)};
    other.doc->SearchModules();
    other.state.bytes = good;
    c.change(other.state.bytes);
    EXPECT_FALSE(other.doc->LoadFromHost());
    ASSERT_EQ(other.nodes().Count(), 1);
    EXPECT_EQ(other.nodes()[0].NodeName(), "GW-9");
  }
}

TEST(Kq30Files, NoPasswordInTheHostStateAStateFileOrTheNodeFile) {
  Harness h;
  fwtest::ExpectNoPasswordOnDisk(h, Gateway(1, 0x0153), true);
}

TEST(Kq30State, AStoreKeepsTheFlagsOnlyALoadResetsThem) {
  Harness h;
  fwtest::ExpectFlagsAfterAStore(h, Gateway(1, 0x0153), false);
}

}  // namespace
