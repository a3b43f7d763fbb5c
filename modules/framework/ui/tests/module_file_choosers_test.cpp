// A module's file choosers name what they do in their title bar, as the
// desktop's choosers do ("Save As" for Ctrl+S and a node file's Export,
// "Open" for an Import): each is made for real and read as it is about to
// show, then cancelled.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/ui/wx_module_ui.h"
#include "support/wx_test_app.h"

namespace {

// Keeps the title of each file chooser about to be shown and answers
// Cancel in its place.
class ChooserReader : public wxModalDialogHook {
 public:
  std::vector<std::string> titles;
  int Enter(wxDialog* dialog) override {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    if (!chooser) return wxID_NONE;
    // The desktop's chooser shows its message as its window title.
    titles.push_back(chooser->GetMessage().utf8_string());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

TEST(ModuleFileChoosers, EachChooserHasATitle) {
  qrv::test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "KQ-40", wxPoint(40, 40), wxSize(400, 300));
  frame->Show();
  qrv::test::Pump();
  fw::ui::WxModuleUi ui("KQ-40");
  struct Case {
    const char* what;
    std::function<std::optional<std::string>()> ask;
    const char* title;
  };
  const Case cases[] = {
      {"Ctrl+S", [&] { return ui.AskSaveAsPath("All Files (*)|*||", "KQ-40.state"); }, "Save As"},
      {"Export", [&] { return ui.AskSavePath("Node Files (*.kq4)|*.kq4||", "kq4"); }, "Save As"},
      {"Import", [&] { return ui.AskOpenPath("Node Files (*.kq4)|*.kq4||", "kq4"); }, "Open"},
  };
  for (const Case& c : cases) {
    ChooserReader reader;
    reader.Register();
    EXPECT_EQ(c.ask(), std::nullopt) << c.what;
    EXPECT_EQ(reader.titles, std::vector<std::string>{c.title}) << c.what;
  }
  frame->Destroy();
  qrv::test::Pump();
}

}  // namespace
