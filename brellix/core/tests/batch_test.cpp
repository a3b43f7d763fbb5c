// The batch run: the fields of the start lines, the uploads KQ-90 starts,
// the two batch downloads with Result.txt, and the imports by tool mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "brellix/core/batch_args.h"
#include "support/command_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Lines = std::vector<std::string>;

TEST(BatchArgs, FieldsNumbersAndQuotedPath) {
  const BatchArgs a = ParseBatchArgs("1033 0  2x -7 'C:\\My Files\\a.blx' tail'");
  EXPECT_EQ(a.fields, (Lines{"1033", "0", "", "2x", "-7", "'C:\\My", "Files\\a.blx'", "tail'"}));
  EXPECT_EQ(a.Number(0), 1033);
  EXPECT_EQ(a.Number(2), 0);
  EXPECT_EQ(a.Number(3), 2);
  EXPECT_EQ(a.Number(4), 0);
  EXPECT_EQ(a.Number(40), 0);
  EXPECT_EQ(a.Field(40), "");
  EXPECT_EQ(a.quotedPath, "C:\\My Files\\a.blx' tail");
  EXPECT_EQ(ParseBatchArgs("a 'b").quotedPath, "");
  // A file field between quotes may hold blanks; without an opening quote it is the field.
  const std::pair<const char*, const char*> files[] = {
      {"1033 1 2 4,19200,10,2 7 1 0 '/d/Orunel batch.blx'", "/d/Orunel batch.blx"},
      {"1033 1 2 4,19200,10,2 7 1 0 'C:\\Jobs\\a.blx'", "C:\\Jobs\\a.blx"},
      {"1033 1 2 4,19200,10,2 7 1 0 /d/Orunel batch.blx", "/d/Orunel"},
      {"1033 1 2 4,19200,10,2 7 1 0 'unclosed.blx", "'unclosed.blx"},
      {"1033 1 2 4,19200,10,2 7 1 0", ""},
  };
  for (const auto& [line, file] : files) EXPECT_EQ(ParseBatchArgs(line).FileField(7), file) << line;
  EXPECT_EQ(LeadingNumber("99999999999"), 2147483647);
  EXPECT_EQ(SplitLinkText("3,9600,10,2"), (std::array<int, 4>{3, 9600, 10, 2}));
  EXPECT_EQ(SplitLinkText("5,,x"), (std::array<int, 4>{5, 0, 0, 0}));
  EXPECT_EQ(SplitAtLastSeparator("C:\\Tool/Proj\\Line"), (std::pair<std::string, std::string>{"C:\\Tool/Proj", "Line"}));
  EXPECT_EQ(SplitAtLastSeparator("Line").first, "");
  EXPECT_EQ(ParseDottedAddress("192.168.1.5"), 0xC0A80105u);
  EXPECT_EQ(ParseDottedAddress("192.168.1"), 0xFFFFFFFFu);
}

class Batch : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    clock.localTime.tm_year = 126;
    clock.localTime.tm_mon = 0;
    clock.localTime.tm_mday = 5;
    clock.localTime.tm_hour = 7;
    clock.localTime.tm_min = 8;
    clock.localTime.tm_sec = 9;
  }
  std::string Result() {
    std::ifstream in(TempPath("Result.txt"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A project file with a Kesto module in extension 1 (both ports UD Link)
  // or an Orunel module at rack 1 slot 1, with its group list.
  std::string ProjectFile(int family) {
    auto doc = Doc(family);
    AddModule(*doc, family == kKesto ? 0 : 1, 1, 1, 1);
    doc->Parts().edits.AddGroupList();
    doc->Parts().records.GroupLists().Get(0)->Rack = family == kKesto ? 0 : 1;
    doc->Parts().records.GroupLists().Get(0)->Slot = 1;
    const std::string path = TempPath("Job Line.blx");
    EXPECT_TRUE(doc->OnSaveDocument(path));
    return path;
  }
};

// KQ-90's start lines: the link block, then the upload with its dialogs.
TEST_F(Batch, KestoStartLinesSetTheLinkAndUpload) {
  auto doc = Doc(kOrunel);
  doc->RunBatch("1033 0 0 3,9600,10,2 1 0 0");
  const CommParam& c = doc->Parts().records.comm;
  EXPECT_EQ(c[kCommType], 0);
  EXPECT_EQ(c[kComPortNum], 3);
  EXPECT_EQ(c[kBaudRate], 9600);
  EXPECT_EQ(c[kFormat], 10);
  EXPECT_EQ(c[kTransMode], 1);
  EXPECT_EQ(c[kSlaveID], 1);
  EXPECT_EQ(c[kPLCSeries], kKesto);
  EXPECT_EQ(c[kJobRack], 0);
  EXPECT_EQ(c[kJobSlot], 0);
  EXPECT_TRUE(doc->ToolMode());
  EXPECT_FALSE(doc->MadeForJob());
  EXPECT_EQ(dialogs.log, (Lines{"dialog 128"}));

  auto tcp = Doc(kKesto);
  device.extension[3].params.SetWord(kCom1Protocol, 7);
  device.extension[3].params.SetWord(kCom2Protocol, 7);
  dialogs.kestoModules.push_back(3);
  tcp->RunBatch("1033 0 1 127.0.0.1 0 0 0");
  EXPECT_EQ(tcp->Parts().records.comm[kCommType], 1);
  EXPECT_EQ(tcp->Parts().records.comm[kIPAddr], 0x7F000001);
  EXPECT_EQ(tcp->Parts().records.comm[kTransMode], 1);
  EXPECT_EQ(ports.log.front(), "open-tcp 7f000001 502");
  ASSERT_EQ(tcp->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(tcp->Parts().records.Modules().Get(0)->Slot, 3);
}

// The calling tool reads the job's result from Result.txt: one that cannot
// be written (a folder has its name, which stops root too) is told, naming
// the file, at the start of the job and with its result.
TEST_F(Batch, AResultThatCannotBeWrittenIsTold) {
  std::filesystem::create_directory(TempPath("Result.txt"));
  std::filesystem::rename(ProjectFile(kKesto), TempPath("Job.blx"));
  device.extension[1] = {};
  auto job = Doc(kKesto);
  notifier.log.clear();
  job->RunBatch("1033 0 2 3,9600,10,2 1 0 0 " + TempPath("Job.blx"));
  const std::string told = "write-failed Could not write \"" + TempPath("Result.txt") + "\": Is a directory.";
  EXPECT_EQ(notifier.log, (Lines{told, told}));
  EXPECT_TRUE(std::filesystem::is_directory(TempPath("Result.txt")));
}

TEST_F(Batch, KestoDownloadLeavesOkOrNg) {
  const std::string project = ProjectFile(kKesto);
  const std::string line = "1033 0 2 3,9600,10,2 1 0 0 " + project.substr(0, project.find(' '));
  // The path ends at the first blank: the file is not found.
  auto doc = Doc(kKesto);
  doc->RunBatch(line);
  EXPECT_EQ(Result(), "2026/ 1/ 5 07:08:09\r\nNG");
  EXPECT_EQ(notifier.log.back().rfind("file-error ", 0), 0u);
  EXPECT_TRUE(device.log.empty());
  EXPECT_TRUE(doc->IsModified());
  // Made only to carry the job: its close after the job asks nothing.
  EXPECT_TRUE(doc->MadeForJob());

  std::filesystem::rename(project, TempPath("Job.blx"));
  device.extension[1] = {};
  for (long long groupListResult : {1LL, -1LL}) {
    device.results["DownloadGroupListsByPlc"] = groupListResult;
    device.log.clear();
    auto job = Doc(kKesto);
    job->RunBatch("1033 0 2 3,9600,10,2 1 0 0 " + TempPath("Job.blx"));
    EXPECT_EQ(Result(), groupListResult > 0 ? "OK" : "NG");
    EXPECT_EQ(device.log, (Lines{"DownloadModuleParamsByPlc 3 1 100 0", "DownloadGroupListsByPlc 3 1 100 0"}));
    EXPECT_EQ(job->Parts().records.comm[kTransMode], 1);
    EXPECT_FALSE(job->ExchangePending());
  }
  // No module in the position named, or a link that does not open: NG.
  device.results.clear();
  auto other = Doc(kKesto);
  other->RunBatch("1033 0 2 3,9600,10,2 1 0 4 " + TempPath("Job.blx"));
  EXPECT_EQ(Result(), "NG");
  ports.failSerial = true;
  auto noLink = Doc(kKesto);
  noLink->RunBatch("1033 0 2 3,9600,10,2 1 0 0 " + TempPath("Job.blx"));
  EXPECT_EQ(Result(), "NG");
}

TEST_F(Batch, OrunelDownloadOverASerialPort) {
  const std::string project = ProjectFile(kOrunel);
  std::filesystem::rename(project, TempPath("Job.blx"));
  device.racked[{1, 1}] = {};
  auto doc = Doc(kKesto);
  doc->RunBatch("1033 1 2 4,19200,10,2 7 1 0 " + TempPath("Job.blx"));
  EXPECT_EQ(Result(), "OK");
  EXPECT_EQ(doc->Parts().records.comm[kPLCSeries], kOrunel);
  EXPECT_EQ(doc->Parts().records.comm[kJobSlot], 1);
  EXPECT_EQ(ports.log, (Lines{"open-serial 4 19200 10 1", "close-serial 4"}));
  EXPECT_EQ(device.log.front(), "DownloadModuleParamsByManager 4 7 1 1 0");

  // A missing file leaves the time line and NG, as the Kesto job does.
  auto missing = Doc(kKesto);
  missing->RunBatch("1033 1 2 4,19200,10,2 7 1 0 " + TempPath("None.blx"));
  EXPECT_EQ(Result(), "2026/ 1/ 5 07:08:09\r\nNG");
  ports.failSerial = true;
  auto noPort = Doc(kKesto);
  noPort->RunBatch("1033 1 2 4,19200,10,2 7 1 0 " + TempPath("Job.blx"));
  EXPECT_EQ(Result(), "NG");
  EXPECT_EQ(notifier.log.back(), "message 1 COM4");
}

// A project file whose path has a blank travels between single quotes, as
// the path of an import does; both downloads read it whole.
TEST_F(Batch, DownloadsTakeAQuotedProjectFileWithBlanks) {
  device.racked[{1, 1}] = {};
  const std::string orunel = ProjectFile(kOrunel);
  ASSERT_NE(orunel.find(' '), std::string::npos);
  auto doc = Doc(kKesto);
  doc->RunBatch("1033 1 2 4,19200,10,2 7 1 0 '" + orunel + "'");
  EXPECT_EQ(Result(), "OK");
  ASSERT_FALSE(device.log.empty());
  EXPECT_EQ(device.log.front(), "DownloadModuleParamsByManager 4 7 1 1 0");

  const std::string kesto = ProjectFile(kKesto);
  device.extension[1] = {};
  device.log.clear();
  auto job = Doc(kKesto);
  job->RunBatch("1033 0 2 3,9600,10,2 1 0 0 '" + kesto + "'");
  EXPECT_EQ(Result(), "OK");
  EXPECT_EQ(device.log, (Lines{"DownloadModuleParamsByPlc 3 1 100 0", "DownloadGroupListsByPlc 3 1 100 0"}));
}

TEST_F(Batch, ImportsByToolMode) {
  const std::string tool = TempPath("ToolP/HW");
  std::filesystem::create_directories(tool);
  std::ofstream(tool + "/Cell.ini") << "[HW_CFG]\r\nRACK_ID1=0\r\n[PRJ_DATA]\r\nPROJECT_NAME=Plant\r\n"
                                       "[COM_MAN]\r\nDRIVER_NAME=Hw\r\nCON_INTERFACE=1\r\nCOM_NUM=9\r\n";
  // Tool mode 4: mode 2 with the import mode (the project file is Plant.blx).
  auto mode4 = Doc(kKesto);
  mode4->RunBatch("1033 4 1 x x x x '" + tool + "\\Cell'");
  EXPECT_TRUE(mode4->Import().importMode);
  EXPECT_EQ(mode4->Parts().records.comm[kPLCSeries], kIlkara);
  EXPECT_TRUE(std::filesystem::exists(tool + "/Plant.blx"));
  EXPECT_EQ(shell.linkText, "Hw ,[RS232: COM9]");

  // Tool mode 3: field 2 names the node; the node list is taken beside the
  // last "P" when it is there, else in the configuration's folder.
  for (bool beside : {false, true}) {
    if (beside) {
      std::ofstream(TempPath("ToolP/EIPNodeList.ini")) << "[COM_MAN]\r\nDRIVER_NAME=Eip\r\n[N2]\r\nIP=10.0.0.2\r\n";
    }
    auto mode3 = Doc(kKesto);
    mode3->RunBatch("1033 3 N2 x x x x '" + tool + "/Cell'");
    EXPECT_EQ(mode3->Import().nodeSection, "N2");
    EXPECT_EQ(mode3->Parts().records.comm[kPLCSeries], kOrunel);
    EXPECT_EQ(mode3->Import().nodeListPath, beside ? TempPath("ToolP/EIPNodeList.ini") : tool + "/EIPNodeList.ini");
    EXPECT_EQ(shell.linkText, beside ? "Eip ,[Ethernet]" : "No link driver");
    if (beside) {
      EXPECT_EQ(mode3->Parts().records.comm[kIPAddr], 0x0A000002);
    }
  }

  // Selector 3: the files of the exchange folder named in the parameter.
  const std::string exchange = TempPath("Projects/Press 4");
  std::filesystem::create_directories(exchange);
  std::ofstream(exchange + "/PLC_Hw.ini") << "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n";
  auto mode1 = Doc(kKesto);
  mode1->RunBatch("1033 1 3 x x x x '" + exchange + "/anything'");
  EXPECT_EQ(mode1->HardwareIni().GetPathName(), exchange + "/PLC_Hw.ini");
  EXPECT_EQ(mode1->Parts().records.Modules().Count(), 1);
  EXPECT_TRUE(std::filesystem::exists(exchange + "/BLXProj.ini"));
}

TEST_F(Batch, OtherModesAndSelectorsDoNothing) {
  for (const char* line : {"1033 5 2 3,9600,10,2 1 0 0", "1033 0 3 x", "1033 1 7 x"}) {
    auto doc = Doc(kKesto);
    doc->RunBatch(line);
    EXPECT_TRUE(device.log.empty()) << line;
    EXPECT_TRUE(dialogs.log.empty()) << line;
    EXPECT_FALSE(std::filesystem::exists(TempPath("Result.txt"))) << line;
  }
}

// A slot, rack or station beyond the int range (the job adds one and 99 to
// a slot) refuses the whole line with the start's parameter error: no
// link, no Result.txt, the project untouched.
TEST_F(Batch, NumbersBeyondTheIntRangeAreRefused) {
  const std::string project = ProjectFile(kOrunel);
  for (const std::string& line : std::vector<std::string>{
           "1033 1 2 4,19200,10,2 7 1 2147483647 " + project, "1033 1 2 4,19200,10,2 7 1 99999999999999999999 " + project,
        "1033 0 2 3,9600,10,2 1 0 2147483600 " + project, "1033 0 0 3,9600,10,2 4294967296 0 0",
        "1033 0 1 192.168.1.5 1 2147483648 0", "1033 99999999999 2 x x x x"}) {
    notifier.log.clear();
    auto doc = Doc(kKesto);
    doc->RunBatch(line);
    EXPECT_EQ(notifier.log, (Lines{"ask-text Brellix parameter error!"})) << line;
    EXPECT_TRUE(device.log.empty()) << line;
    EXPECT_TRUE(ports.log.empty()) << line;
    EXPECT_TRUE(dialogs.log.empty()) << line;
    EXPECT_FALSE(std::filesystem::exists(TempPath("Result.txt"))) << line;
    EXPECT_FALSE(doc->ToolMode()) << line;
    EXPECT_EQ(doc->Parts().records.comm[kJobSlot], 0) << line;
  }
  EXPECT_TRUE(BatchNumbersInRange(ParseBatchArgs("1033 1 2 4,19200,10,2 7 1 2147483547 x")));
  EXPECT_FALSE(BatchNumbersInRange(ParseBatchArgs("1033 1 2 4,19200,10,2 7 1 2147483548 x")));
}


// The tool-project import of a project file that does not load (cut short,
// not a project, of a version no longer read) leaves the open project as it
// was: its bytes, family, flags, rack state, hardware files, tree and link.
TEST_F(Batch, AToolProjectThatDoesNotLoadLeavesTheOpenProjectAsItWas) {
  const std::string tool = TempPath("Tool");
  std::filesystem::create_directories(tool);
  std::ofstream(tool + "/Line.ini") << "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n"
                                       "[COM_MAN]\r\nDRIVER_NAME=Hw\r\nCON_INTERFACE=3\r\n";
  std::string whole;
  {
    auto made = Doc(kOrunel);
    ASSERT_TRUE(made->OnSaveDocument(tool + "/Line.blx"));
    std::ifstream in(tool + "/Line.blx", std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string oldVersion = whole;
  oldVersion[8] = 109;  // after the 8-byte magic: version 109, little-endian
  oldVersion[9] = 0;
  struct Case {
    const char* what;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "file-error " + tool + "/Line.blx"},
      {"wrong magic", "\x07" "Brellux" + whole.substr(8), "message 73"},
      {"version 109", oldVersion, "message 74"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(tool + "/Line.blx", std::ios::binary | std::ios::trunc) << c.file;
    auto doc = Doc(kKesto);
    AddModule(*doc, 0, 2, 1, 0);
    doc->SetProjectName("Kept");
    doc->SetModifiedFlag(false);
    shell.linkText = "before";
    const std::vector<std::uint8_t> bytes = doc->SaveToBytes();
    const std::string treeBefore = tree.Dump();
    const auto racks = doc->Parts().hw.rackTypes;
    notifier.log.clear();
    doc->RunBatch("1033 1 1 x x x x '" + tool + "/Line'");
    ASSERT_EQ(notifier.log.size(), 1u);
    EXPECT_EQ(notifier.log[0].rfind(c.shown, 0), 0u) << notifier.log[0];
    EXPECT_EQ(doc->SaveToBytes(), bytes);
    EXPECT_EQ(doc->Family(), kKesto);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->ToolMode());
    EXPECT_FALSE(doc->Import().importMode);
    EXPECT_EQ(doc->Parts().hw.rackTypes, racks);
    EXPECT_EQ(doc->Hardware(0, 0).used, 0);
    EXPECT_EQ(doc->HardwareIni().GetPathName(), "");
    EXPECT_EQ(doc->Parts().hw.parameterIni.GetPathName(), "");
    EXPECT_EQ(doc->Import().nodeListPath, "");
    EXPECT_EQ(tree.Dump(), treeBefore);
    EXPECT_EQ(shell.linkText, "before");
    EXPECT_TRUE(doc->OnUpdateChangePlcType());
  }
}

}  // namespace
}  // namespace blxtest
