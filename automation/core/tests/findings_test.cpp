/*
 * Checks how the text a walked program prints becomes a pass or a fail. Findings picks the failing
 * lines out of raw text, ReadRun reads a whole run's output into steps, findings and an end mark,
 * and Judge weighs such output together with the exit status and says whether to go on, and from
 * which step. The cases feed literal log lines, so no program is started here.
 */
#include "automation/core/findings.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

TEST(ExploreFindings, ReportsFailAndTheToolkitsStartLineDoesNot) {
  struct Case {
    const char* line;
    bool fails;
  };
  const Case cases[] = {
      {"assert ../src/common/wincmn.cpp:123 \"IsShown()\" failed", true},
      {"(Quorvin:4711): Gtk-CRITICAL **: 05:12:00.123: gtk_widget_show: assertion 'GTK_IS_WIDGET' failed", true},
      {"(Brellix:4711): GLib-GObject-WARNING **: 05:12:00.123: invalid cast", true},
      {"(Quorvin:4711): Gdk-ERROR **: 05:12:00.123: The program received an X Window System error.", true},
      {"==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020", true},
      {"common/ui/grid_adapter.cpp:40:7: runtime error: signed integer overflow", true},
      {"==4711== Invalid read of size 8", true},
      {"==4711== Invalid write of size 4", true},
      {"==4711== Invalid free() / delete / delete[] / realloc()", true},
      {"==4711== Process terminating with default action of signal 11 (SIGSEGV)", true},
      {"explore finding: hang: the event loop not served for 10 s", true},
      // The toolkit's own start-up line on a display without an accessibility bus.
      {"(Quorvin:4711): dbind-WARNING **: 05:12:00.1: Couldn't connect to accessibility bus: Failed", false},
      {"** (Quorvin:4711): WARNING **: 05:12:00.1: a warning without a domain", true},
      {"** (Quorvin:4711): WARNING **: 05:46:42.165: Couldn't connect to D-Bus system bus, Could not connect", false},
      // What the programs write on their own, and a message.
      {"dialog 146: The dialog has no answer", false},
      {"(Quorvin:4711): Gtk-Message: 05:12:00.1: Failed to load module \"canberra-gtk-module\"", false},
      {"no assert here", false},
  };
  for (const Case& c : cases) {
    // The line sits between two plain ones, so a count of 1 also shows that its neighbours are not
    // taken along with it.
    const auto found = Findings(std::string("before\n") + c.line + "\nafter\n");
    EXPECT_EQ(found.size(), c.fails ? 1u : 0u) << c.line;
    // EXPECT_EQ goes on after a failure, so without the empty check a missed line would read
    // found[0] of an empty vector.
    if (c.fails && !found.empty()) {
      EXPECT_EQ(found[0], c.line);
    }
  }
}

TEST(ExploreFindings, EveryFailingLineInOrder) {
  const auto found = Findings("assert a.cpp:1 x\nfine\n==1== Invalid read of size 1\n");
  EXPECT_EQ(found, (std::vector<std::string>{"assert a.cpp:1 x", "==1== Invalid read of size 1"}));
  EXPECT_TRUE(Findings("").empty());
}

// Holds the allowlist from both sides: each entry has to take effect, and what no entry names has
// to stay a finding.
TEST(ExploreFindings, KnownFaultsExcuseOnlyTheirOwnLines) {
  // Every entry of the allowlist names its fault and either lines or a situation.
  for (const KnownFault& fault : KnownFaults()) {
    ASSERT_NE(fault.name, nullptr);
    EXPECT_TRUE(fault.pattern || fault.avoid) << fault.name;
    if (fault.pattern) {
      // The prefix gives the line the opening of an assert report, the same that is still counted
      // for unrelated.cpp below, so it is the pattern that has to excuse it.
      EXPECT_TRUE(Findings(std::string("assert ") + fault.pattern).empty()) << fault.name;
    }
    if (fault.avoid) {
      EXPECT_TRUE(Avoided(fault.avoid)) << fault.name;
    }
  }
  EXPECT_FALSE(Avoided("no such situation"));
  EXPECT_EQ(Findings("assert unrelated.cpp:1 x").size(), 1u);
}

}  // namespace
}  // namespace qrv::explore

namespace qrv::explore {
namespace {

// Steps are read only up to the first finding, since a later step cannot have caused it, while
// findings are gathered to the end of the output.
TEST(ExploreReadRun, StepsUpToTheFirstFindingAndTheEnd) {
  std::string output;
  for (int step = 0; step < 13; ++step) output += "explore step " + std::to_string(step) + ": menu " + std::to_string(step) + "\n";
  output += "(Quorvin:1): Gtk-CRITICAL **: gtk_widget_show: assertion failed\n";
  output += "explore step 13: cancel\n==1== Invalid read of size 4\n";
  const RunOutcome outcome = ReadRun(output);
  // Step 13 is printed after the Gtk-CRITICAL line, so the last step that counts is 12.
  EXPECT_EQ(outcome.lastStep, 12);
  // Of the 13 steps 0 to 12 the last ten are kept, which makes 3 the oldest.
  ASSERT_EQ(outcome.steps.size(), 10u);
  EXPECT_EQ(outcome.steps.front(), "3: menu 3");
  EXPECT_EQ(outcome.steps.back(), "12: menu 12");
  // The invalid read after step 13 counts too, although that step itself is left out.
  EXPECT_EQ(outcome.findings.size(), 2u);
  EXPECT_FALSE(outcome.done);

  const RunOutcome clean = ReadRun("explore step 0: escape\nexplore step 1: ok\nexplore done\n");
  EXPECT_EQ(clean.lastStep, 1);
  EXPECT_TRUE(clean.findings.empty());
  EXPECT_TRUE(clean.done);
  // Without a step line the result is -1, as 0 is a real step number.
  EXPECT_EQ(ReadRun("nothing\n").lastStep, -1);
}

}  // namespace
}  // namespace qrv::explore

namespace qrv::explore {
namespace {

// Exit status 0 alone is not enough to go on: the output must also show that a step asked the
// program to end, and hold no finding.
TEST(ExploreJudge, FindingsCrashesExitsAndEarlyEndsFailAClosedMainWindowGoesOn) {
  const std::string steps =
      "explore step 5: main: menu 1\nexplore step 6: main: close-main forced\nexplore end asked after step 6\n";
  // The same walk as above without a close or a line that an end was asked, so an exit with status
  // 0 after it is a failure.
  const std::string exited = "explore step 5: main: menu 1\nexplore step 6: window 'Sheet': ok\n";
  struct Case {
    const char* name;
    // A negative status is the signal that ended the program, so -11 is reported as signal 11; a
    // positive one is its exit code.
    int exitStatus;
    std::string output;
    bool failed, done;
    // The step the walk resumes at, one past the last one taken: 6 + 1 = 7. It is compared only
    // where the run did not fail, so the 0 of the failing cases means nothing.
    int next;
    const char* symptom;
  };
  // A finding takes precedence over the way the program ended: the memory checker case exits with
  // 97, yet its symptom is the invalid read and not the exit code.
  const Case cases[] = {
      {"clean end", 0, steps + "explore done after step 6\n", false, true, 7, ""},
      {"main window closed by step 6", 0, steps, false, false, 7, ""},
      // Ended at once, or after a box that the close brought up.
      {"an Exit asked at step 5, No in its box at 6", 0,
       "explore step 5: main: menu 5002\nexplore end asked after step 5\nexplore step 6: box 'Save?': cancel\n",
       false, false, 7, ""},
      {"the main window destroyed from outside", 0,
       "explore step 6: main: outside-destroy main\nexplore end asked after step 6\n", false, false, 7, ""},
      {"an _exit(0) in the middle of the walk", 0, exited, true, false, 0,
       "step 6: the program ended by itself: no step asked it to end"},
      {"a close refused, then the program gone", 0,
       "explore step 4: main: close-main\nexplore end asked after step 4\nexplore step 5: window 'Save?': cancel\n"
       "explore step 6: main: menu 3\n",
       true, false, 0, "step 6: the program ended by itself: no step asked it to end"},
      {"crash", -11, steps, true, false, 0, "step 6: crash: signal 11"},
      {"memory checker", 97, steps + "==9== Invalid read of size 8\n", true, false, 0,
       "step 6: ==9== Invalid read of size 8"},
      {"exit code", 3, steps, true, false, 0, "step 6: the program ended with exit code 3"},
      {"no step taken", 0, "", true, false, 0, "step -1: the program ended before step 5"},
      {"a finding although it ended well", 0, steps + "explore finding: hang\nexplore done\n", true, false, 0,
       "step 6: explore finding: hang"},
  };
  for (const Case& c : cases) {
    // Seed 31, started at step 5; that start is what the case without any step names in "ended
    // before step 5".
    const Verdict v = Judge(31, 5, c.exitStatus, c.output);
    EXPECT_EQ(v.failed, c.failed) << c.name;
    EXPECT_EQ(v.done, c.done) << c.name;
    if (!c.failed) {
      EXPECT_EQ(v.next, c.next) << c.name;
    }
    if (c.failed) {
      // rfind from position 0 matches only at the start of the report, and the newline makes the
      // symptom end there; the lines that follow are not compared.
      EXPECT_EQ(v.report.rfind(std::string("explore: seed 31, ") + c.symptom + "\n", 0), 0u) << c.name << "\n" << v.report;
    }
  }
}

}  // namespace
}  // namespace qrv::explore

namespace qrv::explore {
namespace {

// GDK's line on a window another client destroyed, and GTK's own frame
// clock lines: no finding after the walk's outside destroy, a finding
// anywhere else; the two general criticals only beside the frame clock's.
TEST(ExploreFindings, TheToolkitsLinesOnAWindowLossOnlyAfterTheOutsideDestroy) {
  const std::string loss = "(Brellix:9): Gdk-WARNING **: 10:00:00.1: GdkWindow 0x1a00004 unexpectedly destroyed\n";
  const std::string clock =
      "(Brellix:9): Gdk-CRITICAL **: 10:00:00.1: gdk_frame_clock_end_updating: assertion 'GDK_IS_FRAME_CLOCK' failed\n"
      "(Brellix:9): GLib-GObject-CRITICAL **: 10:00:00.1: g_signal_handler_disconnect: assertion "
      "'G_TYPE_CHECK_INSTANCE (instance)' failed\n";
  const std::string critical = "(Brellix:9): Gtk-CRITICAL **: 10:00:00.2: gtk_widget_get_window: assertion failed\n";
  const std::string destroy = "explore step 3: window 'Packet Edit': outside-destroy 'Packet Edit'\n";
  const std::string before = "explore step 2: main: menu 1\n";
  EXPECT_TRUE(ReadRun(before + destroy + loss + clock).findings.empty());
  // The destroy step excuses the loss line but not each critical after it, so 1 finding is left of
  // the two lines.
  EXPECT_EQ(ReadRun(before + destroy + loss + critical).findings.size(), 1u);
  EXPECT_EQ(ReadRun(before + loss).findings.size(), 1u);
  // The clock text holds two log lines, and without a destroy step before them each one is a
  // finding.
  EXPECT_EQ(ReadRun(before + clock).findings.size(), 2u);
  EXPECT_EQ(ReadRun(before + destroy + "(Brellix:9): GLib-GObject-CRITICAL **: g_signal_handler_disconnect: "
                                      "assertion 'G_TYPE_CHECK_INSTANCE (instance)' failed\n")
                .findings.size(),
            1u);
}

}  // namespace
}  // namespace qrv::explore
