// The KQ-31 node file (*.mod): block 4 and the four monitor address blocks
// travel in it byte for byte, the node's flags stay, and a file of another
// module type or firmware is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "modules/gateway/kq30/core/kq30_profile.h"
#include "support/document_checks.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/kq31/core/kq31_profile.h"

namespace {

using gwtest::Bytes;
using gwtest::Harness;

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty result, which the size check then catches.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each byte is seed + block id + index, cut to 8 bits, so blocks differ from each other and from a
// fill with another seed. With seed 3, block 47 starts at 50; with seed 90 it starts at 137.
void Fill(fw::NodeRecord& node, const fw::ModuleProfile& profile, std::uint8_t seed) {
  for (const auto& layout : profile.blocks) {
    auto b = node.Block(layout.id);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(seed + layout.id + i);
  }
}

// Returns a copy, so the result does not follow later changes to the node.
Bytes BlockOf(const fw::NodeRecord& node, std::uint16_t id) {
  const auto b = node.Block(id);
  return Bytes(b.begin(), b.end());
}

TEST(Kq31NodeFile, CarriesBlock4AndTheMonitorAddressBlocks) {
  Harness h(kq31::Profile());
  h.link.devices = {gwtest::Gateway(1, 0x0155, 1, kq31::Profile())};
  h.FindAndChoose(0);
  fw::NodeRecord& node = h.nodes()[0];
  node.selected = 1;
  node.present = 1;
  Fill(node, kq31::Profile(), 3);
  const fw::NodeRecord exported = node;
  const std::string path = h.dir.path() + "/node.mod";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  const Bytes file = ReadAll(path);
  // Type and firmware words, header, blocks 0-44 (block 10's first 10 bytes), 47-50.
  const std::size_t blocks = 80 + 336 + 644 + 20 + 72 + 168 + 504 + 10 + 128 + 84 + 1008;
  // The blocks up to 44 add up to 3054 bytes, so the file is 4 + 36 + 3054 + 4832 = 7926 bytes
  // long.
  ASSERT_EQ(file.size(), 4 + 36 + blocks + 4 * 1208);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0xF2, 0x00, 0x01, 0x55}));
  EXPECT_EQ(Bytes(file.end() - 1208, file.end()), BlockOf(node, 50));

  // Seeds 3 and 90 differ by 87 in every byte, so the blocks can match the exported copy again
  // only if the import restores them. Clearing selected, which was 1 at export, shows that the
  // import leaves that flag alone.
  Fill(node, kq31::Profile(), 90);
  node.selected = 0;
  ASSERT_TRUE(h.doc->ImportNodeConfigFrom(path));
  for (std::uint16_t id : {4, 47, 48, 49, 50}) EXPECT_EQ(BlockOf(node, id), BlockOf(exported, id)) << id;
  EXPECT_EQ(node.selected, 0);
  EXPECT_EQ(node.present, 1);
}

// Each file differs from the receiving node in one respect: the KQ-30 file has the same firmware
// 0x0155 but another type, the other file has KQ-31's type but firmware 0x0154. Each refusal can
// therefore be traced to its own check.
TEST(Kq31NodeFile, RefusesAKq30FileAndAnotherFirmware) {
  // A KQ-30 node's file starts with type 0x0200.
  Harness kq30;
  kq30.link.devices = {gwtest::Gateway(1, 0x0155)};
  kq30.FindAndChoose(0);
  const std::string kq30File = kq30.dir.path() + "/kq30.mod";
  ASSERT_TRUE(kq30.doc->ExportNodeConfigTo(kq30File));
  Harness other(kq31::Profile());
  other.link.devices = {gwtest::Gateway(1, 0x0154, 1, kq31::Profile())};
  other.FindAndChoose(0);
  const std::string otherFile = other.dir.path() + "/other.mod";
  ASSERT_TRUE(other.doc->ExportNodeConfigTo(otherFile));

  struct Case { std::string path; int box; std::string text; };
  // The type message names KQ-30 although the node is a KQ-31, because KQ-31's profile sets that
  // text.
  for (const Case& c : {Case{kq30File, 992, "Module type does not match KQ-30"},
                        Case{otherFile, 993, "Firmware version dose not match"}}) {
    SCOPED_TRACE(c.text);
    Harness h(kq31::Profile());
    h.link.devices = {gwtest::Gateway(1, 0x0155, 1, kq31::Profile())};
    h.FindAndChoose(0);
    Fill(h.nodes()[0], kq31::Profile(), 40);
    const fw::NodeRecord before = h.nodes()[0];
    EXPECT_FALSE(h.doc->ImportNodeConfigFrom(c.path));
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].id, c.box);
    EXPECT_EQ(h.ui.boxes[0].text, c.text);
    // A refused import must leave the node as it was; block 47 and the header are compared as
    // samples.
    EXPECT_EQ(BlockOf(h.nodes()[0], 47), BlockOf(before, 47));
    EXPECT_EQ(h.nodes()[0].header, before.header);
  }
}

TEST(Kq31Files, NoPasswordInTheHostStateAStateFileOrTheNodeFile) {
  Harness h(kq31::Profile());
  fwtest::ExpectNoPasswordOnDisk(h, gwtest::Gateway(1, 0x0155, 1, kq31::Profile()), true);
}

TEST(Kq31State, AStoreAndALoadResetTheFlags) {
  Harness h(kq31::Profile());
  fwtest::ExpectFlagsAfterAStore(h, gwtest::Gateway(1, 0x0155, 1, kq31::Profile()), true);
}

}  // namespace
