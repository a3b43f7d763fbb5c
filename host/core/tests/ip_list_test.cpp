// IPList.ini and the IP Setup dialog's behaviour.
#include <gtest/gtest.h>

#include "common/core/net/ip_list_file.h"
#include "host/core/ip_list.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"

namespace qrv::host {
namespace {

std::string TempPath() {
  char dir[] = "/tmp/qrv-iplist-XXXXXX";
  return std::string(mkdtemp(dir)) + "/Config/IPList.ini";
}

std::string ReadText(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

TEST(IPListFile, LoadSkipsEmptyEntriesAndSaveLeavesNoStaleKeys) {
  const std::string path = TempPath();
  EXPECT_TRUE(LoadIPList(path).empty());  // creates the folder
  ASSERT_TRUE(platform::IniWriteString(path, "IPList", "IPCount", "3"));
  ASSERT_TRUE(platform::IniWriteString(path, "IPList", "IP1", "192.168.1.20"));
  ASSERT_TRUE(platform::IniWriteString(path, "IPList", "IP3", "10.0.0.1"));
  ASSERT_TRUE(platform::IniWriteString(path, "IPList", "IP4", "10.9.9.9"));  // beyond IPCount
  EXPECT_EQ(LoadIPList(path), (std::vector<std::string>{"192.168.1.20", "10.0.0.1"}));
  ASSERT_TRUE(SaveIPList(path, {"10.0.0.1"}));
  EXPECT_EQ(ReadText(path), "[IPList]\nIPCount=1\nIP1=10.0.0.1\n");
}

TEST(IPListFile, LoadReadsKeysAsTheProfileDoes) {
  const std::string path = TempPath();
  ASSERT_TRUE(platform::MakeDirectories(platform::DirName(path)));
  const std::string text =
      "[iplist]\n"
      " ipcount = 65535 \n"
      "ip1=10.0.0.1\n"
      "IP1=10.9.9.9\n"  // the first of a name wins
      "Ip2 = '10.0.0.2'\n"
      ";IP3=10.0.0.3\n"
      "[Other]\n"
      "IP4=10.0.0.4\n"
      "[IPList]\n"
      "IP5=10.0.0.5\n"  // only the first section of the name counts
      "[IPList\n";
  ASSERT_TRUE(platform::WriteFileAtomic(path, text.data(), text.size()));
  EXPECT_EQ(LoadIPList(path), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  // A count beyond 32 bits saturates to -1: no entries.
  const std::string huge = "[IPList]\nIPCount=4294967297\nIP1=10.0.0.1\n";
  ASSERT_TRUE(platform::WriteFileAtomic(path, huge.data(), huge.size()));
  EXPECT_TRUE(LoadIPList(path).empty());
}

TEST(IPListDialog, ListSortsByTextAndOkWritesThatOrder) {
  const std::string path = TempPath();
  ASSERT_TRUE(SaveIPList(path, {"192.168.1.3", "192.168.1.20"}));
  CIPListDlg dlg(path);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"192.168.1.20", "192.168.1.3"}));
  dlg.OnSelchangeList(1);
  EXPECT_EQ(dlg.OnOK(), 0xC0A80103u);
  EXPECT_EQ(ReadText(path), "[IPList]\nIPCount=2\nIP1=192.168.1.20\nIP2=192.168.1.3\n");
}

// A list that cannot be written (a file has its Config folder's name, which
// stops root too): OK still gives the address, and says which file was not
// written and why.
TEST(IPListDialog, OkThatCannotSaveSaysWhichFileAndWhy) {
  const std::string path = TempPath();
  const std::string config = platform::DirName(path);
  ASSERT_TRUE(platform::WriteFileAtomic(config, "x", 1));
  CIPListDlg dlg(path);
  dlg.OnInitDialog();
  dlg.OnFieldChangedIP("192.168.1.5");
  EXPECT_EQ(dlg.OnOK(), 0xC0A80105u);
  EXPECT_TRUE(dlg.SaveFailed());
  EXPECT_EQ(WriteFailureText(dlg.SaveFailure().Path(), dlg.SaveFailure().Reason()),
            "Could not write \"" + path + "\": Not a directory.");
}

TEST(IPListDialog, AddRefusesDuplicatesAndBlankDeleteTracksTheList) {
  CIPListDlg dlg(TempPath());
  dlg.OnInitDialog();
  dlg.OnAdd();  // blank field
  EXPECT_TRUE(dlg.Entries().empty());
  dlg.OnBroadcastIP();
  dlg.OnAdd();
  dlg.OnFieldChangedIP("10.0.0.1");
  dlg.OnAdd();
  dlg.OnAdd();
  EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"10.0.0.1", "255.255.255.255"}));
  dlg.OnDelete();  // nothing selected
  EXPECT_EQ(dlg.Entries().size(), 2u);
  dlg.OnSelchangeList(0);
  dlg.OnDelete();
  dlg.OnSelchangeList(0);
  EXPECT_TRUE(dlg.DeleteEnabled());
  dlg.OnDelete();
  EXPECT_TRUE(dlg.Entries().empty());
  EXPECT_FALSE(dlg.DeleteEnabled());
  dlg.OnFieldChangedIP("");
  EXPECT_EQ(dlg.OnOK(), 0u);  // blank field: 0.0.0.0
}

}  // namespace
}  // namespace qrv::host
