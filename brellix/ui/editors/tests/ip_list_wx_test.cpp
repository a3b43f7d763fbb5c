// "IP List" on the screen: the file's entries in text order, a chosen row in
// the address field, Add and Delete through the window, OK saving, and a
// picture. With real keys and clicks, an address typed and left with Tab
// stays (the list the focus moved to had put its first row over it).
#include "brellix/ui/editors/ip_list_dlg.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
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

namespace {

// Keys and clicks through the display: the address typed into the field and
// the field left with Tab keeps what was typed (the list the focus moves to
// chooses no row by itself), and a click on a row still puts that row's
// address into the field.
TEST(IpListWx, TabIntoTheListKeepsTheTypedAddressAndAClickChoosesARow) {
  qrv::test::EnsureWxApp();
  char pattern[] = "/tmp/blxiplistkeysXXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  std::filesystem::create_directories(dir + "/Config");
  const std::string path = dir + "/Config/IPList.ini";
  std::ofstream(path) << "[IPList]\nIPCount=3\nIP1=9.0.0.1\nIP2=10.0.0.2\nIP3=127.0.0.5\n";
  blx::CIPListDlg presenter(path);
  auto* dlg = new blxui::IpListWindow(nullptr, presenter);
  dlg->Show();
  dlg->Raise();
  qrv::test::Pump(200);
  auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(1801));
  auto* address = dynamic_cast<qrv::IPAddressCtrl*>(dlg->FindWindow(1800));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(address, nullptr);
  address->SetText("192.168.1.");
  wxWindowList octets;
  for (wxWindow* child : address->GetChildren())
    if (dynamic_cast<wxTextCtrl*>(child)) octets.push_back(child);
  ASSERT_EQ(octets.size(), 4u);
  octets.back()->SetFocus();
  qrv::test::Pump(100);
  wxUIActionSimulator sim;
  sim.Text("7");
  qrv::test::Pump(100);
  sim.Char(WXK_TAB);
  qrv::test::Pump(300);
  EXPECT_EQ(wxWindow::FindFocus(), list);
  EXPECT_EQ(address->GetText(), "192.168.1.7");
  EXPECT_EQ(presenter.FieldText(), "192.168.1.7");
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
  // A click on the second row ("127.0.0.5" in text order) still chooses it.
  const int rowHeight = list->GetClientSize().y / 8;  // the list shows about eight rows
  for (int y = 2; y < list->GetClientSize().y && list->GetSelection() != 1; y += std::max(2, rowHeight / 2)) {
    sim.MouseMove(list->ClientToScreen(wxPoint(30, y)));
    qrv::test::Pump(30);
    sim.MouseClick();
    qrv::test::Pump(150);
  }
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(address->GetText(), "127.0.0.5");
  dlg->Destroy();
  qrv::test::Pump();
  std::filesystem::remove_all(dir);
}

}  // namespace
