// The document's own Save and Save As (Ctrl+S): the state body in the file
// the user chose, only while the document holds nodes.
#include <gtest/gtest.h>

#include "platform/file_util.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fwtest::Harness;
using fwtest::Kq40Device;

constexpr std::uint32_t kIp = (127u << 24) | 2;  // 127.0.0.2

Bytes FileBytes(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  return bytes ? *bytes : Bytes{};
}

TEST(DocumentSave, WritesTheStateBodyOfEveryNode) {
  Harness h;
  h.link.devices = {Kq40Device(1, kIp)};
  h.doc->SearchModules();
  h.nodes()[0].selected = 1;
  const std::string path = h.dir.path() + "/kq40.state";
  h.ui.chosenPath = path;
  ASSERT_TRUE(h.doc->OnFileSaveAs());
  // The chooser offered the module's name as the file's.
  EXPECT_EQ(h.ui.offeredNames, std::vector<std::string>{"KQ-40.state"});

  const Bytes file = FileBytes(path);
  // Count 1 (little-endian), the selected flag 1, the 36-byte header and
  // the 64 bytes of block 0, as held but for the password at 48.
  ASSERT_EQ(file.size(), 108u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{1, 0, 0, 0, 1, 0, 0, 0}));
  const auto* header = h.nodes()[0].header.data();
  EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 44), Bytes(header, header + 36));
  EXPECT_EQ(file[8], 0x04);  // the KQ-40 type code leads the header
  EXPECT_EQ(file[9], 0x05);
  auto block0 = h.nodes()[0].Block(0);
  Bytes stored0(block0.begin(), block0.end());
  std::fill_n(stored0.begin() + 48, 4, 0);
  EXPECT_EQ(Bytes(file.begin() + 44, file.end()), stored0);
  EXPECT_EQ(h.nodes()[0].selected, 0);  // as after storing for the host
  EXPECT_EQ(h.doc->Title(), "KQ-40");
}

TEST(DocumentSave, SaveAsksOnceThenWritesTheSameFile) {
  Harness h;
  h.link.devices = {Kq40Device(1, kIp)};
  h.doc->SearchModules();
  const std::string path = h.dir.path() + "/first.state";
  h.ui.chosenPath = path;
  ASSERT_TRUE(h.doc->OnFileSave());
  ASSERT_EQ(FileBytes(path).size(), 108u);

  h.link.devices.push_back(Kq40Device(2, kIp + 1));
  h.doc->SearchModules();
  h.ui.chosenPath = h.dir.path() + "/not-asked.state";
  ASSERT_TRUE(h.doc->OnFileSave());
  EXPECT_EQ(FileBytes(path).size(), 4u + 2 * 104);
  EXPECT_FALSE(platform::FileExists(h.dir.path() + "/not-asked.state"));
}

TEST(DocumentSave, NothingWithoutNodesACancelOrAnUnwritableFile) {
  Harness h;
  h.ui.chosenPath = h.dir.path() + "/empty.state";
  EXPECT_FALSE(h.doc->SaveEnabled());
  EXPECT_FALSE(h.doc->OnFileSave());
  EXPECT_FALSE(h.doc->OnFileSaveAs());
  EXPECT_FALSE(platform::FileExists(*h.ui.chosenPath));

  h.link.devices = {Kq40Device(1, kIp)};
  h.doc->SearchModules();
  h.ui.chosenPath.reset();  // the dialog was cancelled
  EXPECT_FALSE(h.doc->OnFileSaveAs());

  h.ui.chosenPath = h.dir.path() + "/no-such-folder/x.state";
  const std::size_t boxes = h.ui.boxes.size();
  EXPECT_FALSE(h.doc->OnFileSaveAs());
  ASSERT_EQ(h.ui.boxes.size(), boxes + 1);
  EXPECT_EQ(h.ui.boxes.back().text, "Could not write \"" + *h.ui.chosenPath + "\": No such file or directory.");
}

}  // namespace
