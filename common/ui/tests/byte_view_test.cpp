/*
 * Drives the byte view inside its dialog with hand-made mouse events, simulated keys and direct
 * calls, then checks the bytes, the selection and the clipboard. The fixture fills the view from
 * m_bytes and keeps that copy, so expected results are built from it and compared with what Data()
 * reads back. Selections are half-open ranges, with -1, -1 for none. A clipboard in memory stands
 * in for the screen's where a test sets one.
 */
#include "common/ui/byte_view_ctrl.h"
#include "common/ui/byte_view_dlg.h"
#include "common/ui/byte_view_wx_clipboard.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <vector>

#include "support/wx_test_app.h"

namespace qrv {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ByteViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_dialog = new CHexEditDlg(nullptr);
    // The step of 7 gives 70 different values even after wrapping past 255, so bytes shifted or
    // taken from the wrong place show up.
    for (int i = 0; i < 70; ++i) m_bytes.push_back(static_cast<std::uint8_t>(i * 7 + 30));
    m_bytes[5] = 0;
    m_view = m_dialog->View();
    m_view->SetData(m_bytes.data(), static_cast<int>(m_bytes.size()));
    m_dialog->Show();
    test::Pump(100);
  }
  void TearDown() override {
    // Destroy() of a top-level window is put off until the event loop is idle, so events are
    // pumped before the next test.
    m_dialog->Destroy();
    test::Pump();
  }
  Bytes Data() const {
    // The first call, without a buffer, gives the size; the second fills it.
    Bytes out(m_view->GetData(nullptr, 0));
    m_view->GetData(out.data(), static_cast<int>(out.size()));
    return out;
  }
  // A press, a drag and a release as the mouse would send them.
  void Drag(wxPoint from, wxPoint to) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(from);
    down.m_leftDown = true;
    m_view->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(to);
    // A hand-made event has no button held, and motion counts as dragging only with one.
    move.m_leftDown = true;
    m_view->GetEventHandler()->ProcessEvent(move);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(to);
    m_view->GetEventHandler()->ProcessEvent(up);
  }

  CHexEditDlg* m_dialog = nullptr;
  CHexEditCtrl* m_view = nullptr;
  Bytes m_bytes;
};

TEST_F(ByteViewTest, DialogShowsSixteenBytesARowWithShortAddresses) {
  const ByteViewOptions& o = m_view->Model().Options();
  EXPECT_EQ(o.bytesPerRow, 16);
  EXPECT_FALSE(o.address8);
  EXPECT_EQ(m_dialog->GetTitle(), "History Data");
  EXPECT_FALSE(wxWindow::FindWindowById(CHexEditDlg::kSliderId, m_dialog)->IsShown());
  EXPECT_EQ(m_view->Model().VisibleRows(), 5);  // 70 bytes: four full rows and six bytes
  test::SaveScreenshot(m_dialog, "byte_view");
}

TEST_F(ByteViewTest, DragSelectsAndCopyPasteRoundTripsTheBytes) {
  MemoryByteClipboard clipboard;
  m_view->SetClipboard(&clipboard);
  // A byte takes three cells, so byte 2 starts at hex + 6 and byte 6 at hex + 18; byte 6 is
  // included, hence the end of 7.
  const int hex = HexColumnCell(m_view->Model().Options());
  // From the high digit of byte 2 to the high digit of byte 6 of row 0.
  Drag(m_view->CellPoint(hex + 6, 0), m_view->CellPoint(hex + 18, 0));
  EXPECT_EQ(m_view->GetSel(), std::make_pair(2, 7));
  m_view->Copy();
  EXPECT_EQ(*clipboard.GetBytes(), Bytes(m_bytes.begin() + 2, m_bytes.begin() + 7));

  m_view->SetSel(-1, -1);
  // With nothing selected, the paste goes in at the caret: behind the last byte, making 70 bytes
  // 75.
  m_view->Model().SetCaret(69, ByteColumn::HexLow);
  m_view->Paste();
  Bytes want = m_bytes;
  want.insert(want.end(), m_bytes.begin() + 2, m_bytes.begin() + 7);
  EXPECT_EQ(Data(), want);
  test::SaveScreenshot(m_dialog, "byte_view_selection");
}

TEST_F(ByteViewTest, ScreenClipboardCarriesTheExactBytes) {
  WxByteClipboard screen;
  m_view->SetSel(3, 9);  // holds the zero byte at 5
  m_view->Copy();
  const auto bytes = screen.GetBytes();
  if (!bytes) GTEST_SKIP() << "no clipboard owner on this display";
  EXPECT_EQ(*bytes, Bytes(m_bytes.begin() + 3, m_bytes.begin() + 9));
  // A paste over a selection replaces it: six bytes take the place of byte 0.
  m_view->SetSel(0, 1);
  m_view->Paste();
  Bytes want(m_bytes.begin() + 3, m_bytes.begin() + 9);
  want.insert(want.end(), m_bytes.begin() + 1, m_bytes.end());
  EXPECT_EQ(Data(), want);
}

TEST_F(ByteViewTest, NoDataMeansNothingHappens) {
  m_view->SetData(nullptr, 0);
  MemoryByteClipboard clipboard;
  // Filled, so that the paste has something it could insert.
  clipboard.Put({1, 2}, "01 02 ");
  m_view->SetClipboard(&clipboard);
  Drag(m_view->CellPoint(6, 0), m_view->CellPoint(12, 0));
  m_view->Paste();
  m_view->SelectAll();
  EXPECT_TRUE(Data().empty());
  EXPECT_EQ(m_view->GetSel(), std::make_pair(-1, -1));
}

// Keys typed over selected bytes, as a user presses them: bytes are not
// typed in, so the bytes and the selection stay; a paste with nothing on
// the clipboard changes nothing either.
TEST_F(ByteViewTest, KeysAndAnEmptyPasteOverASelectionLeaveTheBytes) {
  MemoryByteClipboard empty;
  m_view->SetClipboard(&empty);
  // Simulated keys go to the focused window, so the view needs the focus first.
  m_view->SetFocus();
  test::Pump(50);
  m_view->SetSel(2, 7);
  wxUIActionSimulator keys;
  keys.Text("a1 -");
  keys.Char(WXK_TAB);
  keys.Char('v', wxMOD_CONTROL);
  test::Pump(200);
  EXPECT_EQ(Data(), m_bytes);
  EXPECT_EQ(m_view->GetSel(), std::make_pair(2, 7));
}

}  // namespace
}  // namespace qrv
