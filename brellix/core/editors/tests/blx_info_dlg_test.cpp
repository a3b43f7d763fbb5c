// "BLX Module Information": the reads per series on one link, the firmware
// texts, the eight rows decoded from the status words, the Ilkara error log
// and Clear Log, and no stale status after a cancelled choice, a link that
// did not open or a failed controller-route read.
#include "brellix/core/editors/blx_info_dlg.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/tests/status_device.h"
#include "support/command_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Texts = std::vector<std::string>;

// The scripted device lives in the fixture, so a test sets its answers before a dialog opens and
// reads its call log afterwards. Two dialogs opened in one test share the same device and project.
class BlxInfo : public CommandFixture {
 protected:
  // The port set here lets the manager link open. A test that needs a link which fails sets it
  // back to 0 after this call.
  std::unique_ptr<PartsProject> Project(int family) {
    WriteCommIni(family);
    auto project = ProjectOn(status, family);
    shell.talvexPort = 7000;
    return project;
  }
  // The row index is used unchecked, so it must be a valid place in Rows().
  static Texts Entries(const CBLXInfoDlg& dlg, int row) { return dlg.Rows()[static_cast<std::size_t>(row)].entries; }
  StatusDevice status;
};

// The digits are hexadecimal and each series cuts the number differently. Kesto takes two bytes
// and drops the leading zero of the first (0x1A05 is 1a.05), Orunel splits 0x1042 into 1, 04 and
// 2, and Ilkara ignores the top byte, so 0xFF015001 gives 01.50.01.
TEST(BlxInfoTexts, FirmwareTextsBySeries) {
  EXPECT_EQ(KestoFirmwareText(0x0108), "1.08");
  EXPECT_EQ(KestoFirmwareText(0x1A05), "1a.05");
  EXPECT_EQ(OrunelFirmwareText(0x1042), "1.04.2");
  EXPECT_EQ(IlkaraFirmwareText(0xFF015001), "01.50.01");
}

TEST(BlxInfoTexts, StatusWordsDecodeInRowOrder) {
  RecordingNotifier texts;
  struct Case {
    int series, word;
    std::uint16_t value;
    Texts reasons;
  };
  // Words 1, 2, 3, 6, 7 and 8 are read as bits, words 4 and 5 as one code: 5 in word 4 is a single
  // reason, not bits 0 and 2. Series matters too, since 0x000C in word 1 means nothing for series
  // 0 but two reasons for series 1. Reasons need not follow bit order: in 0x001F those of bits 2
  // and 3 come last.
  const Case cases[] = {
      {0, 1, 0x000C, {}},
      {1, 1, 0x000C, {"SRAM Fail", "LV Fail"}},
      {1, 1, 0x001F, {"FLASH Fail", "GPIO4 Fail", "FW version and HW do not match", "SRAM Fail", "LV Fail"}},
      {0, 1, 0xFFE0, {}},
      {0, 2, 0x0121, {"Group No. not found", "", "UD Link Data Checksum Error"}},
      {0, 3, 0x3100, {"UD Link data checksum Error", "The length of read is over range",
                      "The length of write is over range"}},
      {1, 2, 0xC800, {"Unknow RX segment type"}},
      {0, 4, 5, {"Transform failure"}},
      {0, 5, 6, {}},
      {0, 5, 1, {"Illegal function"}},
      {0, 6, 0x0380, {"TX buffer over flow", "RX buffer over flow"}},
      {1, 8, 0x0070, {"Checksum error", "Internal timeout error", "Internal error"}},
      {0, 7, 0x000F, {"Frame error", "Parity error", "Overrun error", "Timeout error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.series << " " << c.word << " " << c.value);
    EXPECT_EQ(DecodeStatusWord(texts, c.series, c.word, c.value), c.reasons);
  }
  // Bit 5 of word 2 gave an empty reason in the table above, keeping its place between bits 0 and
  // 8. A UI text with the right number fills that gap, and number 128 replaces the built-in "FLASH
  // Fail".
  texts.uiTexts[137] = "Spare reason";
  texts.uiTexts[128] = "Flash";
  EXPECT_EQ(DecodeStatusWord(texts, 0, 2, 0x0020), Texts{"Spare reason"});
  EXPECT_EQ(DecodeStatusWord(texts, 0, 1, 0x0001), Texts{"Flash"});
}

// A code without a text gives an empty string rather than an error, so the log can still show the
// code itself. Code 0x300 takes its text from UI text 236.
TEST(BlxInfoTexts, ErrorLogDetails) {
  RecordingNotifier texts;
  EXPECT_EQ(ErrorLogDetail(texts, 0x101), "SRAM ERROR");
  EXPECT_EQ(ErrorLogDetail(texts, 0x404), "UD Link TX paser error");
  EXPECT_EQ(ErrorLogDetail(texts, 0x104), "");
  texts.uiTexts[236] = "Bus timeout";
  EXPECT_EQ(ErrorLogDetail(texts, 0x300), "Bus timeout");
}

TEST_F(BlxInfo, KestoReadsOnOneLinkAndLightsTheRows) {
  auto project = Project(kKesto);
  status.extension[3].firmware = 0x0108;
  // Words and rows are in different orders: word 1 lights row 0, word 3 row 2, word 8 row 3 and
  // word 5 row 5. Word 0 is filled with 0x9999 to show that it does not leak into the Hardware
  // row.
  status.status = {0x9999, 0x0001, 0, 0x0010, 0, 6, 0, 0, 0x0008};
  dialogs.kestoModules.push_back(3);
  CBLXInfoDlg dlg(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.Caption(), "BLX Module Information");
  EXPECT_EQ(dialogs.log, Texts{"dialog 128"});
  // Module 3 is addressed as 102 and module 1, in the next test, as 100: the module number plus
  // 99. The control register is written before the two reads.
  EXPECT_EQ(status.log, (Texts{"WriteControlRegisterByPlc 3 0 102", "ReadFirmwareVersionByPlc 3 0 102",
                               "ReadModuleStatusByPlc 3 0 102"}));
  EXPECT_EQ(ports.open, 0);
  EXPECT_EQ(dlg.m_firmware, "1.08");
  // Rows in the box's order: Hardware, COM1/COM2 UD Link, Internal, Modbus Advance, Communication.
  EXPECT_TRUE(dlg.Rows()[0].lit);
  EXPECT_EQ(Entries(dlg, 0), Texts{"FLASH Fail"});
  // A row with reasons opens on its first one; a row without reasons has selection -1, even when
  // its lamp is lit.
  EXPECT_EQ(dlg.Rows()[0].selection, 0);
  EXPECT_FALSE(dlg.Rows()[1].lit);
  EXPECT_EQ(Entries(dlg, 2), Texts{"Checksum error"});
  EXPECT_EQ(dlg.Rows()[3].label, std::string("Internal Communication"));
  EXPECT_EQ(Entries(dlg, 3), Texts{"Timeout error"});
  EXPECT_TRUE(dlg.Rows()[5].lit);  // Modbus-advance code 6: lamp without a reason
  EXPECT_EQ(Entries(dlg, 5), Texts{});
  EXPECT_EQ(dlg.Rows()[5].selection, -1);
  EXPECT_TRUE(dlg.IsShown(2261));
  EXPECT_FALSE(dlg.IsShown(2043));
  EXPECT_FALSE(dlg.IsShown(2270));
}

// On this route a failed firmware read ends the sequence, so the status read is missing from the
// log. The link must still be closed, and the word left by an earlier module must not light a
// lamp.
TEST_F(BlxInfo, KestoFailedFirmwareReadLeavesNoTextAndNoStatusRead) {
  auto project = Project(kKesto);
  status.results["ReadFirmwareVersionByPlc"] = 0xFFFF;
  status.extension[1] = {};
  project->Parts().areas.ModuleStatus()[3] = 0x01;  // an earlier module's hardware word
  dialogs.kestoModules.push_back(1);
  CBLXInfoDlg dlg(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(status.log, (Texts{"WriteControlRegisterByPlc 3 0 100", "ReadFirmwareVersionByPlc 3 0 100"}));
  EXPECT_EQ(dlg.m_firmware, "");
  EXPECT_EQ(ports.open, 0);
  for (const BlxInfoRow& row : dlg.Rows()) EXPECT_FALSE(row.lit) << row.label;
}

TEST_F(BlxInfo, CancelledChoiceAndClosedLinkShowNoEarlierStatus) {
  auto project = Project(kOrunel);
  project->Parts().areas.ModuleStatus()[3] = 0x01;
  // No rack slot has been queued, so the choice counts as cancelled. The dialog does not open, yet
  // the status area must be cleared.
  CBLXInfoDlg cancelled(PartsFor<CBLXInfoDlg>(project->Parts()));
  EXPECT_FALSE(cancelled.OnInitDialog());
  EXPECT_EQ(project->Parts().areas.ModuleStatus()[3], 0);

  // The cancelled dialog has just zeroed this word, so it is set again to give the second case
  // something stale to clear.
  project->Parts().areas.ModuleStatus()[3] = 0x01;
  shell.talvexPort = 0;  // no manager: the link does not open
  dialogs.rackSlots.push_back({1, 2});
  CBLXInfoDlg closed(PartsFor<CBLXInfoDlg>(project->Parts()));
  // A link that does not open is no reason to refuse the dialog: it appears with no firmware text,
  // dark rows and message 16.
  ASSERT_TRUE(closed.OnInitDialog());
  EXPECT_TRUE(status.log.empty());
  EXPECT_EQ(closed.m_firmware, "");
  for (const BlxInfoRow& row : closed.Rows()) EXPECT_FALSE(row.lit) << row.label;
  EXPECT_EQ(notifier.MessageIds(), std::vector<int>{16});
}

TEST_F(BlxInfo, OrunelFirmwareAndAFailedFirmwareRead) {
  auto project = Project(kOrunel);
  status.racked[{1, 4}].firmware = 0x1042;
  status.status = {0, 0x000C};
  // The two queued choices are used in order, the first by dlg and the second by missing.
  dialogs.rackSlots.push_back({1, 4});
  dialogs.rackSlots.push_back({2, 1});
  CBLXInfoDlg dlg(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dialogs.log, Texts{"dialog 130"});
  EXPECT_EQ(dlg.m_firmware, "1.04.2");
  EXPECT_EQ(Entries(dlg, 0), (Texts{"SRAM Fail", "LV Fail"}));
  EXPECT_EQ(status.log, (Texts{"ReadFirmwareVersionByManager 1 0 1 4", "ReadModuleStatusByManager 1 0 1 4"}));

  // Unlike the Kesto route, a failed firmware read here gives message 4 and goes on to the status
  // read. The rows match the first dialog's because the device holds one status list for both
  // modules.
  CBLXInfoDlg missing(PartsFor<CBLXInfoDlg>(project->Parts()));  // rack 2 slot 1 answers no firmware
  ASSERT_TRUE(missing.OnInitDialog());
  EXPECT_EQ(missing.m_firmware, "");
  EXPECT_EQ(notifier.MessageIds(), std::vector<int>{4});
  EXPECT_EQ(Entries(missing, 0), (Texts{"SRAM Fail", "LV Fail"}));  // the status read still ran
  EXPECT_EQ(ports.open, 0);
}

TEST_F(BlxInfo, IlkaraErrorLogAndClearLog) {
  auto project = Project(kIlkara);
  status.racked[{1, 6}].firmwareLong = 0x00015001;
  // The log ends at the first zero, so three rows appear and 0x202 behind the zero is left out.
  // Code 0x104 has no text but keeps its row, with an empty detail.
  status.status = {0x101, 0x104, 0x404, 0, 0x202};
  dialogs.rackSlots.push_back({1, 6});
  CBLXInfoDlg dlg(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dialogs.log, Texts{"dialog 132"});
  EXPECT_EQ(dlg.m_firmware, "01.50.01");
  EXPECT_EQ(dlg.m_rack, 1);
  EXPECT_EQ(dlg.m_slot, 6);
  EXPECT_TRUE(dlg.IsShown(2043));
  EXPECT_TRUE(dlg.IsShown(2270));
  EXPECT_FALSE(dlg.IsShown(2268));
  // Taken by reference, so the count after Clear Log is read from the dialog's own list and not
  // from a copy.
  views::ListModel& log = dlg.ErrorLog();
  ASSERT_EQ(log.ColumnCount(), 3);
  EXPECT_EQ(log.Column(0).text, "No.");
  EXPECT_EQ(log.Column(0).width, 40);
  EXPECT_EQ(log.Column(1).text, "Error Code");
  EXPECT_EQ(log.Column(1).width, 80);
  EXPECT_EQ(log.Column(2).text, "Detail");
  EXPECT_EQ(log.Column(2).width, 285);
  ASSERT_EQ(log.GetItemCount(), 3);
  EXPECT_EQ(log.GetItemText(0, 0), "1");
  EXPECT_EQ(log.GetItemText(0, 1), "16#101");
  EXPECT_EQ(log.GetItemText(0, 2), "SRAM ERROR");
  EXPECT_EQ(log.GetItemText(1, 2), "");
  EXPECT_EQ(log.GetItemText(2, 0), "3");
  EXPECT_EQ(log.GetItemText(2, 1), "16#404");

  status.log.clear();
  dlg.OnClearLog();  // on a second link (connection 2)
  // The rack and slot chosen at the start, 1 and 6, are used again without a new choice. The clear
  // goes out before the list is read back.
  EXPECT_EQ(status.log, (Texts{"ClearModuleLogByManager 2 0 1 6 1", "ReadModuleStatusLongByManager 2 0 1 6"}));
  EXPECT_EQ(log.GetItemCount(), 0);
  EXPECT_EQ(ports.open, 0);
}

// Twenty codes leave no zero to end the log, so the reading has to stop at the twentieth entry by
// itself.
TEST_F(BlxInfo, IlkaraFullLogShowsTwentyRows) {
  auto project = Project(kIlkara);
  status.status.assign(20, 0x301);
  dialogs.rackSlots.push_back({1, 2});
  CBLXInfoDlg dlg(PartsFor<CBLXInfoDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_EQ(dlg.ErrorLog().GetItemCount(), 20);
  EXPECT_EQ(dlg.ErrorLog().GetItemText(19, 0), "20");
  EXPECT_EQ(dlg.ErrorLog().GetItemText(19, 2), "COM1_TIMEOUT");
}

}  // namespace
}  // namespace blxtest
