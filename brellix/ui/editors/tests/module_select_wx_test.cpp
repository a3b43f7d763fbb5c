// The "Select Module" dialogs and the download list on the screen: the
// controls by id, clicks and OK through the window, the modal Show
// functions the document's dialogs call, and a picture of each dialog.
#include "brellix/ui/editors/module_select_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "brellix/core/editors/editor_picks.h"
#include "common/ui/color_controls.h"
#include "support/doc_fixture.h"
#include "support/wx_test_app.h"

namespace blxtest {
namespace {

using namespace blx;

class KestoAnswer : public RecordingTransfers {
 public:
  // Answers like a device would: the type words go into the project's areas and the presence bits
  // are returned. The pointer areas has to be set before this runs, which Project does.
  std::uint32_t QueryPresentModules() override {
    areas->KestoModuleTypes() = words;
    areas->KestoModelCode() = 999;
    return bits;
  }
  // Not owned. It points into the project made last by Project and is valid as long as that
  // project lives.
  DeviceAreas* areas = nullptr;
  // Bit 0 is extension 1: 0x25 has bits 0, 2 and 5 set, so modules are at extensions 1, 3 and 6.
  std::uint32_t bits = 0;
  // One type word for each extension, with extension 1 at index 0 and 0 where there is no module.
  std::array<std::uint16_t, 8> words{};
};

class ModuleSelectWx : public DocFixture {
 protected:
  // The routes have to be in the services before NewProject takes them, while the areas exist only
  // once the project is made, hence the two steps around that call. The answer is a member of the
  // fixture and so outlives the project a test holds.
  std::unique_ptr<PartsProject> Project(int family) {
    qrv::test::EnsureWxApp();
    DocServices s = Services();
    s.routes = &answer.routes;
    auto project = NewProject(family, s);
    answer.areas = &project->Parts().areas;
    return project;
  }
  static void Click(wxWindow* dlg, int id) {
    auto* button = dynamic_cast<wxBitmapToggleButton*>(dlg->FindWindow(id));
    ASSERT_NE(button, nullptr);
    // A real click flips a toggle button before its event is sent, and SetValue sends none, so
    // both steps are done here in that order.
    button->SetValue(!button->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  static void PressButton(wxWindow* dlg, int id) {
    wxWindow* button = dlg->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // Command events travel up from a control to its parents, so a handler in the dialog receives
    // this one as well.
    button->GetEventHandler()->ProcessEvent(event);
  }
  static wxColour LabelColour(wxWindow* dlg, int id) {
    auto* label = dynamic_cast<qrv::CColorStatic*>(dlg->FindWindow(id));
    // A missing label gives an invalid colour, which equals neither red nor black, so the
    // comparison fails instead of the test crashing.
    return label != nullptr ? label->GetTextColor() : wxColour();
  }
  KestoAnswer answer;
};

TEST_F(ModuleSelectWx, OrunelSingleChoiceShowsTheRackAndReturnsTheClickedSlot) {
  auto project = Project(kOrunel);
  // The index is the rack number less one and -1 means no rack, so racks 1 and 3 are listed and
  // entry 1 reads "3".
  project->Parts().hw.rackTypes = {1, -1, 3, -1, -1, -1, -1, -1};
  for (int s : {2, 5}) project->Hardware(0, s).used = 1;
  project->Hardware(0, 5).moduleId = 0x5841;
  COrunelUpDownDlg presenter(PartsFor<COrunelUpDownDlg>(project->Parts()));
  ASSERT_TRUE(presenter.OnInitDialog());
  auto* dlg = new blxui::ModuleSelectWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "Select Module");
  EXPECT_EQ(dlg->GetId(), 130);
  auto* racks = dynamic_cast<wxChoice*>(dlg->FindWindow(1760));
  ASSERT_NE(racks, nullptr);
  ASSERT_EQ(racks->GetCount(), 2u);
  EXPECT_EQ(racks->GetString(1), "3");
  EXPECT_TRUE(dlg->FindWindow(1728)->IsShown());   // slot 7 of 8
  EXPECT_FALSE(dlg->FindWindow(1729)->IsShown());  // slot 8 is beyond the rack
  EXPECT_FALSE(dlg->FindWindow(2538)->IsShown());
  // Slot index s has the button 1721 + s and the label 2530 + s. Indexes 2 and 5 are in use, so
  // 1723 and 1726 can be clicked and 1721 cannot; the first used slot is chosen on opening, its
  // label 2532 in red.
  EXPECT_FALSE(dlg->FindWindow(1721)->IsEnabled());
  EXPECT_TRUE(dlg->FindWindow(1723)->IsEnabled());
  EXPECT_EQ(LabelColour(dlg, 2532), wxColour(255, 0, 0));
  EXPECT_EQ(LabelColour(dlg, 2535), wxColour(0, 0, 0));
  Click(dlg, 1726);
  EXPECT_EQ(LabelColour(dlg, 2532), wxColour(0, 0, 0));
  EXPECT_EQ(LabelColour(dlg, 2535), wxColour(255, 0, 0));
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_select_module_orunel"));
  EXPECT_TRUE(dlg->PressOk());
  EXPECT_EQ(presenter.m_rack, 1);
  // Rack and slot are returned counted from 1: the button 1726 is index 5 and gives slot 6.
  EXPECT_EQ(presenter.m_slot, 6);

  // Rack 3 (type 3): four slots, none holding a module: only Cancel.
  racks->SetSelection(1);
  wxCommandEvent choose(wxEVT_CHOICE, 1760);
  choose.SetInt(1);
  racks->GetEventHandler()->ProcessEvent(choose);
  EXPECT_FALSE(dlg->FindWindow(1725)->IsShown());
  EXPECT_TRUE(dlg->FindWindow(1758)->IsShown());
  EXPECT_FALSE(dlg->FindWindow(1720)->IsShown());
  // Id 1 is the OK button, which stays disabled while the rack has nothing to choose.
  EXPECT_FALSE(dlg->FindWindow(1)->IsEnabled());
  dlg->Destroy();
  qrv::test::Pump();
}

TEST_F(ModuleSelectWx, EveryDialogOpensWithItsPicture) {
  struct Case {
    int family;
    bool multiple;
    const char* picture;
  };
  // The single choice for Orunel is not in this table, as the test before it covers that dialog
  // and saves its picture.
  const Case cases[] = {{kOrunel, true, "brellix_select_modules_orunel"},
                        {kIlkara, false, "brellix_select_module_ilkara"},
                        {kIlkara, true, "brellix_select_modules_ilkara"},
                        {kKesto, false, "brellix_select_module_kesto"},
                        {kKesto, true, "brellix_select_modules_kesto"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    auto project = Project(c.family);
    project->Parts().hw.rackTypes = {0, 2, -1, -1, -1, -1, -1, -1};
    for (int s : {0, 3, 7}) project->Hardware(0, s).used = 1;
    answer.bits = 0x25;
    answer.words = {0x4041, 0, 0x4042, 0, 0, 0x4041, 0, 0};
    std::unique_ptr<ModuleSelectDlg> presenter;
    const ModuleSelectDlg::Parts parts = PartsFor<ModuleSelectDlg>(project->Parts());
    // The conditions exclude one another, so a row of the table makes one presenter. A new
    // combination of family and choice needs a line here, or the pointer stays null.
    if (c.family == kOrunel) presenter = std::make_unique<COrunelUpDownDlg1>(parts);
    if (c.family == kIlkara && !c.multiple) presenter = std::make_unique<CIlkaraUpDownDlg>(parts);
    if (c.family == kIlkara && c.multiple) presenter = std::make_unique<CIlkaraUpDownDlg1>(parts);
    if (c.family == kKesto && !c.multiple) presenter = std::make_unique<CKestoUpDownDlg>(parts);
    if (c.family == kKesto && c.multiple) presenter = std::make_unique<CKestoUpDownDlg1>(parts);
    ASSERT_TRUE(presenter->OnInitDialog());
    auto* dlg = new blxui::ModuleSelectWindow(nullptr, *presenter);
    dlg->Show();
    qrv::test::Pump(100);
    if (c.family == kKesto) {
      EXPECT_EQ(dynamic_cast<wxStaticText*>(dlg->FindWindow(2512))->GetLabel(), "BLX90");
      EXPECT_EQ(dynamic_cast<wxStaticText*>(dlg->FindWindow(2515))->GetLabel(), "BLX91");
      // Extension 6 has a module and extension 2 has none: bit n of the answer belongs to the
      // button 1721 + n.
      EXPECT_TRUE(dlg->FindWindow(1726)->IsEnabled());
      EXPECT_FALSE(dlg->FindWindow(1722)->IsEnabled());
      // Ext. 8 on the left, Ext. 1 beside the controller.
      EXPECT_LT(dlg->FindWindow(1728)->GetPosition().x, dlg->FindWindow(1721)->GetPosition().x);
      EXPECT_LT(dlg->FindWindow(1721)->GetPosition().x, dlg->FindWindow(1720)->GetPosition().x);
    }
    if (c.family == kIlkara) {
      // Ilkara packs the used slots onto the first buttons: indexes 0, 3 and 7 take three of them,
      // so the third label reads "8" and the fourth button has nothing to offer.
      EXPECT_EQ(dlg->FindWindow(2532)->GetLabel(), "8");
      EXPECT_FALSE(dlg->FindWindow(1724)->IsEnabled());
    }
    EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, c.picture));
    // The presenter and project end with this pass of the loop, so the window has to be gone
    // before that.
    dlg->Destroy();
    qrv::test::Pump();
  }
}

// The name under a picture is a label, not a field to type in, and a
// mouse click on it chooses its position as a click on the picture does:
// the "1" dialogs tick and untick it, the single choice moves to it; a
// position without a module stays as it is.
TEST_F(ModuleSelectWx, ClickOnTheLabelChoosesItsPosition) {
  // One mouse click and the state expected after it. Inside this test the name hides the fixture's
  // Click function.
  struct Click {
    int label;
    std::vector<int> ticked;  // buttons ticked afterwards
    std::vector<int> red;     // labels red afterwards
  };
  struct Case {
    const char* name;
    int family;
    bool multiple;
    // A single choice opens with its first module already ticked, a multiple choice with none.
    std::vector<int> ticked, red;  // on opening
    std::vector<Click> clicks;
  };
  // Kesto: modules at extensions 1, 3 and 6; Ilkara: slots 1, 4 and 8 on buttons 1-3.
  const Case cases[] = {
      {"kesto multiple", kKesto, true, {}, {}, {{2532, {1723}, {2532}}, {2535, {1723, 1726}, {2532, 2535}},
                                               {2531, {1723, 1726}, {2532, 2535}}, {2532, {1726}, {2535}}}},
      {"kesto single", kKesto, false, {1721}, {2530}, {{2535, {1726}, {2535}}, {2534, {1726}, {2535}}}},
      {"ilkara single", kIlkara, false, {1721}, {2530}, {{2532, {1723}, {2532}}}},
      {"ilkara multiple", kIlkara, true, {}, {}, {{2531, {1722}, {2531}}, {2531, {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto project = Project(c.family);
    for (int s : {0, 3, 7}) project->Hardware(0, s).used = 1;
    answer.bits = 0x25;
    answer.words = {0x4041, 0, 0x4042, 0, 0, 0x4041, 0, 0};
    std::unique_ptr<ModuleSelectDlg> presenter;
    const ModuleSelectDlg::Parts parts = PartsFor<ModuleSelectDlg>(project->Parts());
    if (c.family == kIlkara && !c.multiple) presenter = std::make_unique<CIlkaraUpDownDlg>(parts);
    if (c.family == kIlkara && c.multiple) presenter = std::make_unique<CIlkaraUpDownDlg1>(parts);
    if (c.family == kKesto && !c.multiple) presenter = std::make_unique<CKestoUpDownDlg>(parts);
    if (c.family == kKesto && c.multiple) presenter = std::make_unique<CKestoUpDownDlg1>(parts);
    ASSERT_TRUE(presenter->OnInitDialog());
    auto* dlg = new blxui::ModuleSelectWindow(nullptr, *presenter);
    // The clicks below are real ones at screen coordinates, so the window is placed on the screen
    // and raised, and gets time to appear before the mouse moves.
    dlg->Move(20, 20);
    dlg->Show();
    dlg->Raise();
    qrv::test::Pump(200);
    // Kesto has a button for each of its eight extensions; four are checked for Ilkara.
    const int buttons = c.family == kKesto ? 8 : 4;
    // Compares every position, not just the clicked one, so that a tick left behind by a single
    // choice or set on a neighbour is noticed too.
    const auto expectState = [&](const std::vector<int>& ticked, const std::vector<int>& red) {
      for (int i = 0; i < buttons; ++i) {
        const bool tick = std::find(ticked.begin(), ticked.end(), 1721 + i) != ticked.end();
        const bool isRed = std::find(red.begin(), red.end(), 2530 + i) != red.end();
        auto* button = dynamic_cast<wxBitmapToggleButton*>(dlg->FindWindow(1721 + i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetValue(), tick) << 1721 + i;
        EXPECT_EQ(LabelColour(dlg, 2530 + i), isRed ? wxColour(255, 0, 0) : wxColour(0, 0, 0)) << 2530 + i;
      }
    };
    expectState(c.ticked, c.red);
    for (int i = 0; i < buttons; ++i) {
      wxWindow* label = dlg->FindWindow(2530 + i);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(label), nullptr) << "a field to type in: " << 2530 + i;
    }
    wxUIActionSimulator mouse;
    // The clicks build on one another. For the multiple choice of Kesto, 2532 and 2535 tick
    // extensions 3 and 6, 2531 changes nothing because extension 2 is empty, and 2532 again leaves
    // just extension 6.
    for (const Click& click : c.clicks) {
      SCOPED_TRACE(click.label);
      wxWindow* label = dlg->FindWindow(click.label);
      mouse.MouseMove(label->GetScreenRect().GetPosition() + wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
      // The window has to handle the move before the button goes down, so the loop runs between
      // the two.
      qrv::test::Pump(50);
      mouse.MouseClick();
      qrv::test::Pump(150);
      expectState(click.ticked, click.red);
    }
    dlg->Destroy();
    qrv::test::Pump();
  }
}

TEST_F(ModuleSelectWx, KestoMultipleChoiceRunsModallyAndRefusesAnEmptyOk) {
  auto project = Project(kKesto);
  // 0x06 has bits 1 and 2 set: modules at extensions 2 and 3.
  answer.bits = 0x06;
  answer.words = {0, 0x4041, 0x4042, 0, 0, 0, 0, 0};
  bool stayedOpen = false;
  // Queued before the dialog exists: the Show function below blocks in its own event loop, and
  // that loop runs this code once the window is up.
  wxTheApp->CallAfter([&] {
    wxWindow* dlg = wxWindow::FindWindowById(129);
    ASSERT_NE(dlg, nullptr);
    PressButton(dlg, 1);
    // The first OK comes with nothing ticked, so it reports message 33 and the window stays. After
    // 1723 is ticked, the second OK closes it.
    stayedOpen = dlg->IsShown();
    Click(dlg, 1723);
    PressButton(dlg, 1);
  });
  std::array<int, 8> selected{};
  std::array<std::uint16_t, 8> types{};
  EXPECT_TRUE(blxui::ShowSelectKestoModules(nullptr, PartsFor<ModuleSelectDlg>(project->Parts()), selected, types));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{33}));
  EXPECT_EQ(selected, (std::array<int, 8>{0, 0, 1, 0, 0, 0, 0, 0}));
  // The types cover the modules found, ticked or not: extension 2 has its word here although its
  // place in selected is 0.
  EXPECT_EQ(types, (std::array<std::uint16_t, 8>{0, 0x4041, 0x4042, 0, 0, 0, 0, 0}));
}

TEST_F(ModuleSelectWx, NothingToChooseCancelsWithoutAWindow) {
  auto project = Project(kKesto);
  answer.bits = 0;
  // No module answers, so the result is 0 at once. No click is queued in this test, so a modal
  // window would wait without end.
  EXPECT_EQ(blxui::ShowSelectKestoModule(nullptr, PartsFor<ModuleSelectDlg>(project->Parts())), 0);
  project->Parts().hw.rackTypes = {-1, -1, -1, -1, -1, -1, -1, -1};
  // Values other than 0 show that a cancelled choice leaves both variables untouched.
  int rack = 5, slot = 6;
  EXPECT_FALSE(blxui::ShowSelectRackSlot(nullptr, PartsFor<ModuleSelectDlg>(project->Parts()), kOrunel, rack, slot));
  EXPECT_EQ(rack, 5);
  EXPECT_EQ(slot, 6);
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{16, 79}));
}

TEST_F(ModuleSelectWx, SingleChoiceRunsModallyThroughOk) {
  auto project = Project(kIlkara);
  project->Hardware(0, 4).used = 1;
  project->Hardware(0, 9).used = 1;
  wxTheApp->CallAfter([&] {
    wxWindow* dlg = wxWindow::FindWindowById(132);
    ASSERT_NE(dlg, nullptr);
    // The used slots 4 and 9 take the first two buttons, so 1722 is index 9, returned as slot 10.
    Click(dlg, 1722);
    PressButton(dlg, 1);
  });
  int rack = 0, slot = 0;
  EXPECT_TRUE(blxui::ShowSelectRackSlot(nullptr, PartsFor<ModuleSelectDlg>(project->Parts()), kIlkara, rack, slot));
  EXPECT_EQ(rack, 1);
  EXPECT_EQ(slot, 10);
}

TEST_F(ModuleSelectWx, DownloadListShowsTheLinesWithOkOnly) {
  qrv::test::EnsureWxApp();
  CDownListDlg presenter;
  presenter.m_lines = {"Ext 1:", "T184", "", "Ext 2:", "T166",
                       "Download stopped: update the module's firmware or choose a project made for it."};
  auto* dlg = new blxui::CDownListWindow(nullptr, presenter);
  dlg->Show();
  qrv::test::Pump(100);
  EXPECT_EQ(dlg->GetTitle(), "BLX Download List");
  auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(2350));
  ASSERT_NE(list, nullptr);
  // The empty line between the two extensions takes a row of its own, so six lines give six rows
  // and "Ext 2:" is at index 3.
  ASSERT_EQ(list->GetCount(), 6u);
  EXPECT_EQ(list->GetString(3), "Ext 2:");
  // The longest line shows whole.
  EXPECT_GE(list->GetClientSize().x,
            list->GetTextExtent("Download stopped: update the module's firmware or choose a project made for it.").x +
                16);
  // The list just informs, so the Cancel button, id 2, is hidden and OK is left.
  EXPECT_FALSE(dlg->FindWindow(2)->IsShown());
  EXPECT_TRUE(dlg->FindWindow(1)->IsShown());
  EXPECT_TRUE(qrv::test::SaveScreenshot(dlg, "brellix_download_list"));
  dlg->Destroy();
  qrv::test::Pump();
}

}  // namespace
}  // namespace blxtest
