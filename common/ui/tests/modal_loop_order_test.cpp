// The order of the modal loops is the process's one: a module library
// (common/ui linked into it, its symbols kept inside, loaded while a dialog
// of the program is up) sees the program's dialog and its own box in the
// same order the program sees, and the program sees the module's box.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
// The generic message box stands on wx/msgdlg.h, which it does not include.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/timer.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/modal_loop_order.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

struct ModuleProbe {
  ModuleProbe() : library(dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (!library) return;
    order = reinterpret_cast<const void* (*)()>(dlsym(library, "ProbeModalLoopOrder"));
    loopCount = reinterpret_cast<std::size_t (*)()>(dlsym(library, "ProbeLoopCount"));
    innermost = reinterpret_cast<const void* (*)()>(dlsym(library, "ProbeInnermostLoop"));
    showBox = reinterpret_cast<int (*)(const char*)>(dlsym(library, "ProbeShowBox"));
  }
  bool Complete() const { return order && loopCount && innermost && showBox; }

  void* library;
  const void* (*order)() = nullptr;
  std::size_t (*loopCount)() = nullptr;
  const void* (*innermost)() = nullptr;
  int (*showBox)(const char*) = nullptr;
};

TEST(ModalLoopOrder, AModulesBoxAndTheProgramsDialogAreInTheOneOrderSeenFromBothSides) {
  test::EnsureWxApp();
  const ModalLoopOrder& order = ModalLoopOrder::Instance();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Program", wxPoint(40, 40), wxSize(500, 300));
  owner->Show();
  test::Pump();
  auto* dialog = new wxDialog(owner, wxID_ANY, "Program dialog", wxPoint(70, 70), wxSize(320, 200));

  std::unique_ptr<ModuleProbe> probe;
  std::vector<wxDialog*> programSaw;
  std::size_t moduleCount = 0;
  const void* moduleInnermost = nullptr;
  wxString boxTitle;
  int boxResult = 0;
  std::size_t moduleCountAfter = 99;
  // From the module box's own loop: what each side sees, then the box's OK.
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (order.Loops().empty() || order.Loops().back() == dialog || !order.Loops().back()->IsModal()) return;
    look.Stop();
    wxDialog* box = order.Loops().back();
    test::SaveScreenshot(box, "modal_loop_order_module_box");
    programSaw = order.Loops();
    boxTitle = box->GetTitle();
    moduleCount = probe->loopCount();
    moduleInnermost = probe->innermost();
    box->EndModal(wxID_OK);
  });
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit(wxID_ABORT);
  });
  dialog->CallAfter([&] {
    // The module is loaded while the program's dialog is up.
    probe = std::make_unique<ModuleProbe>();
    if (!probe->Complete()) return dialog->EndModal(wxID_ABORT);
    look.Start(50);
    boxResult = probe->showBox("No KQ-40 module found");
    moduleCountAfter = probe->loopCount();
    dialog->EndModal(wxID_OK);
  });
  deadline.StartOnce(10000);
  const int dialogResult = dialog->ShowModal();
  deadline.Stop();
  look.Stop();

  ASSERT_TRUE(probe && probe->Complete()) << dlerror();
  EXPECT_EQ(dialogResult, wxID_OK);
  EXPECT_EQ(probe->order(), &order) << "the module holds an order of its own";
  ASSERT_EQ(programSaw.size(), 2u);
  EXPECT_EQ(programSaw[0], dialog);
  EXPECT_EQ(boxTitle, "KQ-40");
  EXPECT_EQ(moduleCount, 2u) << "the module missed the program's dialog";
  EXPECT_EQ(moduleInnermost, programSaw[1]);
  EXPECT_EQ(boxResult, wxOK);
  EXPECT_EQ(moduleCountAfter, 1u);
  EXPECT_TRUE(order.Loops().empty());
  dialog->Destroy();
  owner->Destroy();
  test::Pump();
}

// A dialog of the program over its main window, not shown yet.
class ModalLoopOrderDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWxApp();
    m_owner = new wxFrame(nullptr, wxID_ANY, "Program", wxPoint(40, 40), wxSize(500, 300));
    m_dialog = new wxDialog(m_owner, wxID_ANY, "Communication Setting", wxPoint(70, 70), wxSize(320, 200));
  }
  void TearDown() override {
    m_dialog->Destroy();
    m_owner->Destroy();
    test::Pump();
  }

  const ModalLoopOrder& m_order = ModalLoopOrder::Instance();
  wxFrame* m_owner = nullptr;
  wxDialog* m_dialog = nullptr;
};

// A dialog no longer among the program's windows while its ShowModal is
// still on the stack (destroyed under its loop) is left out for every
// reader: none of them may reach it.
TEST_F(ModalLoopOrderDialog, ADialogGoneUnderItsLoopIsLeftOut) {
  std::vector<wxDialog*> whileThere{nullptr};
  std::vector<wxDialog*> whileGone{nullptr};
  m_dialog->CallAfter([&] {
    whileThere = m_order.Loops();
    wxTopLevelWindows.DeleteObject(m_dialog);
    whileGone = m_order.Loops();
    wxTopLevelWindows.Append(m_dialog);
    m_dialog->EndModal(wxID_OK);
  });
  m_dialog->ShowModal();
  EXPECT_EQ(whileThere, std::vector<wxDialog*>{m_dialog});
  EXPECT_TRUE(whileGone.empty());
}

// The toolkit's own file chooser is none of wx's top-level windows, but
// its loop is one of the program's: a reader that waits for the program's
// dialogs (a close waiting until nothing is up) must see it, or it closes
// the chooser's owner under its loop.
TEST_F(ModalLoopOrderDialog, TheToolkitsFileChooserIsInTheOrderWhileItsLoopRuns) {
  m_owner->Show();
  test::Pump();
  wxFileDialog chooser(m_owner, "Save As", "", "plant.blx", "Brellix Project (*.blx)|*.blx",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  std::vector<wxDialog*> seen;
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    seen = m_order.Loops();
    chooser.EndModal(wxID_CANCEL);
  });
  look.StartOnce(300);
  EXPECT_EQ(chooser.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(seen, std::vector<wxDialog*>{&chooser});
  EXPECT_TRUE(m_order.Loops().empty());
}

// A watch is told of each showing once as it begins and once as it has
// left the order, a box shown from another dialog's loop included (the
// generic box enters twice for one showing).
TEST_F(ModalLoopOrderDialog, AWatchIsToldOfEachLoopBegunAndEndedOnce) {
  std::vector<std::string> told;
  {
    ModalLoopOrder::Watch watch(
        [&](wxDialog& shown) { told.push_back("begun " + shown.GetTitle().utf8_string()); },
        [&](wxDialog& shown) {
          told.push_back("ended " + shown.GetTitle().utf8_string() + " with " + std::to_string(m_order.Loops().size()));
        });
    m_dialog->CallAfter([&] {
      wxGenericMessageDialog box(m_dialog, "Cannot open the specified communication!", "Quorvin");
      box.CallAfter([&] { box.EndModal(wxID_OK); });
      box.ShowModal();
      m_dialog->EndModal(wxID_OK);
    });
    m_dialog->ShowModal();
  }
  // No longer watched.
  m_dialog->CallAfter([&] { m_dialog->EndModal(wxID_OK); });
  m_dialog->ShowModal();
  EXPECT_EQ(told, (std::vector<std::string>{"begun Communication Setting", "begun Quorvin", "ended Quorvin with 1",
                                            "ended Communication Setting with 0"}));
}

}  // namespace
}  // namespace qrv
