// The pictures of windows the tests and the test script keep: the window's
// own area read back pixel for pixel, a second picture after a change shows
// the change, a child window's picture is its area alone, a window reaching
// past the screen's edge gives the part on the screen, an area of the screen
// is what shows there, and another client's picture of a window tells its
// mean brightness.
#include "automation/ui/window_picture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/ui/other_client_picture.h"
#include "common/ui/tests/support/wx_test_app.h"
#include "common/ui/toolkit/program_display.h"

namespace qrv {
namespace {

class WindowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    char pattern[] = "/tmp/qrv-picture-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    test::Pump();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

  // A frame at place whose client area is a panel of one colour, with a
  // second panel of another colour at (20, 10), 30 x 20.
  void ShowFrame(const wxPoint& place, const wxColour& colour) {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Picture", place, wxDefaultSize, wxBORDER_NONE);
    m_page = new wxPanel(m_frame, wxID_ANY);
    m_page->SetBackgroundColour(colour);
    m_inner = new wxPanel(m_page, wxID_ANY, wxPoint(20, 10), wxSize(30, 20));
    m_inner->SetBackgroundColour(wxColour(0, 160, 0));
    m_frame->SetClientSize(120, 80);
    m_frame->Show();
    test::Pump(200);
  }

  std::string File(const std::string& name) const { return m_folder + "/" + name; }

  static wxImage Load(const std::string& path) {
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_PNG);
    return image;
  }

  static std::string ColourAt(const wxImage& image, int x, int y) {
    return std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
           std::to_string(image.GetBlue(x, y));
  }

  std::string m_folder;
  wxFrame* m_frame = nullptr;
  wxPanel* m_page = nullptr;
  wxPanel* m_inner = nullptr;
};

TEST_F(WindowPictureTest, AWindowsPictureIsItsAreaAndASecondOneShowsTheChange) {
  ShowFrame(wxPoint(30, 40), wxColour(200, 30, 30));
  ASSERT_TRUE(SaveWindowPicture(*m_frame, File("first.png")));
  const wxImage first = Load(File("first.png"));
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(first.GetWidth(), 120);
  EXPECT_EQ(first.GetHeight(), 80);
  EXPECT_EQ(ColourAt(first, 5, 5), "200,30,30");
  EXPECT_EQ(ColourAt(first, 119, 79), "200,30,30");
  EXPECT_EQ(ColourAt(first, 20, 10), "0,160,0");
  EXPECT_EQ(ColourAt(first, 49, 29), "0,160,0");
  EXPECT_EQ(ColourAt(first, 50, 30), "200,30,30");

  m_page->SetBackgroundColour(wxColour(20, 40, 220));
  m_page->Refresh();
  ASSERT_TRUE(SaveWindowPicture(*m_frame, File("second.png")));
  const wxImage second = Load(File("second.png"));
  ASSERT_TRUE(second.IsOk());
  EXPECT_EQ(ColourAt(second, 5, 5), "20,40,220");
  EXPECT_EQ(ColourAt(second, 20, 10), "0,160,0");
}

TEST_F(WindowPictureTest, AChildWindowsPictureIsItsOwnAreaAlone) {
  ShowFrame(wxPoint(30, 40), wxColour(200, 30, 30));
  ASSERT_TRUE(SaveWindowPicture(*m_inner, File("inner.png")));
  const wxImage inner = Load(File("inner.png"));
  ASSERT_TRUE(inner.IsOk());
  EXPECT_EQ(inner.GetWidth(), 30);
  EXPECT_EQ(inner.GetHeight(), 20);
  EXPECT_EQ(ColourAt(inner, 0, 0), "0,160,0");
  EXPECT_EQ(ColourAt(inner, 29, 19), "0,160,0");
}

TEST_F(WindowPictureTest, AWindowPastTheScreensEdgeGivesThePartOnTheScreen) {
  ShowFrame(wxPoint(-40, 20), wxColour(200, 30, 30));
  ASSERT_EQ(m_frame->GetScreenPosition(), wxPoint(-40, 20));
  ASSERT_TRUE(SaveWindowPicture(*m_frame, File("edge.png")));
  const wxImage edge = Load(File("edge.png"));
  ASSERT_TRUE(edge.IsOk());
  EXPECT_EQ(edge.GetWidth(), 80);
  EXPECT_EQ(edge.GetHeight(), 80);
  // The inner panel's right half: x 20..49 of the window is 0..9 here.
  EXPECT_EQ(ColourAt(edge, 9, 10), "0,160,0");
  EXPECT_EQ(ColourAt(edge, 10, 10), "200,30,30");
}

TEST_F(WindowPictureTest, AnAreaOfTheScreenIsWhatShowsThere) {
  ShowFrame(wxPoint(30, 40), wxColour(200, 30, 30));
  // The inner panel and 5 pixels of the page round it.
  ASSERT_TRUE(SaveScreenAreaPicture(wxRect(30 + 15, 40 + 5, 40, 30), File("area.png")));
  const wxImage area = Load(File("area.png"));
  ASSERT_TRUE(area.IsOk());
  EXPECT_EQ(area.GetWidth(), 40);
  EXPECT_EQ(area.GetHeight(), 30);
  EXPECT_EQ(ColourAt(area, 4, 4), "200,30,30");
  EXPECT_EQ(ColourAt(area, 5, 5), "0,160,0");
  EXPECT_EQ(ColourAt(area, 34, 24), "0,160,0");
  EXPECT_EQ(ColourAt(area, 35, 25), "200,30,30");
}

TEST_F(WindowPictureTest, AnotherClientsPictureTellsItsMeanBrightness) {
  ShowFrame(wxPoint(30, 40), wxColour(255, 255, 255));
  m_inner->Hide();
  m_frame->Refresh();
  m_frame->Update();
  test::Pump(200);
  const unsigned long xid = toolkit::XWindowOf(m_frame->GetHandle());
  ASSERT_NE(xid, 0u);
  EXPECT_DOUBLE_EQ(SaveOtherClientWindowPicture(xid, File("white.png")), 1.0);
  const wxImage white = Load(File("white.png"));
  ASSERT_TRUE(white.IsOk());
  EXPECT_EQ(white.GetWidth(), 120);

  m_page->SetBackgroundColour(wxColour(0, 51, 102));
  m_page->Refresh();
  m_page->Update();
  test::Pump(200);
  // (0 + 51 + 102) / (3 * 255)
  EXPECT_DOUBLE_EQ(SaveOtherClientWindowPicture(xid, File("dark.png")), 0.2);
  // A window that is no longer there: no picture.
  EXPECT_EQ(SaveOtherClientWindowPicture(0x1fffffff, File("none.png")), -1);
  EXPECT_FALSE(std::filesystem::exists(File("none.png")));
}

}  // namespace
}  // namespace qrv
