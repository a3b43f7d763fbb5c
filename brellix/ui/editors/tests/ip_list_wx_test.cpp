// "IP List" on the screen: the file's entries in text order, a chosen row in
// the address field, Add and Delete through the window, OK saving, and a
// picture.
#include "brellix/ui/editors/ip_list_dlg.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/ui/ip_address_ctrl.h"
#include "support/wx_test_app.h"

namespace {

TEST(IpListWx, ShowsChoosesAddsAndSaves) {
  qrv::test::EnsureWxApp();
  char pattern[] = "/tmp/blxiplistwxXXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  std::filesystem::create_directories(dir + "/Config");
  const std::string path = dir + "/Config/IPList.ini";
  std::ofstream(path) << "[IPList]\nIPCount=3\nIP1=9.0.0.1\nIP2=10.0.0.2\nIP3=127.0.0.5\n";
  blx::CIPListDlg presenter(path);
  auto* dlg = new blxui::IpListWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "IP List");
  auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(1801));
  auto* address = dynamic_cast<qrv::IPAddressCtrl*>(dlg->FindWindow(1800));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(address, nullptr);
  ASSERT_EQ(list->GetCount(), 3u);
  EXPECT_EQ(list->GetString(0), "10.0.0.2");
  EXPECT_EQ(list->GetString(2), "9.0.0.1");
  dlg->ChooseRow(1);
  EXPECT_EQ(address->GetText(), "127.0.0.5");
  EXPECT_TRUE(dlg->FindWindow(1804)->IsEnabled());
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_ip_list"));
  dlg->PressDelete();
  EXPECT_EQ(list->GetCount(), 2u);
  address->SetText("127.0.0.1");
  EXPECT_TRUE(dlg->PressOk());
  EXPECT_EQ(presenter.m_dwAddress, 0x7F000001u);
  EXPECT_EQ(blx::LoadBrellixIPList(path), (std::vector<std::string>{"10.0.0.2", "127.0.0.1", "9.0.0.1"}));
  dlg->Destroy();
  qrv::test::Pump();
  std::filesystem::remove_all(dir);
}

}  // namespace
