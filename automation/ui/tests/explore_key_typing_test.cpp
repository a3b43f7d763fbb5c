// A typing by keys is judged by what its keys left: the field the focus
// leaves for the edit may show its box on the way, and the walk's next step
// runs inside that box's loop; the typing is not ended there before its
// keys were sent (it was judged by the edit's text from before, and the
// keys that then landed read as the program's change).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_targets.h"
#include "automation/ui/explore_x_input.h"
#include "common/ui/box_owner.h"
#include "common/ui/field_leave.h"
#include "common/ui/text_limit.h"
#include "common/ui/tests/support/error_output.h"
#include "common/ui/tests/support/input_taken_wait.h"
#include "common/ui/tests/support/modal_box_catcher.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using explore::Action;

using test::ErrorOutput;
using test::WaitForInputTaken;

TEST(ExploreKeyTyping, ATypingIsEndedOnlyOnceItsKeysAreSent) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  // Two start fields of four digits as a mapping page has them: the first
  // refuses "kq" with a box when it is left.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Mapping", wxPoint(40, 40), wxSize(360, 140));
  auto* panel = new wxPanel(frame);
  auto* left = new wxTextCtrl(panel, 1512, "kq");
  auto* start = new wxTextCtrl(panel, 1503, "2000");
  qrv::LimitTextChars(start, 4);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(left, 0, wxALL, 6);
  sizer->Add(start, 0, wxALL, 6);
  panel->SetSizer(sizer);
  frame->Show();

  qrv::ScriptHook::Commands commands;
  explore::StepLog log{0};
  explore::Actions actions(commands, log, {});
  explore::Oracles oracles(log, nullptr, 30);
  actions.Watch(oracles);
  bool endedInTheBox = false;
  qrv::BindLeaveCheck(*left, [&] {
    if (left->GetValue() != "kq") return;
    // The walk's tick inside the box's loop, before the box is answered.
    frame->CallAfter([&] { endedInTheBox = actions.EndKeyTyping(); });
    qrv::ShowMessageBox("The start is out of range", "KQ-60", wxOK | wxICON_EXCLAMATION, frame);
    left->ChangeValue("3000");
  });
  test::ModalBoxCatcher catcher;
  // The frame goes on every way out of the test, a failed assertion's too,
  // before the locals its leave check uses.
  struct FrameGoes {
    wxFrame* frame;
    ~FrameGoes() {
      frame->Destroy();
      test::Pump(50);
    }
  } goes{frame};
  explore::FocusForKeys(*left);
  explore::SendInputMark();
  WaitForInputTaken();
  ASSERT_EQ(wxWindow::FindFocus(), left);

  ErrorOutput errors;
  explore::Scene scene;
  scene.front = frame;
  explore::CollectTargets(frame, {}, scene.targets);
  ASSERT_EQ(scene.targets.edits.size(), 2u);
  explore::Step step;
  step.action = Action::Edit;
  step.target = scene.targets.edits[0] == start ? 0 : 1;
  step.variant = 120;  // by keys, clicked into, the step's own text, committed with Return
  step.text = "4294967296";
  actions.Perform(step, scene);
  WaitForInputTaken();
  // The next ticks: the typing ended, then judged.
  const bool ended = actions.EndKeyTyping();
  WaitForInputTaken();
  oracles.BeforeStep();
  const std::string output = errors.Text();

  EXPECT_EQ(catcher.boxes.size(), 1u);
  EXPECT_FALSE(endedInTheBox);
  EXPECT_EQ(output.find("lost input"), std::string::npos) << output;
  // The keys went into the start field when it had the focus after the box,
  // and its typing was ended then.
  // The keys went into the start field, which has the focus once the box
  // is gone, and that typing was ended then.
  EXPECT_TRUE(ended);
  EXPECT_EQ(start->GetValue(), "4294");
}

}  // namespace
