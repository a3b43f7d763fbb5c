// Message boxes break their text to the screen: a long catalogue message
// (Brellix's message 79 with its start line and file names) comes up in a
// box that stays on the screen, every line of it within the box's line
// width, and no word of the text lost or changed.
#include "common/ui/box_text.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <string>
#include <vector>

#include "common/ui/box_owner.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

const char kMessage79[] =
    "No rack is configured for the project Orunel batch. Brellix reads the racks and slots when the controller "
    "tool starts it on its project (start line: Brellix 1033 1 1 x x x x '<folder>/<name>'), from <name>.ini "
    "with its [HW_CFG] section beside the project file <name>.blx.";

wxFont BoxFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

// The words of a text, whatever the line breaks between them.
std::vector<std::string> Words(const wxString& text) {
  std::vector<std::string> words;
  wxStringTokenizer tokens(text, " \n", wxTOKEN_STRTOK);
  while (tokens.HasMoreTokens()) words.push_back(tokens.GetNextToken().utf8_string());
  return words;
}

// The widths a text's lines take in the boxes' font, as a label shows them.
std::vector<int> LineWidths(wxWindow& parent, const wxString& text) {
  std::vector<int> widths;
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) {
    auto* label = new wxStaticText(&parent, wxID_ANY, lines.GetNextToken());
    label->SetFont(BoxFont());
    widths.push_back(label->GetBestSize().x);
    label->Destroy();
  }
  return widths;
}

class BoxTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Brellix", wxPoint(40, 40), wxSize(600, 400));
    m_frame->Show();
    test::Pump();
  }
  void TearDown() override {
    m_frame->Destroy();
    test::Pump();
  }
  wxFrame* m_frame = nullptr;
};

TEST_F(BoxTextTest, LinesBreakAtBlanksWithinTheWidthAndKeepEveryWord) {
  const wxString longPath = "/home/operator/projects/" + wxString('x', 120) + "/Orunel batch.blx";
  const struct {
    const char* name;
    wxString text;
    int width;
  } cases[] = {
      {"message 79", kMessage79, 300},
      {"line breaks of its own", "first line\nsecond line that is a good deal longer than the first", 150},
      {"a path wider than a line", "cannot open " + longPath, 200},
      {"short", "OK", 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const wxString wrapped = WrapBoxText(BoxFont(), c.text, c.width);
    // A label may round its text's width up by a pixel or two.
    for (int width : LineWidths(*m_frame, wrapped)) EXPECT_LE(width, c.width + 2) << wrapped;
    // Every blank-separated word is still there; only a word wider than a
    // line (the path) is split, its pieces in order.
    if (std::string(c.name) == "a path wider than a line") {
      wxString joined = wrapped, text = c.text;
      for (const char* gap : {"\n", " "}) {
        joined.Replace(gap, "");
        text.Replace(gap, "");
      }
      EXPECT_EQ(joined, text);
    } else {
      EXPECT_EQ(Words(wrapped), Words(c.text)) << wrapped;
    }
  }
  // The text's own line breaks stay where they were.
  EXPECT_EQ(WrapBoxText(BoxFont(), "a\nb", 300), "a\nb");
  EXPECT_EQ(WrapBoxText(BoxFont(), "a\n\nb", 300), "a\n\nb");
}

// The box as the programs show it: its text's lines no wider than the box
// line width of the screen, and the box on the screen.
class BoxWatcher : public wxModalDialogHook {
 public:
  int Enter(wxDialog* dialog) override {
    // The generic box enters the hook twice (its own ShowModal and the dialog's).
    if (dialog != m_watched) WhenModal(dialog);
    m_watched = dialog;
    return wxID_NONE;
  }
  // Hooked before the box is shown: looked at once its own loop runs.
  void WhenModal(wxDialog* dialog) {
    dialog->CallAfter([this, dialog] {
      if (!dialog->IsModal()) return WhenModal(dialog);
      boxSize = dialog->GetSize();
      for (wxWindow* child : dialog->GetChildren()) AddLabels(*child);
      test::SaveScreenshot(dialog, "message_box_wrapped");
      dialog->EndModal(wxID_OK);
    });
  }
  void Exit(wxDialog*) override {}
  void AddLabels(wxWindow& window) {
    if (auto* label = dynamic_cast<wxStaticText*>(&window)) {
      labelWidths.push_back(label->GetSize().x);
      text += label->GetLabel() + "\n";
    }
    for (wxWindow* child : window.GetChildren()) AddLabels(*child);
  }
  wxDialog* m_watched = nullptr;
  wxSize boxSize;
  std::vector<int> labelWidths;
  wxString text;
};

TEST_F(BoxTextTest, AMessageBoxWithALongMessageStaysOnTheScreen) {
  BoxWatcher watcher;
  watcher.Register();
  EXPECT_EQ(ShowMessageBox(kMessage79, "Brellix", wxOK | wxICON_EXCLAMATION, m_frame), wxOK);
  watcher.Unregister();
  const wxRect screen = wxDisplay(0u).GetClientArea();
  ASSERT_FALSE(watcher.labelWidths.empty());
  for (int width : watcher.labelWidths) EXPECT_LE(width, BoxTextWidth(m_frame) + 2);
  EXPECT_LE(watcher.boxSize.x, screen.width);
  EXPECT_EQ(Words(watcher.text), Words(kMessage79));
}

}  // namespace
}  // namespace qrv
