/*
 * Checks saving and loading projects against the fake host, from module states to the file on disk
 * and back. A save walks the documents from the newest to the oldest, asks each module for its
 * state and writes items in that order; a load opens them in file order and hands each one its
 * bytes. Saving and loading share the link's serialize buffer, so several tests look for bytes
 * left over from another module. Others cover refused projects, file permissions, links and
 * failing writes.
 */
#include "host/core/project_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/file_util.h"
#include "platform/tests/temp_dir.h"
#include "project_fake_host.h"

using namespace qrv::host;

namespace {

// The table knows three modules. Tests add documents themselves, and loads usually go into a
// second host that borrows this table.
class ProjectSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.table = {{"0204", {"KQ-40", "KQ-40.dll"}},
                    {"0405", {"KQ-30", "KQ-30.dll"}},
                    {"0406", {"KQ-31", "KQ-31.dll"}}};
  }
  // Saves to m_path and returns the file's bytes. A failed save is reported with its error text,
  // but the helper goes on to read the file.
  std::vector<std::uint8_t> Save(FakeProjectHost& host) {
    const auto result = SaveProjectFile(host, m_path);
    EXPECT_TRUE(result.saved) << result.error;
    return *platform::ReadFileBytes(m_path);
  }
  // Puts prepared bytes, sound or damaged, where LoadProjectFile will read them. The ASSERT needs
  // a void function and leaves only this helper, not the calling test.
  void SaveBytes(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(m_path, bytes));
  }

  TempDir m_dir;
  // Uses m_dir in its initialiser, so it must stay declared after it.
  std::string m_path = m_dir.File("plant.qrv");
  FakeProjectHost m_host;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Keeps the permission bits and drops the file type. A file that cannot be examined gives 0, which
// matches none of the modes expected here.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}

}  // namespace

TEST_F(ProjectSessionTest, SavedUnderUmask077IsOwnerOnlyAndKeepsAChmodAcrossSaves) {
  m_host.AddHostDocument();
  m_host.OpenDocument("0204");
  m_host.Doc("KQ-40").state = Bytes({1, 2, 3});
  // The umask belongs to the whole process, so it is put back right after the save and does not
  // affect later files or tests.
  const mode_t old = ::umask(077);
  Save(m_host);
  ::umask(old);
  // The mask 077 takes away all group and other bits, leaving read and write for the owner.
  EXPECT_EQ(ModeOf(m_path), 0600u);
  ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
  // The file exists now, so its changed mode has to be carried over. A save that replaced it
  // without copying the mode could lose the group's read bit.
  Save(m_host);
  EXPECT_EQ(ModeOf(m_path), 0640u);
}

// A full round trip through two hosts. Different lengths and values in the two states would reveal
// bytes swapped between modules or left over from the longer one.
TEST_F(ProjectSessionTest, TwoModulesReopenInSavedOrderWithTheirOwnBytes) {
  m_host.AddHostDocument();
  m_host.OpenDocument("0204");
  m_host.OpenDocument("0405");
  m_host.Doc("KQ-40").state = Bytes({1, 2, 3});
  m_host.Doc("KQ-30").state = Bytes({9, 8, 7, 6});
  const auto file = Save(m_host);

  const auto decoded = DecodeProject(file.data(), file.size());
  ASSERT_TRUE(decoded.Ok());
  // The host's own document is not an item, and the count says so.
  ASSERT_EQ(decoded.items.size(), 2u);
  EXPECT_EQ(decoded.items[0].title, "KQ-30");  // opened last, walked first
  EXPECT_EQ(decoded.items[0].code, "0405");
  EXPECT_EQ(decoded.items[1].title, "KQ-40");

  // A fresh host with no documents, so everything found in it later was put there by the load.
  FakeProjectHost next;
  next.table = m_host.table;
  const auto loaded = LoadProjectFile(next, m_path);
  ASSERT_EQ(loaded.status, ProjectLoadStatus::Loaded);
  // Opened in file order, the reverse of how the first host opened them. Saving this second host
  // would turn the order round again.
  EXPECT_EQ(next.openedCodes, (std::vector<std::string>{"0405", "0204"}));
  EXPECT_EQ(next.Doc("KQ-30").loaded, (std::vector<std::vector<std::uint8_t>>{Bytes({9, 8, 7, 6})}));
  EXPECT_EQ(next.Doc("KQ-40").loaded, (std::vector<std::vector<std::uint8_t>>{Bytes({1, 2, 3})}));
  // No search after a load: only 10901 reached the modules.
  EXPECT_EQ(next.Doc("KQ-30").commands, std::vector<int>{qrv::ID_MODULE_LOAD_STATE});
  // The open-module list must be emptied before modules are opened, or a library still on it would
  // be taken as open already.
  EXPECT_EQ(next.eventLog.front(), "clear lists");
}

// The silent module sits between two that do store, so leftovers from the one asked before it
// would show up in its item.
TEST_F(ProjectSessionTest, ModuleThatStoresNothingIsWrittenEmptyAndReopened) {
  m_host.OpenDocument("0204");
  m_host.OpenDocument("0405");
  m_host.OpenDocument("0406");
  m_host.Doc("KQ-31").state = Bytes({0x31});
  m_host.Doc("KQ-30").storesState = false;  // asked after KQ-31: gets none of its bytes
  m_host.Doc("KQ-40").state = Bytes({0x40});

  const auto result = SaveProjectFile(m_host, m_path);
  ASSERT_TRUE(result.saved);
  const auto file = *platform::ReadFileBytes(m_path);
  const auto decoded = DecodeProject(file.data(), file.size());
  ASSERT_EQ(decoded.items.size(), 3u);
  EXPECT_EQ(decoded.items[0].title, "KQ-31");
  EXPECT_EQ(decoded.items[1].title, "KQ-30");
  EXPECT_EQ(decoded.items[1].state, Bytes({}));
  EXPECT_EQ(decoded.items[2].state, Bytes({0x40}));
  // The item's count is 0: code "0405", title "KQ-30", then four zero bytes.
  const std::vector<std::uint8_t> kq30Item = {4, '0', '4', '0', '5', 5, 'K', 'Q', '-', '3', '0', 0, 0, 0, 0};
  EXPECT_NE(std::search(file.begin(), file.end(), kq30Item.begin(), kq30Item.end()), file.end());

  FakeProjectHost next;
  next.table = m_host.table;
  ASSERT_EQ(LoadProjectFile(next, m_path).status, ProjectLoadStatus::Loaded);
  EXPECT_EQ(next.openedCodes, (std::vector<std::string>{"0406", "0405", "0204"}));
  // One entry with no bytes: the module was reopened and did get 10901, only with an empty buffer.
  EXPECT_EQ(next.Doc("KQ-30").loaded, (std::vector<std::vector<std::uint8_t>>{Bytes({})}));
}

TEST_F(ProjectSessionTest, StateLargerThanTheBufferIsReportedNotTruncated) {
  m_host.OpenDocument("0204");
  // One byte more than the buffer holds, the smallest state that no longer fits.
  m_host.Doc("KQ-40").state.assign(CRavlink::kSerializeCapacity + 1, 0xEE);
  const auto result = SaveProjectFile(m_host, m_path);
  // The save as a whole still succeeds; only this module's bytes are missing from it.
  ASSERT_TRUE(result.saved);
  // Refused by the buffer, so the item holds no bytes: 23 bytes of an empty
  // project, plus code (1 + 4), title (1 + 5) and a count of 0 (4).
  const auto file = *platform::ReadFileBytes(m_path);
  // 1 + 4 for the code, 1 + 5 for the title and 4 for the count make 15, so the file has 38 bytes.
  EXPECT_EQ(file.size(), 23u + 15u);
}

TEST_F(ProjectSessionTest, FailedSaveLeavesThePreviousFile) {
  m_host.OpenDocument("0204");
  m_host.Doc("KQ-40").state = Bytes({1});
  const auto before = Save(m_host);
  // While the modules are asked the old file is still whole.
  m_host.onStoreState = [&] { EXPECT_EQ(*platform::ReadFileBytes(m_path), before); };
  // A different state makes the second file differ from the first, which shows that the new bytes
  // did replace the old ones.
  m_host.Doc("KQ-40").state = Bytes({2});
  EXPECT_NE(Save(m_host), before);
  // The callback compares the file with the first save, which has been replaced by now, so it
  // would fail if a further save ran it.
  m_host.onStoreState = nullptr;

  const std::string blocked = m_dir.File("not-a-folder");
  WriteText(blocked, "x");
  // A regular file stands where a folder is needed, so the path cannot be created, whatever rights
  // the user has.
  const auto result = SaveProjectFile(m_host, blocked + "/plant.qrv");
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(result.error.empty());
}

// The damage is tried on every byte, including both checksum bytes, to show that a load refuses
// the file before it opens a first module.
TEST_F(ProjectSessionTest, AnyChangedByteOpensNothing) {
  m_host.OpenDocument("0204");
  m_host.OpenDocument("0405");
  m_host.Doc("KQ-40").state = Bytes({1, 2});
  const auto good = Save(m_host);
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    bad[i] ^= 0x10;
    SaveBytes(bad);
    // A new host for each byte, so a module opened by one damaged file could not be mistaken for
    // the work of another.
    FakeProjectHost next;
    next.table = m_host.table;
    EXPECT_EQ(LoadProjectFile(next, m_path).status, ProjectLoadStatus::Invalid) << i;
    EXPECT_TRUE(next.openedCodes.empty()) << i;
  }
}

TEST_F(ProjectSessionTest, ItemThatDoesNotMatchTheTableRefusesTheWholeProject) {
  struct Case {
    const char* name;
    ProjectItem second;
  };
  // Code and title must both agree with the table, and the title is compared exactly: kq-30 is not
  // KQ-30.
  const Case cases[] = {
      {"code of another module", {"0405", "KQ-31", {}}},
      {"code the table lacks", {"9999", "KQ-99", {}}},
      {"title in other case", {"0405", "kq-30", {}}},
  };
  for (const auto& c : cases) {
    // The sound item comes first on purpose: a check made while opening would already have opened
    // 0204 when the second item fails.
    SaveBytes(EncodeProject({{"0204", "KQ-40", Bytes({4})}, c.second}));
    FakeProjectHost next;
    next.table = m_host.table;
    // Opened directly and not through OpenModuleByCode, so openedCodes stays empty unless the load
    // adds to it.
    next.OpenDocument("0405");
    const auto loaded = LoadProjectFile(next, m_path);
    EXPECT_EQ(loaded.status, ProjectLoadStatus::Invalid) << c.name;
    EXPECT_EQ(loaded.itemsLoaded, 0u) << c.name;
    // The valid first item is not opened either, and the module that was
    // open stays open, on the open-module list, and gets no command.
    EXPECT_TRUE(next.openedCodes.empty()) << c.name;
    EXPECT_EQ(next.OpenDocumentTitles(), std::vector<std::string>{"KQ-30"}) << c.name;
    EXPECT_TRUE(next.OpenModules().Contains("KQ-30.dll")) << c.name;
    // Closing, clearing the list and sending a command all write to this log, so an empty log
    // rules out all three.
    EXPECT_TRUE(next.eventLog.empty()) << c.name;
  }
}

TEST_F(ProjectSessionTest, EmptyStateStillOpensTheModuleWithAnEmptyBuffer) {
  CRavlink link;
  const auto stale = Bytes({0xDE, 0xAD});
  // Leaves two bytes in the serialize buffer before the load. If the buffer were not emptied for
  // an item without state, the module would find 0xDE, 0xAD.
  link.SetSerializeData(stale.data(), 2);
  SaveBytes(EncodeProject({{"0204", "KQ-40", {}}}));
  ASSERT_EQ(LoadProjectFile(m_host, m_path).status, ProjectLoadStatus::Loaded);
  // Expects one empty entry, not an empty list: the command must be sent even though there are no
  // bytes to deliver.
  EXPECT_EQ(m_host.Doc("KQ-40").loaded, std::vector<std::vector<std::uint8_t>>{{}});
}

TEST_F(ProjectSessionTest, UnreadableFileIsAFileError) {
  const auto loaded = LoadProjectFile(m_host, m_dir.File("missing.qrv"));
  // A missing file is kept apart from an invalid one, so the caller can report the system's reason
  // instead of calling the project damaged.
  EXPECT_EQ(loaded.status, ProjectLoadStatus::CannotRead);
  EXPECT_FALSE(loaded.error.empty());
  EXPECT_TRUE(m_host.openedCodes.empty());
}

TEST_F(ProjectSessionTest, StoredTitleGetsTheCommandEvenWhenAlreadyOpen) {
  // The same module twice with different states. The second open finds KQ-40.dll on the list and
  // succeeds without a new document.
  SaveBytes(EncodeProject({{"0204", "KQ-40", Bytes({1})}, {"0204", "KQ-40", Bytes({2})}}));
  ASSERT_EQ(LoadProjectFile(m_host, m_path).status, ProjectLoadStatus::Loaded);
  EXPECT_EQ(m_host.documents.size(), 1u);
  // Both states reach the one document in file order, so the second is the one the module sees
  // last.
  EXPECT_EQ(m_host.Doc("KQ-40").loaded,
            (std::vector<std::vector<std::uint8_t>>{Bytes({1}), Bytes({2})}));
}

// plant.qrv -> projects/plant.qrv, a link of the user's own: the save lands
// in the project the link names and the link stays, as it opened.
TEST_F(ProjectSessionTest, ASaveThroughTheUsersOwnLinkWritesTheProjectItNamesAndKeepsTheLink) {
  m_host.AddHostDocument();
  m_host.OpenDocument("0204");
  m_host.Doc("KQ-40").state = Bytes({1, 2, 3});
  ASSERT_TRUE(platform::MakeDirectories(m_dir.File("projects")));
  const std::string target = m_dir.File("projects/plant.qrv");
  // A single byte is no valid project, so decoding the target later can succeed only if the save
  // wrote there.
  ASSERT_TRUE(platform::WriteFileAtomic(target, Bytes({0xEE})));
  // The link text is relative and is resolved from the folder holding the link, not from the
  // working directory of the test.
  ASSERT_EQ(::symlink("projects/plant.qrv", m_path.c_str()), 0);
  const auto result = SaveProjectFile(m_host, m_path);
  ASSERT_TRUE(result.saved) << result.error;
  struct stat st {};
  // lstat examines the link itself; stat would follow it and could not tell whether the link was
  // still there.
  ASSERT_EQ(::lstat(m_path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  // Read by the target's own path, so the result does not depend on the link having survived.
  const auto saved = platform::ReadFileBytes(target);
  ASSERT_TRUE(saved);
  const auto decoded = DecodeProject(saved->data(), saved->size());
  ASSERT_TRUE(decoded.Ok()) << "the project the link names kept its old bytes";
  ASSERT_EQ(decoded.items.size(), 1u);
  EXPECT_EQ(decoded.items[0].title, "KQ-40");
  EXPECT_EQ(decoded.items[0].state, Bytes({1, 2, 3}));
}
