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
#include <memory>

#include "common/ui/ip_address_ctrl.h"
#include "support/wx_test_app.h"

namespace {

// The dialog shown over a file of three entries in a folder of the test's own.
class IpListWx : public ::testing::Test {
 protected:
  void SetUp() override {
    qrv::test::EnsureWxApp();
    char pattern[] = "/tmp/blxiplistwxXXXXXX";
    m_dir = ::mkdtemp(pattern);
    std::filesystem::create_directories(m_dir + "/Config");
    m_path = m_dir + "/Config/IPList.ini";
    std::ofstream(m_path) << "[IPList]\nIPCount=3\nIP1=9.0.0.1\nIP2=10.0.0.2\nIP3=127.0.0.5\n";
    m_presenter = std::make_unique<blx::CIPListDlg>(m_path);
    m_dlg = new blxui::IpListWindow(nullptr, *m_presenter);
    m_dlg->Show();
    m_dlg->Raise();
    qrv::test::Pump(200);
    m_list = dynamic_cast<wxListBox*>(m_dlg->FindWindow(1801));
    m_address = dynamic_cast<qrv::IPAddressCtrl*>(m_dlg->FindWindow(1800));
    ASSERT_NE(m_list, nullptr);
    ASSERT_NE(m_address, nullptr);
  }
  void TearDown() override {
    m_dlg->Destroy();
    qrv::test::Pump();
    std::filesystem::remove_all(m_dir);
  }

  std::string m_dir, m_path;
  std::unique_ptr<blx::CIPListDlg> m_presenter;
  blxui::IpListWindow* m_dlg = nullptr;
  wxListBox* m_list = nullptr;
  qrv::IPAddressCtrl* m_address = nullptr;
};

TEST_F(IpListWx, ShowsChoosesAddsAndSaves) {
  EXPECT_EQ(m_dlg->GetTitle(), "IP List");
  ASSERT_EQ(m_list->GetCount(), 3u);
  EXPECT_EQ(m_list->GetString(0), "10.0.0.2");
  EXPECT_EQ(m_list->GetString(2), "9.0.0.1");
  m_dlg->ChooseRow(1);
  EXPECT_EQ(m_address->GetText(), "127.0.0.5");
  EXPECT_TRUE(m_dlg->FindWindow(1804)->IsEnabled());
  EXPECT_TRUE(qrv::test::SaveScreenshot(m_dlg, "brellix_ip_list"));
  m_dlg->PressDelete();
  EXPECT_EQ(m_list->GetCount(), 2u);
  m_address->SetText("127.0.0.1");
  EXPECT_TRUE(m_dlg->PressOk());
  EXPECT_EQ(m_presenter->m_dwAddress, 0x7F000001u);
  EXPECT_EQ(blx::LoadBrellixIPList(m_path), (std::vector<std::string>{"10.0.0.2", "127.0.0.1", "9.0.0.1"}));
}

// Keys and clicks through the display: the address typed into the field and
// the field left with Tab keeps what was typed (the list the focus moves to
// chooses no row by itself), and a click on a row still puts that row's
// address into the field.
TEST_F(IpListWx, TabIntoTheListKeepsTheTypedAddressAndAClickChoosesARow) {
  m_address->SetText("192.168.1.");
  wxWindowList octets;
  for (wxWindow* child : m_address->GetChildren())
    if (dynamic_cast<wxTextCtrl*>(child)) octets.push_back(child);
  ASSERT_EQ(octets.size(), 4u);
  octets.back()->SetFocus();
  qrv::test::Pump(100);
  wxUIActionSimulator sim;
  sim.Text("7");
  qrv::test::Pump(100);
  sim.Char(WXK_TAB);
  qrv::test::Pump(300);
  EXPECT_EQ(wxWindow::FindFocus(), m_list);
  EXPECT_EQ(m_address->GetText(), "192.168.1.7");
  EXPECT_EQ(m_presenter->FieldText(), "192.168.1.7");
  EXPECT_EQ(m_list->GetSelection(), wxNOT_FOUND);
  // A click on the second row ("127.0.0.5" in text order) still chooses it.
  const int rowHeight = m_list->GetClientSize().y / 8;  // the list shows about eight rows
  for (int y = 2; y < m_list->GetClientSize().y && m_list->GetSelection() != 1; y += std::max(2, rowHeight / 2)) {
    sim.MouseMove(m_list->ClientToScreen(wxPoint(30, y)));
    qrv::test::Pump(30);
    sim.MouseClick();
    qrv::test::Pump(150);
  }
  EXPECT_EQ(m_list->GetSelection(), 1);
  EXPECT_EQ(m_address->GetText(), "127.0.0.5");
}

}  // namespace
