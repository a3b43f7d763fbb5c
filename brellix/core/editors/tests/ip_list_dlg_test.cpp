// Brellix's "IP List": loading IPList.ini (missing keys, a count far above
// the keys), Add and Delete, the sorted order, and the file after OK and
// after Cancel.
#include "brellix/core/editors/ip_list_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using blx::CIPListDlg;
using Texts = std::vector<std::string>;

// Each test gets its own temporary folder, removed afterwards, so no list carries over between
// tests. SetUp does not create Config, so a test can start without it.
class IpList : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/blxiplistXXXXXX";
    m_dir = ::mkdtemp(pattern);
    m_path = m_dir + "/Config/IPList.ini";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  void Write(const std::string& text) {
    std::filesystem::create_directories(m_dir + "/Config");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the dialog reads it.
    std::ofstream(m_path) << text;
  }
  std::string Read() const {
    std::ifstream in(m_path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string m_dir, m_path;
};

TEST_F(IpList, LoadsTheKeysInTheCountsRange) {
  struct Case {
    const char* file;
    Texts entries;
  };
  // The length is the smaller of IPCount and the highest key present: count 2 with keys up to 3
  // gives 2 entries, count 2000000000 with only IP2 gives 2, and count 3 with IP900 gives 3.
  // Missing keys inside that range become empty entries. A missing count, or one that does not fit
  // an int such as 4000000000, gives an empty list.
  const Case cases[] = {
      {"", {}},
      {"[IPList]\nIP1=10.0.0.1\n", {}},
      {"[IPList]\nIPCount=2\nIP1=10.0.0.1\nIP2=9.0.0.1\nIP3=1.1.1.1\n", {"10.0.0.1", "9.0.0.1"}},
      {"[IPList]\nIPCount=3\nIP1=10.0.0.1\nIP3=9.0.0.1\n", {"10.0.0.1", "", "9.0.0.1"}},
      {"[IPList]\nIPCount=2000000000\nIP2=10.0.0.2\n", {"", "10.0.0.2"}},
      {"[IPList]\nIPCount=3\nIP1=1.1.1.1\nIP900=2.2.2.2\n", {"1.1.1.1", "", ""}},
      {"[IPList]\nIPCount=4000000000\nIP2=10.0.0.2\n", {}},
      {"[IPList]\nIPCount=99999999999999999999\nIP1=1.2.3.4\n", {}},
      {"[Other]\nIPCount=1\nIP1=1.2.3.4\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file);
    EXPECT_EQ(blx::LoadBrellixIPList(m_path), c.entries);
  }
}

TEST_F(IpList, FarKeyAndHugeCountGiveABoundedList) {
  Write("[IPList]\nIPCount=2000000000\nIP1=1.1.1.1\nIP999999999=2.2.2.2\n");
  const Texts entries = blx::LoadBrellixIPList(m_path);
  // Count and highest key are both far larger, so the fixed limit of 65535 entries decides. The
  // address at IP999999999 falls outside it.
  ASSERT_EQ(entries.size(), 65535u);
  EXPECT_EQ(entries[0], "1.1.1.1");
  EXPECT_EQ(entries[65534], "");
}

// A list read full (gaps below a far key) takes no further address: saved
// with one more, the file would read back without the last entry in text
// order, the address just added.
TEST_F(IpList, AFullListTakesNoFurtherAddressAndSavesWhatReadsBack) {
  Write("[IPList]\nIPCount=2000000000\nIP2=10.0.0.2\nIP145195=2.2.2.2\n");
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.Entries().size(), 65535u);
  dlg.OnFieldChangedIP("127.0.0.3");
  ASSERT_TRUE(dlg.OnOK());
  // OK returns the typed address even though the full list did not take it. The first part is the
  // highest byte: 127 is 0x7F and 3 is the lowest byte.
  EXPECT_EQ(dlg.m_dwAddress, 0x7F000003u);
  EXPECT_EQ(dlg.Entries().size(), 65535u);
  EXPECT_EQ(blx::LoadBrellixIPList(m_path), dlg.Entries());
}

// Opening the dialog creates the folder, so a first use without any file is not an error.
TEST_F(IpList, MissingConfigFolderIsMadeAndGivesAnEmptyList) {
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.Entries().empty());
  EXPECT_TRUE(std::filesystem::is_directory(m_dir + "/Config"));
}

TEST_F(IpList, AddKeepsTextOrderAndRefusesBlankAndDoubles) {
  Write("[IPList]\nIPCount=2\nIP1=10.0.0.10\nIP2=9.0.0.1\n");
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Caption(), "IP List");
  EXPECT_EQ(dlg.m_nCount, 2);
  EXPECT_EQ(dlg.Entries(), (Texts{"10.0.0.10", "9.0.0.1"}));
  // The two blank forms and an address already in the list each leave it unchanged.
  for (const char* field : {"0.0.0.0", "", "10.0.0.10"}) {
    dlg.OnFieldChangedIP(field);
    dlg.OnAdd();
  }
  EXPECT_EQ(dlg.Entries(), (Texts{"10.0.0.10", "9.0.0.1"}));
  dlg.OnFieldChangedIP("10.0.0.1");
  dlg.OnAdd();
  dlg.OnFieldChangedIP("10.0.0.2");
  dlg.OnAdd();
  EXPECT_EQ(dlg.Entries(), (Texts{"10.0.0.1", "10.0.0.10", "10.0.0.2", "9.0.0.1"}));
  EXPECT_TRUE(dlg.IsEnabled(CIPListDlg::kAdd));
}

TEST_F(IpList, SelectionFillsTheFieldAndDeleteEmptiesTheList) {
  Write("[IPList]\nIPCount=1\nIP1=192.168.1.5\n");
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  dlg.OnSelchangeList(0);
  EXPECT_EQ(dlg.FieldText(), "192.168.1.5");
  EXPECT_TRUE(dlg.IsEnabled(CIPListDlg::kDelete));
  dlg.OnDelete();
  EXPECT_TRUE(dlg.Entries().empty());
  EXPECT_FALSE(dlg.IsEnabled(CIPListDlg::kDelete));
  dlg.OnDelete();  // nothing selected: nothing happens
  // Selecting row 0 of an empty list selects nothing, so Delete must stay disabled.
  dlg.OnSelchangeList(0);
  EXPECT_FALSE(dlg.IsEnabled(CIPListDlg::kDelete));
}

TEST_F(IpList, OkAddsTheFieldAndRewritesTheSection) {
  Write("[Other]\nA=1\n[IPList]\nIPCount=4\nIP1=10.0.0.2\nIP2=9.0.0.1\nIP3=8.8.8.8\nIP4=7.7.7.7\n");
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  dlg.OnSelchangeList(2);  // 8.8.8.8
  dlg.OnDelete();
  dlg.OnSelchangeList(2);  // 9.0.0.1
  dlg.OnDelete();
  dlg.OnFieldChangedIP("127.0.0.9");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_TRUE(dlg.Saved());
  EXPECT_EQ(dlg.m_dwAddress, 0x7F000009u);
  EXPECT_EQ(dlg.m_nCount, 3);
  EXPECT_EQ(blx::LoadBrellixIPList(m_path), (Texts{"10.0.0.2", "127.0.0.9", "7.7.7.7"}));
  const std::string file = Read();
  // Only the [IPList] section is rewritten. The list shrinks from four entries to three, so the
  // old IP4 key has to go as well.
  EXPECT_NE(file.find("[Other]"), std::string::npos);
  EXPECT_NE(file.find("IPCount=3"), std::string::npos);
  EXPECT_EQ(file.find("IP4="), std::string::npos);
}

TEST_F(IpList, OkWithABlankFieldReturnsZeroAndCancelWritesNothing) {
  const std::string original = "[IPList]\nIPCount=1\nIP1=10.1.1.1\n";
  Write(original);
  {
    // Add changes only the list in memory. Leaving the block without OnOK must keep the file
    // identical to the original text.
    CIPListDlg dlg(m_path);
    dlg.OnInitDialog();
    dlg.OnFieldChangedIP("10.2.2.2");
    dlg.OnAdd();
  }  // closed with Cancel
  EXPECT_EQ(Read(), original);
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  // A blank address is not added, but OK still closes and returns 0.
  dlg.OnFieldChangedIP("0.0.0.0");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_dwAddress, 0u);
  EXPECT_EQ(blx::LoadBrellixIPList(m_path), Texts{"10.1.1.1"});
}

// A list that cannot be written (its folder is a file, for any user): OK
// still takes the address, and says which file was not written and why.
TEST_F(IpList, OkThatCannotSaveSaysWhichFileAndWhy) {
  // With a regular file named Config, neither the folder nor the list below it can be created.
  std::ofstream(m_dir + "/Config") << "a file, not a folder";
  CIPListDlg dlg(m_path);
  dlg.OnInitDialog();
  dlg.OnFieldChangedIP("192.168.1.5");
  // OnOK reports that the dialog closes, not that the file was written; the caller has to ask
  // Saved for that.
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_FALSE(dlg.Saved());
  // 192, 168, 1 and 5 are the bytes C0, A8, 01 and 05, highest first.
  EXPECT_EQ(dlg.m_dwAddress, 0xC0A80105u);
  EXPECT_EQ(dlg.SaveFailure().Path(), m_path);
  EXPECT_EQ(dlg.SaveFailure().Reason(), "Not a directory");
}

}  // namespace
