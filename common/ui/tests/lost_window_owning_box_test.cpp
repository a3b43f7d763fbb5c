// A window lost to another X client (XDestroyWindow, as `xdotool
// windowclose` does) while a box it owns runs its modal loop: the progress
// window of a read, whose work told of a device that does not answer. The
// window's close, which deletes it and every window it owns, must wait
// until the box has ended: done under the box's loop, it took the box
// along while the loop still ran on it. Once the box ends, the lost window
// goes.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

#include "common/core/controls/progress_position.h"
#include "common/ui/box_owner.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/modal_loop_order.h"
#include "common/ui/progress_wnd.h"
#include "support/outside_client.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// The window that is lost, made shown; the progress window's object is kept
// in progress while it lives.
struct OwnerKind {
  const char* name;
  const char* title;
  bool progress;  // the modal progress window of the work, else a plain window
};

TEST(LostWindowOwningABox, GoesOnlyOnceTheBoxItOwnsHasEnded) {
  test::EnsureWxApp();
  GuardTopLevelWindows();
  test::TempHome home;
  SetProgressProfileKey("Software\\Varnex\\LostOwnerTest");
  const OwnerKind kinds[] = {
      {"progress window of the work", "Reading", true},
      {"plain window", "Tool window", false},
  };
  for (const OwnerKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    auto* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(50, 50), wxSize(500, 300));
    main->Show();
    wxTheApp->SetTopWindow(main);
    test::Pump();
    std::unique_ptr<CProgressWnd> progress;
    wxWindow* made = nullptr;
    if (kind.progress) {
      progress = std::make_unique<CProgressWnd>(main, kind.title);
      progress->SetPersistent(false);
      progress->GoModal();
      made = progress->GetWindow();
    } else {
      made = new wxFrame(main, wxID_ANY, kind.title, wxPoint(100, 100), wxSize(300, 150));
      made->Show();
    }
    ASSERT_NE(made, nullptr);
    const wxWeakRef<wxWindow> lost(made);
    test::Pump(100);

    // From the box's loop: the lost window destroyed from outside, its loss
    // handled for a while, then the box's OK.
    bool destroyed = false, boxUpAfterLoss = false, lostKeptUnderBox = false;
    int ticksAfterLoss = 0;
    wxTimer steps;
    steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const auto loops = ModalLoopOrder::Instance().Loops();
      wxDialog* box = loops.empty() ? nullptr : loops.back();
      if (!box || !box->IsModal()) return;
      if (!destroyed) {
        const std::string id = test::WindowNamed(kind.title);
        if (!xstack::IsWindowId(id)) return;
        test::DestroyWindow(id);
        destroyed = true;
        return;
      }
      if (!lost || !WindowLost(*lost)) {
        if (++ticksAfterLoss < 40) return;  // gone already, or never seen lost
      } else if (++ticksAfterLoss < 10) {
        return;
      }
      boxUpAfterLoss = box->IsShown();
      lostKeptUnderBox = lost && (!progress || progress->GetWindow() == lost.get());
      steps.Stop();
      box->EndModal(wxID_OK);
    });
    steps.Start(50);
    const int answer = ShowMessageBox("Cannot open the specified device", "KQ-31", wxOK, made);
    steps.Stop();

    EXPECT_TRUE(destroyed);
    EXPECT_EQ(answer, wxOK);
    EXPECT_TRUE(boxUpAfterLoss) << "the box was not up after the loss of the window it belongs to";
    EXPECT_TRUE(lostKeptUnderBox) << "the lost window was closed while its box was up";
    // The box ended: the lost window's close comes now.
    for (int i = 0; i < 40 && lost; ++i) test::Pump(50);
    EXPECT_FALSE(lost) << "the lost window stayed after its box ended";
    if (progress) {
      EXPECT_EQ(progress->GetWindow(), nullptr) << "the progress window was not closed";
    }
    progress.reset();
    if (lost) lost->Destroy();
    main->Destroy();
    test::Pump();
  }
}

}  // namespace
}  // namespace qrv
