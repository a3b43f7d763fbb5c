// A page's window timer under a tick slower than its period (a monitor's
// poll of a slow link, any tick under the memory checker): the events
// queued meanwhile are still served between the ticks, a tick is never
// taken inside a running one (a box it shows runs a loop of its own), and a
// tick already queued does not run once its timer is stopped or gone.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <memory>

#include "modules/framework/ui/window_timer.h"
#include "support/wx_test_app.h"

namespace {

using fw::ui::WindowTimer;

// Runs an event loop of its own until quit, or for ms at most.
void RunLoop(wxGUIEventLoop& loop, int ms) {
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
  deadline.StartOnce(ms);
  loop.Run();
}

TEST(FrameworkWindowTimer, ATickSlowerThanItsPeriodLeavesTheQueuedEventsServed) {
  qrv::test::EnsureWxApp();
  wxGUIEventLoop loop;
  WindowTimer timer;
  int ticks = 0;
  int ticksBeforeTheQueuedCall = -1;
  timer.tick = [&] {
    ++ticks;
    if (ticks == 1) wxTheApp->CallAfter([&] { ticksBeforeTheQueuedCall = ticks; });
    wxMilliSleep(60);  // three periods
    if (ticks == 30) loop.ScheduleExit();
  };
  timer.SetTimer(1, 20);
  RunLoop(loop, 5000);
  timer.KillTimer(1);
  qrv::test::Pump(50);
  EXPECT_GE(ticks, 2);
  ASSERT_NE(ticksBeforeTheQueuedCall, -1);
  EXPECT_LE(ticksBeforeTheQueuedCall, 2) << "after " << ticks << " ticks";
}

TEST(FrameworkWindowTimer, NoTickIsTakenInsideARunningOne) {
  qrv::test::EnsureWxApp();
  WindowTimer timer;
  int running = 0;
  int deepest = 0;
  int ticks = 0;
  timer.tick = [&] {
    ++ticks;
    ++running;
    deepest = std::max(deepest, running);
    // A box's loop inside the tick, ten periods long.
    if (ticks == 1) {
      wxGUIEventLoop box;
      RunLoop(box, 200);
    }
    --running;
  };
  timer.SetTimer(1, 20);
  qrv::test::Pump(500);
  timer.KillTimer(1);
  EXPECT_GE(ticks, 2);  // the ticks went on after the box
  EXPECT_EQ(deepest, 1);
}

TEST(FrameworkWindowTimer, AQueuedTickIsDroppedOnceItsTimerIsStoppedOrGone) {
  qrv::test::EnsureWxApp();
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "gone" : "stopped");
    wxGUIEventLoop loop;
    auto timer = std::make_unique<WindowTimer>();
    bool ticked = false;
    timer->tick = [&ticked] { ticked = true; };
    bool queued = false;
    // From the queue: the timer comes due and its expiry queues the tick
    // behind this call, which then stops or removes the timer.
    wxTheApp->CallAfter([&] {
      timer->SetTimer(1, 10);
      wxMilliSleep(30);
      loop.Dispatch();  // the due timer, not the queue this call runs from
      queued = wxTheApp->HasPendingEvents();
      if (gone) timer.reset();
      else timer->KillTimer(1);
    });
    RunLoop(loop, 300);
    qrv::test::Pump(50);
    EXPECT_TRUE(queued);
    EXPECT_FALSE(ticked);
  }
}

}  // namespace
