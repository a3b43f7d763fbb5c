// blxcli run as a program: the files it writes against byte strings
// assembled by hand, and a copy and paste between two runs.
#include <gtest/gtest.h>

#include "brellix/cli/tests/support/blxcli_folder_test.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "common/core/ini/ini.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "brellix/core/tests/support/bytes.h"
#include "platform/file_util.h"
#include "platform/tests/unreadable_files.h"

namespace {

using blxtest::Bytes;

using BlxcliTest = blxtest::BlxcliFolderTest;

Bytes Head() {
  Bytes b;
  b.u8(7).raw("Brellix").u16le(120).zeros(8);
  b.text("BLX Project0", 32).text("BLX Project Description", 64).zeros(20);
  const std::int32_t comm[33] = {0, 0, 0, 502, 3, 10, 1, 9600, 8, 0, 20};
  for (std::int32_t v : comm) b.i32(v);
  return b;
}

void Crc(Bytes& b) {
  const std::uint16_t crc = blxtest::ReferenceCrc(b.b);
  b.u8(crc & 0xFF).u8(crc >> 8);
}

Bytes EmptyProject() {
  Bytes expected = Head();
  for (int s = 0; s < 5; ++s) expected.i32(1).i32(0);
  return expected;
}

TEST_F(BlxcliTest, EmptyProject) {
  ASSERT_EQ(Run({"new", "save", Path("empty.blx")}), 0);
  EXPECT_EQ(File("empty.blx"), EmptyProject().b);
  EXPECT_FALSE(std::filesystem::exists(Path("Config/Brellix.ini")));
}

// A folder that every user may write (mode 1777, like /tmp or a shared
// project folder), and another user in it.
class BlxcliSharedFolderTest : public BlxcliTest {
 protected:
  void SetUp() override {
    BlxcliTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root here (no newuidmap for a user namespace with two uids)";
    ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(Path("shared").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
  }
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Path(folder))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BlxcliSharedFolderTest, AnotherUsersFilesNeitherHoldNorStopASave) {
  // The fixed name older saves used, held locked, and a left file of the
  // temporary form.
  qrvtest::OtherUser other([&] {
    const int held = ::open(Path("shared/.p.blx.tmp").c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    const int left = ::open(Path("shared/.p.blx.tmp.aaaaaa").c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    return held >= 0 && left >= 0 && ::flock(held, LOCK_EX) == 0 ? 0 : 1;
  });
  ASSERT_TRUE(other.Ready());
  blxtest::RunOptions options;
  options.limitMs = 10000;
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "save", Path("shared/p.blx")}, Path("stdout.txt"), &m_out, options), 0)
      << "-1: the save hung";
  other.Release();
  EXPECT_EQ(File("shared/p.blx"), EmptyProject().b);
  EXPECT_EQ(Names("shared"), (std::vector<std::string>{".p.blx.tmp", ".p.blx.tmp.aaaaaa", "p.blx"}));
}

// Another user's link in the shared folder, pointing at a file of ours:
// ini-set says no and the file stays as it was.
TEST_F(BlxcliSharedFolderTest, IniSetRefusesAnotherUsersLink) {
  const std::string mine = "[CommConf]\nIPPort=502\n";
  std::ofstream(Path("Brellix.ini")) << mine;
  qrvtest::OtherUser other([&] { return ::symlink(Path("Brellix.ini").c_str(), Path("shared/plant.ini").c_str()); });
  ASSERT_TRUE(other.Ready());
  other.Release();
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"ini-set", Path("shared/plant.ini"), "Plant", "Name=B"}, Path("stdout.txt"),
                               &m_out, options),
            1);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->begin(), error->end()),
            "blxcli: refusing to write through " + Path("shared/plant.ini") +
                ": a symbolic link of another user in a folder that others may write\n"
                "blxcli: ini-set refused\n");
  const auto after = platform::ReadFileBytes(Path("Brellix.ini"));
  ASSERT_TRUE(after);
  EXPECT_EQ(std::string(after->begin(), after->end()), mine);
}

TEST_F(BlxcliSharedFolderTest, ASaveThatCannotBeMadeSaysWhereAndWhy) {
  ASSERT_EQ(::mkdir(Path("closed").c_str(), 0755), 0);
  blxtest::RunOptions options;
  options.limitMs = 10000;
  options.asUser = qrvtest::kOther;
  options.errorFile = Path("stderr.txt");
  const std::string target = Path("closed/p.blx");
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "save", target}, Path("stdout.txt"), &m_out, options), 1);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->begin(), error->end()),
            "write-failed Could not write \"" + target + "\": Permission denied.\nblxcli: save refused\n");
  EXPECT_TRUE(Names("closed").empty());
}

// The exchange folder's BLXProj.ini behind another user's link in a shared
// folder: the import reads through it, ini-write refuses to write through
// it, says so and fails; the file behind the link stays as it was.
TEST_F(BlxcliSharedFolderTest, IniWriteThroughAnotherUsersLinkIsRefusedAndTold) {
  std::filesystem::create_directory(Path("mine"));
  std::ofstream(Path("mine/PLC_Hw.ini")) << "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=5\r\nFWVER=100\r\n";
  ASSERT_EQ(Run({"new", "import-exchange", Path("mine")}), 0);
  std::filesystem::copy_file(Path("mine/PLC_Hw.ini"), Path("shared/PLC_Hw.ini"));
  const auto mine = platform::ReadFileBytes(Path("mine/BLXProj.ini"));
  ASSERT_TRUE(mine);
  qrvtest::OtherUser other([&] { return ::symlink(Path("mine/BLXProj.ini").c_str(), Path("shared/BLXProj.ini").c_str()); });
  ASSERT_TRUE(other.Ready());
  other.Release();
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "import-exchange", Path("shared"), "rename", "module", "0", "Pump", "ini-write"},
                               Path("stdout.txt"), &m_out, options),
            1);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  const std::string link = Path("shared/BLXProj.ini");
  EXPECT_EQ(std::string(error->begin(), error->end()),
            "write-failed Could not write \"" + link + "\": refusing to write through " + link +
                ": a symbolic link of another user in a folder that others may write.\nblxcli: ini-write refused\n");
  EXPECT_EQ(platform::ReadFileBytes(Path("mine/BLXProj.ini")), mine);
}

// An exchange folder that its owner keeps read-only (as root: the folder is
// root's and blxcli runs as another user): ini-write of a renamed module
// says which file it could not write and why, fails, and the file stays.
TEST_F(BlxcliTest, IniWriteIntoAReadOnlyExchangeFolderFails) {
  std::filesystem::create_directory(Path("tool"));
  std::ofstream(Path("tool/PLC_Hw.ini")) << "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=5\r\nFWVER=100\r\n";
  ASSERT_EQ(Run({"new", "import-exchange", Path("tool")}), 0);
  const auto before = platform::ReadFileBytes(Path("tool/BLXProj.ini"));
  ASSERT_TRUE(before);
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    options.asUser = qrvtest::kOther;
  } else {
    ASSERT_EQ(::chmod(Path("tool").c_str(), 0555), 0);
  }
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "import-exchange", Path("tool"), "rename", "module", "0", "Pump", "ini-write"},
                               Path("stdout.txt"), &m_out, options),
            1);
  ::chmod(Path("tool").c_str(), 0755);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->begin(), error->end()),
            "write-failed Could not write \"" + Path("tool/BLXProj.ini") +
                "\": Permission denied.\nblxcli: ini-write refused\n");
  EXPECT_EQ(platform::ReadFileBytes(Path("tool/BLXProj.ini")), before);
}

// The build in a folder another user cannot enter (a checkout in root's
// home, or under mktemp -d): a run as that user still runs the program.
TEST_F(BlxcliSharedFolderTest, ARunAsAnotherUserWorksFromABuildClosedToThatUser) {
  const char* bin = std::getenv("QRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  ASSERT_EQ(::mkdir(Path("closed").c_str(), 0700), 0);
  const std::string closedBin = Path("closed/bin");
  std::filesystem::create_directory(closedBin);
  for (const auto& e : std::filesystem::directory_iterator(bin)) {
    const std::string name = e.path().filename().string();
    if (name == "blxcli" || (name.rfind("lib", 0) == 0 && name.find(".so") != std::string::npos))
      std::filesystem::copy_file(e.path(), closedBin + "/" + name);
  }
  const std::string saved = bin;
  ::setenv("QRV_BIN_DIR", closedBin.c_str(), 1);
  blxtest::RunOptions options;
  options.limitMs = 10000;
  options.asUser = qrvtest::kOther;
  options.errorFile = Path("stderr.txt");
  const int code = blxtest::RunBlxcli(m_dir, {"new", "save", Path("shared/p.blx")}, Path("stdout.txt"), &m_out, options);
  ::setenv("QRV_BIN_DIR", saved.c_str(), 1);
  EXPECT_EQ(code, 0) << blxtest::ReadAll(Path("stderr.txt"));
  EXPECT_FALSE(File("shared/p.blx").empty());
}

// Link settings whose Brellix.ini cannot be written (the Config folder's
// name is a file's, which stops root too): comm-settings says so and fails.
TEST_F(BlxcliTest, LinkSettingsThatCannotBeWrittenFailTheCommand) {
  std::ofstream(Path("Config")) << "a file, not a folder";
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "comm-settings", "Timeout=500"}, Path("stdout.txt"), &m_out, options), 1);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->begin(), error->end()),
            "write-failed Could not write \"" + Path("Config/Brellix.ini") +
                "\": Not a directory.\nblxcli: comm-settings refused\n");
}

// A batch job whose Result.txt cannot be written fails the run too: the
// calling tool would find no result.
TEST_F(BlxcliTest, ABatchWhoseResultCannotBeWrittenFails) {
  std::filesystem::create_directory(Path("Result.txt"));
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "batch", "1033 0 2 9,19200,10,2 1 0 0 " + Path("None.blx")},
                               Path("stdout.txt"), &m_out, options),
            1);
  const auto error = platform::ReadFileBytes(Path("stderr.txt"));
  ASSERT_TRUE(error);
  const std::string text(error->begin(), error->end());
  EXPECT_NE(text.find("write-failed Could not write \"" + Path("Result.txt") + "\": Is a directory.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("blxcli: batch refused\n"), std::string::npos) << text;
}

TEST_F(BlxcliTest, KestoModuleProject) {
  ASSERT_EQ(Run({"new", "add", "module", "save", Path("m.blx")}), 0);
  Bytes expected = Head();
  expected.i32(1).i32(1);
  expected.text("BLX Device1", 32).i32(0).i32(0).u16be(0).u16be(0).u32be(0x100).zeros(12);
  const std::pair<int, unsigned> words[] = {{0, 247}, {2, 3}, {4, 3000}, {10, 246}, {12, 3}, {14, 3000},
                                            {32, 100}, {34, 200}, {38, 300}, {40, 400}, {52, 3}, {72, 3}};
  for (int w = 0; w < 90; ++w) {
    unsigned v = 0;
    for (const auto& [at, value] : words) v = at == w ? value : v;
    expected.u16le(v);
  }
  expected.zeros(36).u32le(65536).zeros(36);
  for (int s = 0; s < 3; ++s) expected.i32(1).i32(0);
  expected.i32(1).i32(1).text("BACnet1", 32).zeros(12 + 4 + 16).u16le(0);
  for (int r = 0; r < 256; ++r) expected.u16le(0).u16le(0).u16le(600).u16le(1).zeros(8);
  expected.zeros(256);
  EXPECT_EQ(File("m.blx"), expected.b);
}

// A module placed takes its BACnet map (the one at its index) with it: the
// download finds the map by the module's position.
TEST_F(BlxcliTest, APlacedModuleTakesItsBacnetMapAlong) {
  ASSERT_EQ(Run({"new", "add", "module", "place", "module", "0", "2", "3", "save", Path("m.blx")}), 0);
  const std::vector<std::uint8_t> file = File("m.blx");
  // The one map is the file's last record: 4162 bytes and 256 empty descriptions.
  ASSERT_GT(file.size(), 4162u + 256u);
  const std::size_t map = file.size() - 4162 - 256;
  Bytes expected;
  expected.text("BACnet1", 32).i32(2).i32(3).i32(0);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + static_cast<long>(map), file.begin() + static_cast<long>(map) + 44),
            expected.b);
}

TEST_F(BlxcliTest, Images) {
  ASSERT_EQ(Run({"new", "add", "grouplist", "add", "group", "0", "add", "command", "0", "0", "add", "packet", "0",
                 "0", "1", "add", "item", "0", "0", "1", "0", "1", "1", "0102030405", "image", "group", "0", "0",
                 Path("group.bin"), "image", "grouplist", "0", Path("list.bin"), "add", "sequence", "add", "entry",
                 "0", "1", "0", "image", "sequence", "0", Path("seq.bin")}),
            0);
  Bytes group;
  group.u16be(1).text("Group1", 32).u16be(0).u16be(1).u16be(1).u16be(0);
  group.u16be(1).zeros(4).u16be(0).u16be(0).u8(2).u8(2).u16be(0).u16be(0).u16be(0).u16be(50);
  group.text("TX Packet1", 32).u16be(1).u16be(9).u8(1).u8(1).u16be(5).u8(1).u8(2).u8(3).u8(4).u8(5);
  EXPECT_EQ(File("group.bin"), group.b);

  Bytes list;
  list.u32be(36 + 107).text("Group List1", 32).u16be(1).u16be(1).add(group.b);
  Crc(list);
  EXPECT_EQ(File("list.bin"), list.b);

  Bytes seq;
  seq.u16be(1).text("Sequence1", 32).u16be(1).u16be(0);
  Crc(seq);
  EXPECT_EQ(File("seq.bin"), seq.b);
}

TEST_F(BlxcliTest, CopyInOneRunPasteInAnother) {
  ASSERT_EQ(Run({"new", "add", "grouplist", "rename", "grouplist", "0", "GL", "add", "group", "0", "copy", "1", "-1",
                 "-1", "0", Path("clip.bin")}),
            0);
  ASSERT_EQ(Run({"new", "add", "grouplist", "rename", "grouplist", "0", "GL", "paste", Path("clip.bin"), "-1", "-1",
                 "dump", "records"}),
            0);
  EXPECT_NE(m_out.find("grouplist 1 GL1 groups 1"), std::string::npos) << m_out;
}

TEST_F(BlxcliTest, RefusedFileEndsTheRun) {
  Bytes old = Head();
  old.b[8] = 109;
  ASSERT_TRUE(platform::WriteFileAtomic(Path("old.blx"), old.b));
  EXPECT_EQ(Run({"load", Path("old.blx"), "save", Path("old.blx")}), 1);
  EXPECT_EQ(File("old.blx"), old.b);
}

// A named pipe, a device or a file without end given to load or to paste:
// the run ends at once, saying which file and why.
TEST_F(BlxcliTest, WhatIsNoFileEndsTheRunAtOnce) {
  for (const auto& c : MakeUnreadableFiles(m_dir, "p", ".blx")) {
    SCOPED_TRACE(c.kind);
    blxtest::RunOptions options;
    options.limitMs = static_cast<int>(kRefusalBound.count()) + 500;  // a program start on top
    options.errorFile = Path("stderr.txt");
    EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"load", c.path}, Path("stdout.txt"), &m_out, options), 1) << "-1: it hung";
    std::string error = blxtest::ReadAll(Path("stderr.txt"));
    EXPECT_EQ(error.rfind("file-error " + c.path + ": cannot open " + c.path + ": " + c.why, 0), 0u) << error;
    EXPECT_NE(error.find("\nblxcli: load refused\n"), std::string::npos) << error;
    EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"new", "paste", c.path, "-1", "-1"}, Path("stdout.txt"), &m_out, options), 2)
        << "-1: it hung";
    error = blxtest::ReadAll(Path("stderr.txt"));
    EXPECT_EQ(error.rfind("blxcli: " + c.path + ": cannot open " + c.path + ": " + c.why, 0), 0u) << error;
  }
}

// A project and a settings file the user made read-only: save, ini-set and
// comm-settings say so and fail; the files keep their bytes and mode.
TEST_F(BlxcliTest, AFileMadeReadOnlyIsRefusedAndTold) {
  ASSERT_EQ(Run({"new", "save", Path("p.blx")}), 0);
  std::filesystem::create_directories(Path("Config"));
  std::ofstream(Path("Config/Brellix.ini")) << "[CommConf]\r\nTimeout=300\r\n";
  std::ofstream(Path("plant.ini")) << "[Plant]\r\nName=A\r\n";
  const std::string files[] = {"p.blx", "Config/Brellix.ini", "plant.ini"};
  std::vector<std::vector<std::uint8_t>> before;
  for (const auto& f : files) {
    ASSERT_EQ(::chmod(Path(f).c_str(), 0444), 0);
    before.push_back(File(f));
  }
  struct Case {
    std::vector<std::string> args;
    std::string file, command;
  } cases[] = {
      {{"new", "add", "module", "save", Path("p.blx")}, "p.blx", "save"},
      {{"new", "comm-settings", "Timeout=500"}, "Config/Brellix.ini", "comm-settings"},
      {{"ini-set", Path("plant.ini"), "Plant", "Name=B"}, "plant.ini", "ini-set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    blxtest::RunOptions options;
    options.errorFile = Path("stderr.txt");
    EXPECT_EQ(blxtest::RunBlxcli(m_dir, c.args, Path("stdout.txt"), &m_out, options), 1);
    EXPECT_EQ(blxtest::ReadAll(Path("stderr.txt")), "write-failed Could not write \"" + Path(c.file) +
                                                        "\": the file is read-only.\nblxcli: " + c.command +
                                                        " refused\n");
  }
  for (std::size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(File(files[i]), before[i]) << files[i];
    struct stat st {};
    ASSERT_EQ(::stat(Path(files[i]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << files[i];
  }
}

// What ini-set could not write is told with the failed write's own cause.
TEST_F(BlxcliTest, IniSetSaysWhyItCouldNotWrite) {
  ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.ini"));
  const std::pair<std::string, std::string> cases[] = {
      {"pipe.ini", "it is a named pipe, not a file"},
      {"folder.ini", "Is a directory"},
  };
  for (const auto& [name, why] : cases) {
    SCOPED_TRACE(name);
    blxtest::RunOptions options;
    options.errorFile = Path("stderr.txt");
    options.limitMs = 5000;
    EXPECT_EQ(blxtest::RunBlxcli(m_dir, {"ini-set", Path(name), "S", "K=1"}, Path("stdout.txt"), &m_out, options), 1);
    EXPECT_EQ(blxtest::ReadAll(Path("stderr.txt")),
              "write-failed Could not write \"" + Path(name) + "\": " + why + ".\nblxcli: ini-set refused\n");
  }
}

// A download whose report says a transfer failed fails the run; one that
// had nothing to do does not.
TEST_F(BlxcliTest, ADownloadThatFailedFailsTheRun) {
  std::filesystem::create_directories(Path("Config"));
  // A link to a loopback port nobody listens on.
  std::ofstream(Path("Config/Brellix.ini"))
      << "[CommConf]\r\nCommType=1\r\nIPAddr=2130706433\r\nIPPort=1\r\nSlaveID=1\r\nTimeout=100\r\nAutoRetry=0\r\n";
  const std::vector<std::string> nothingPlaced = {"new", "family", "0", "choose", "kesto-set", "1:0x4041", "download"};
  const std::vector<std::string> placed = {"new", "family", "0", "add", "module", "place", "module", "0", "0", "1",
                                           "choose", "kesto-set", "1:0x4041", "download"};
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  options.limitMs = 20000;
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, nothingPlaced, Path("stdout.txt"), &m_out, options), 0) << m_out;
  EXPECT_EQ(blxtest::RunBlxcli(m_dir, placed, Path("stdout.txt"), &m_out, options), 1) << m_out;
  const std::string error = blxtest::ReadAll(Path("stderr.txt"));
  EXPECT_NE(error.find("blxcli: download refused\n"), std::string::npos) << error;
}

// Every command whose work failed ends the run with 1 and names itself, the
// messages it showed before; one the user declined (no module chosen) did
// nothing and fails nothing. The link reaches a loopback port nobody
// listens on; the controller answers in the e2e table (BlxJobs).
TEST_F(BlxcliTest, EveryCommandWhoseWorkFailedExitsNonZero) {
  std::filesystem::create_directories(Path("Config"));
  std::filesystem::create_directories(Path("empty"));
  std::ofstream(Path("Config/Brellix.ini"))
      << "[CommConf]\r\nCommType=1\r\nIPAddr=2130706433\r\nIPPort=1\r\nSlaveID=1\r\nTimeout=100\r\nAutoRetry=0\r\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit;
    std::string error;  // a line standard error holds
  };
  const std::string none = Path("None.blx");
  const std::vector<Case> cases = {
      {"batch download of a missing project: NG", {"new", "batch", "1033 0 2 9,19200,10,2 1 0 0 " + none}, 1,
       "blxcli: batch refused\n"},
      {"batch line out of range", {"new", "batch", "1033 0 99999999999 9,19200,10,2 1 0 0 " + none}, 1,
       "blxcli: batch refused\n"},
      {"batch import of a missing tool project", {"new", "batch", "1033 1 0 x 1 0 0 '" + Path("None.blx") + "'"}, 1,
       "blxcli: batch refused\n"},
      {"batch exchange import of a folder without PLC_Hw.ini", {"new", "batch", "1033 1 3 x 1 0 0 '" + Path("empty/x") + "'"},
       1, "blxcli: batch refused\n"},
      {"import-exchange of a folder without PLC_Hw.ini", {"new", "import-exchange", Path("empty")}, 1,
       "blxcli: import-exchange refused\n"},
      {"import-tool of a missing tool project", {"new", "import-tool", Path("empty"), "None"}, 1,
       "blxcli: import-tool refused\n"},
      {"Kesto upload, link does not open", {"new", "family", "0", "choose", "kesto", "1", "upload"}, 1,
       "blxcli: upload refused\n"},
      {"Orunel upload, link does not open", {"new", "family", "1", "choose", "rack-slot", "1", "2", "upload"}, 1,
       "blxcli: upload refused\n"},
      {"upload, no module chosen", {"new", "family", "0", "upload"}, 0, ""},
      {"firmware read on no link", {"new", "transfer", "ReadFirmwareVersionByPlc", "100"}, 1,
       "blxcli: transfer refused\n"},
      {"module parameters on no link", {"new", "add", "module", "transfer", "DownloadModuleParamsByPlc", "100", "0"}, 1,
       "blxcli: transfer refused\n"},
      {"manager status read on no link", {"new", "transfer", "ReadModuleStatusByManager", "1", "2"}, 1,
       "blxcli: transfer refused\n"},
      {"module query, link does not open", {"new", "transfer", "QueryPresentModules"}, 1, "blxcli: transfer refused\n"},
  };
  blxtest::RunOptions options;
  options.errorFile = Path("stderr.txt");
  options.limitMs = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(blxtest::RunBlxcli(m_dir, c.args, Path("stdout.txt"), &m_out, options), c.exit) << m_out;
    const std::string error = blxtest::ReadAll(Path("stderr.txt"));
    if (c.exit == 0) {
      EXPECT_EQ(error.find("refused"), std::string::npos) << error;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// A save syncs the new file before its rename and the folder after it, so
// that a crash brings back neither the old file nor an empty one.
TEST_F(BlxcliTest, ASaveSyncsTheFileThenTheFolderAfterTheRename) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed (scripts/test installs it)";
  const char* bin = std::getenv("QRV_BIN_DIR");
  // The leak checker of a sanitizer build cannot run under a tracer.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                              "strace -f -y -qq -e trace=fsync,rename,renameat,renameat2 -o " + Path("trace.txt") + " " +
                              std::string(bin ? bin : ".") + "/blxcli --program-folder " + m_dir + " new save " +
                              Path("p.blx") + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream trace(Path("trace.txt"));
  std::vector<std::string> steps;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("fsync(") != std::string::npos && line.find("<" + Path(".p.blx.tmp.")) != std::string::npos) {
      steps.push_back("file synced");
    } else if (line.find("rename") != std::string::npos && line.find("\"p.blx\"") != std::string::npos) {
      steps.push_back("renamed");
    } else if (line.find("fsync(") != std::string::npos && line.find("<" + m_dir + ">") != std::string::npos) {
      steps.push_back("folder synced");
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"file synced", "renamed", "folder synced"}))
      << blxtest::ReadAll(Path("trace.txt"));
}

TEST_F(BlxcliTest, FamilyTwoTreeHasNoSequenceOrModbusNodes) {
  std::filesystem::create_directories(Path("Config"));
  std::ofstream(Path("Config/Brellix.ini")) << "[CommConf]\nPLCSeries=2\n";
  ASSERT_EQ(Run({"new", "add", "module", "dump", "tree"}), 0);
  EXPECT_EQ(m_out,
            "0 BLX Project0\n"
            "  1 COM PORT Setting\n"
            "  5 UD Link\n"
            "    6 Group List\n"
            "  18 COM PORT History\n"
            "    19 COM1\n"
            "    20 COM2\n");
}

TEST_F(BlxcliTest, ExchangeFolderImportWriteAndLinkSettings) {
  std::ofstream(Path("PLC_Hw.ini")) << "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=5\r\n"
                                       "[COM_MAN]\r\nDRIVER_NAME=Drv\r\nCON_INTERFACE=1\r\nCOM_NUM=3\r\n";
  ASSERT_EQ(Run({"new", "import-exchange", m_dir, "rename", "module", "0", "Pump", "ini-write", "dump", "link"}), 0);
  CIni ex(Path("BLXProj.ini"));
  EXPECT_EQ(ex.GetString("SLOT10", "SYNCH_ID"), "5");
  EXPECT_EQ(ex.GetString("SLOT10", "BLXCOM").substr(180 * 2, 8), "50756d70");  // "Pump" in the name field
  // Without an import there is no exchange file to write.
  EXPECT_EQ(Run({"new", "ini-write"}), 1);

  ASSERT_EQ(Run({"new", "comm-settings", "IPAddr=-1062731515", "Timeout=30"}), 0);
  const CIni conf(Path("Config/Brellix.ini"));
  std::vector<std::string> keys;
  conf.GetKeyNames("CommConf", &keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"CommType", "SlaveID", "IPAddr", "IPPort", "AutoRetry", "Timeout",
                                            "ComPortNum", "BaudRate", "Format", "TransMode", "CommSpeed"}));
  EXPECT_EQ(conf.GetString("CommConf", "IPAddr"), "-1062731515");
  EXPECT_EQ(conf.GetString("CommConf", "Timeout"), "30");
}

// The batch job's time line is the local time of the run, as the result
// file's reader expects it ("%4d/%2d/%2d %02d:%02d:%02d").
TEST_F(BlxcliTest, BatchTimeLineIsTheLocalTime) {
  const std::time_t before = std::time(nullptr);
  // The job's NG fails the run; the time line is written all the same.
  ASSERT_EQ(Run({"new", "batch", "1033 0 2 9,19200,10,2 1 0 0 " + Path("None.blx")}), 1) << m_out;
  const std::time_t after = std::time(nullptr);
  const std::vector<std::uint8_t> bytes = File("Result.txt");
  const std::string text(bytes.begin(), bytes.end());
  ASSERT_EQ(text.size(), 23u) << text;
  EXPECT_EQ(text.substr(19), "\r\nNG");
  bool matched = false;
  for (std::time_t t = before; t <= after && !matched; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char line[64];
    std::snprintf(line, sizeof line, "%4d/%2d/%2d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    matched = text.substr(0, 19) == line;
  }
  EXPECT_TRUE(matched) << text;
}

// ini-set writes each key into its section whatever the file held: an
// older value of the key gives way, other keys and sections stay.
TEST_F(BlxcliTest, IniSetWritesTheKeysOverWhatTheFileHeld) {
  std::ofstream(Path("Brellix.ini")) << "[AboutDlg]\r\nVersion=1\r\n[CommConf]\r\nIPAddr=-1062731515\r\nIPPort=502\r\n"
                                        "Timeout=500\r\n[Recent File List]\r\nFile1=/old/a.blx\r\n";
  ASSERT_EQ(Run({"ini-set", Path("Brellix.ini"), "CommConf", "IPAddr=2130706433", "IPPort=40123", "PLCSeries=0"}), 0);
  ASSERT_EQ(Run({"ini-set", Path("Brellix.ini"), "Recent File List", "File1=/demo/Kesto demo.blx",
                 "File2=/demo/Orunel demo.blx"}),
            0);
  const CIni ini(Path("Brellix.ini"));
  EXPECT_EQ(ini.GetString("CommConf", "IPAddr", ""), "2130706433");
  EXPECT_EQ(ini.GetString("CommConf", "IPPort", ""), "40123");
  EXPECT_EQ(ini.GetString("CommConf", "PLCSeries", ""), "0");
  EXPECT_EQ(ini.GetString("CommConf", "Timeout", ""), "500");
  EXPECT_EQ(ini.GetString("AboutDlg", "Version", ""), "1");
  EXPECT_EQ(ini.GetString("Recent File List", "File1", ""), "/demo/Kesto demo.blx");
  EXPECT_EQ(ini.GetString("Recent File List", "File2", ""), "/demo/Orunel demo.blx");
}

}  // namespace
