// The raising of modal dialogs is the process's: a module library, which
// links common/ui as a static library, asks for it through the program's,
// so a dialog is raised once however many libraries asked.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "common/ui/box_owner.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

class CountedRaises : public wxDialog {
 public:
  using wxDialog::wxDialog;
  void Raise() override {
    ++raised;
    wxDialog::Raise();
  }
  int raised = 0;
};

TEST(ModalRaiserOnce, AModulesAskAfterTheProgramsRaisesEachDialogOnce) {
  test::EnsureWxApp();
  RaiseModalDialogsWhenShown();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto moduleAsk = reinterpret_cast<void (*)()>(dlsym(probe, "ProbeRaiseModalDialogsWhenShown"));
  ASSERT_NE(moduleAsk, nullptr);
  moduleAsk();

  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(40, 40), wxSize(400, 260));
  owner->Show();
  test::Pump();
  auto* dialog = new CountedRaises(owner, wxID_ANY, "Raised once", wxPoint(70, 70), wxSize(300, 180));
  // Ended from its own loop once the raises queued on its entry have run.
  wxTimer end;
  end.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) { dialog->EndModal(wxID_OK); });
  end.StartOnce(400);
  dialog->ShowModal();

  EXPECT_EQ(dialog->raised, 1);
  dialog->Destroy();
  owner->Destroy();
  test::Pump();
  dlclose(probe);
}

}  // namespace
}  // namespace qrv
