/*
 * Checks the text form of a recorded walk and two rules on the lines and window names in it. The
 * text is a seed line, then runs of consecutively numbered steps whose fields are tab-separated
 * name=value pairs with backslash escapes. ReadRecordedWalk yields a walk or an error;
 * RecordedWalkText turns a walk back into text, and Slice cuts a stretch that can stand as a walk
 * itself. The two-run constant serves the reading, writing and slicing tests, so a change to it
 * shifts the expectations in all three.
 */
#include "automation/core/recorded_walk.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

// Two program runs, the second begun after the main window was closed; a
// typed text with a tab, a backslash, a line end and a control byte.
constexpr char kTwoRuns[] =
    "# KQ-40's SNMP community typed too long\n"
    "walk 76102\n"
    "run 1243\n"
    "step 1243\twindow=main\tcontrol=menu 5012\taction=menu\tvariant=17\tline=main: menu 5012\n"
    "step 1244\twindow=wxDialog 'SNMP'\tcontrol=wxPanel:panel#0/wxTextCtrl:text#2\taction=edit\tvariant=40"
    "\ttext=a\\tb\\\\c\\nd\\x01\thow=keys, click, return\tline=window 'SNMP': edit #-31990 <- 'a b\\\\c d' (keys, return)\n"
    "step 1245\twindow=main\taction=close-main\tvariant=0\tline=main: close-main forced\n"
    "run 1246\n"
    "step 1246\twindow=main\tcontrol=wxTreeCtrl:treeCtrl#0\taction=tree\tvariant=3\n";

// The constant doubles its backslashes for C++, so the recorded text holds the two characters \t
// where a tab was typed. Reading must turn such pairs back into single characters, while the real
// tabs between fields stay separators.
TEST(RecordedWalk, ReadsEveryFieldOfItsOwnText) {
  const RecordedRead read = ReadRecordedWalk(kTwoRuns);
  ASSERT_TRUE(read.walk) << read.error;
  const RecordedWalk& walk = *read.walk;
  EXPECT_EQ(walk.seed, 76102u);
  EXPECT_EQ(walk.runs, (std::vector<int>{1243, 1246}));
  // Steps of both runs lie in one flat list, and runs holds just the number at which each begins.
  // So steps[3] is the first step of the run that begins at 1246.
  ASSERT_EQ(walk.steps.size(), 4u);
  const RecordedStep& typed = walk.steps[1];
  EXPECT_EQ(typed.number, 1244);
  EXPECT_EQ(typed.window, "wxDialog 'SNMP'");
  EXPECT_EQ(typed.control, "wxPanel:panel#0/wxTextCtrl:text#2");
  EXPECT_EQ(typed.action, Action::Edit);
  EXPECT_EQ(typed.variant, 40);
  EXPECT_EQ(typed.text, std::string("a\tb\\c\nd\x01"));
  EXPECT_EQ(typed.how, "keys, click, return");
  EXPECT_EQ(typed.line, "window 'SNMP': edit #-31990 <- 'a b\\c d' (keys, return)");
  // A step on a window as a whole has no control field, and its absence reads as an empty string,
  // not as an error. A missing window or action is refused instead.
  EXPECT_EQ(walk.steps[2].control, "");
  EXPECT_EQ(walk.steps[2].action, Action::CloseMain);
  EXPECT_EQ(walk.steps[3].line, "") << "a step written by hand names no line";
  // The comparison is by address: Find must point into the walk's own steps, not at a copy. 1242
  // and 1247 lie one before and one past the recorded numbers.
  EXPECT_EQ(walk.Find(1245), &walk.steps[2]);
  EXPECT_EQ(walk.Find(1242), nullptr);
  EXPECT_EQ(walk.Find(1247), nullptr);
}

TEST(RecordedWalk, WritesTheTextItReads) {
  const RecordedRead read = ReadRecordedWalk(kTwoRuns);
  ASSERT_TRUE(read.walk) << read.error;
  const std::string text = kTwoRuns;
  // The leading comment line is not kept by the reader, so the comparison starts at the seed line.
  // From there the match is byte for byte: the writer must keep the field order and the escapes,
  // write variant=0, and leave out fields the step did not have.
  EXPECT_EQ(RecordedWalkText(*read.walk), text.substr(text.find("walk ")));
}

// A drop-down's step names the item it picked (the walk may have picked
// another than its variant's, as a user picks another than shown); one
// without it, written by hand or before, leaves the item to its variant.
TEST(RecordedWalk, ADropDownsStepKeepsTheItemItPicked) {
  const std::string text =
      "walk 786\n"
      "run 0\n"
      "step 0\twindow=wxDialog 'Settings'\tcontrol=wxChoice:choice#1\taction=choice\tvariant=34\titem=2"
      "\tline=window 'Settings': choice #-31990 2 'BOOTP'\n"
      "step 1\twindow=wxDialog 'Settings'\tcontrol=wxChoice:choice#1\taction=choice\tvariant=34\n";
  const RecordedRead read = ReadRecordedWalk(text);
  ASSERT_TRUE(read.walk) << read.error;
  EXPECT_EQ(read.walk->steps[0].item, 2);
  // -1 stands for no item given, which leaves 0 free as a real first item. The reader refuses a
  // written item=-1, so the writer has to omit the field here for its text to be readable again.
  EXPECT_EQ(read.walk->steps[1].item, -1);
  EXPECT_EQ(RecordedWalkText(*read.walk), text);
  EXPECT_EQ(read.walk->steps[0].text, "");
}

TEST(RecordedWalk, ASliceBeginsARunAtItsFirstStep) {
  const RecordedWalk walk = *ReadRecordedWalk(kTwoRuns).walk;
  // Both ends are included: 1244 to 1246 keeps three steps.
  const RecordedWalk slice = walk.Slice(1244, 1246);
  EXPECT_EQ(slice.seed, 76102u);
  // The run that began at 1243 lost its first step, so its start moves to 1244, while 1246 stays.
  // Keeping 1243 would give a text whose run line disagrees with the step after it, which the
  // reader refuses.
  EXPECT_EQ(slice.runs, (std::vector<int>{1244, 1246}));
  ASSERT_EQ(slice.steps.size(), 3u);
  EXPECT_EQ(slice.steps.front().number, 1244);
  // A run that begins past the slice's end is dropped with its steps, here the one at 1246. A
  // range outside the walk gives an empty slice.
  EXPECT_EQ(walk.Slice(1243, 1244).runs, (std::vector<int>{1243}));
  EXPECT_TRUE(walk.Slice(1300, 1400).steps.empty());
}

// Errors found on a line carry its number, counted from 1, while those that show up when the text
// runs out say "at its end".
TEST(RecordedWalk, RefusesWhatItNeverWritesNamingTheLine) {
  const std::string head = "walk 1\nrun 5\n";
  const std::string good = "step 5\twindow=main\taction=escape\tvariant=0\n";
  // The numeric cases sit at the limits: 2147483648 is one more than a 32-bit int holds, and the
  // seed of twenty nines is more than 64 bits hold. A variant or an item may not be negative
  // either.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "at its end: no 'walk <seed>' line"},
      {"run 5\n" + good, "line 1: a walk begins with 'walk <seed>'"},
      {"walk -1\n", "line 1: a walk begins with 'walk <seed>'"},
      {"walk 99999999999999999999\n", "line 1: a walk begins with 'walk <seed>'"},
      {"walk 1\n", "at its end: no steps"},
      {"walk 1\n" + good, "line 2: a step before the first 'run'"},
      {head + "step 6\twindow=main\taction=escape\tvariant=0\n", "line 3: step 5 expected"},
      {head + good + "step 7\twindow=main\taction=escape\tvariant=0\n", "line 4: step 6 expected"},
      {head + good + "run 7\n", "line 4: a run begins at step 6, not 7"},
      {head + good + "run 6\n", "at its end: a run without steps"},
      {head + "run 5\n", "line 3: a run without steps"},
      {head + "step 5\taction=escape\tvariant=0\n", "line 3: no window"},
      {head + "step 5\twindow=main\tvariant=0\n", "line 3: no action"},
      {head + "step 5\twindow=main\taction=jump\n", "line 3: no action named 'jump'"},
      {head + "step 5\twindow=main\taction=escape\tvariant=-2\n", "line 3: variant is no number"},
      {head + "step 5\twindow=main\taction=escape\tvariant=2147483648\n", "line 3: variant is no number"},
      {head + "step 5\twindow=main\twindow=box\taction=escape\n", "line 3: window given twice"},
      {head + "step 5\twindow=main\taction=choice\titem=-1\n", "line 3: item is no number"},
      {head + "step 5\twindow=main\taction=choice\titem=one\n", "line 3: item is no number"},
      {head + "step 5\twindow=main\taction=escape\tcolour=red\n", "line 3: an unknown field 'colour'"},
      {head + "step 5\twindow=main\taction=escape\tnothing\n", "line 3: a field without '='"},
      {head + "step 5\twindow=main\\q\taction=escape\n", "line 3: a bad escape in window"},
      {head + "step 5\twindow=main\\x4\taction=escape\n", "line 3: a bad escape in window"},
      {head + "step 5\twindow=main\\\taction=escape\n", "line 3: a bad escape in window"},
      {head + "step five\twindow=main\taction=escape\n", "line 3: no step number"},
      {head + "stride 5\n", "line 3: neither 'run' nor 'step'"},
  };
  for (const auto& c : cases) {
    const RecordedRead read = ReadRecordedWalk(c.text);
    EXPECT_FALSE(read.walk) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

TEST(RecordedWalk, AStepLineIsTheSameWhateverNumbersItsControlsGot) {
  // What may differ is the number after # and that of a menu or tool, a percentage in brackets at
  // a title's end, even when one side has none, and the random part of the temporary folder's
  // name. Anything else must match: '#12' against '#13' differs because it is quoted text, and so
  // do a cell's row and column, the way of input in parentheses, and the numbers of an extra line.
  const struct {
    const char* recorded;
    const char* now;
    bool same;
  } cases[] = {
      {"window 'SNMP': edit #-31990 <- '7' (keys, tab)", "window 'SNMP': edit #-31975 <- '7' (keys, tab)", true},
      {"window 'A': button #5100 'OK' (click)", "window 'A': button #5101 'OK' (click)", true},
      {"window 'A': button #5100 'OK' (click)", "window 'A': button #5100 'OK'", false},
      {"window 'A': cell #-3 (2,1) <- 'x'", "window 'A': cell #-3 (1,2) <- 'x'", false},
      {"window 'A': edit #-3 <- '#12'", "window 'A': edit #-3 <- '#13'", false},
      {"main: menu -7934", "main: menu -7950", true},
      {"main: tool 57603 (click)", "main: tool 57610 (click)", true},
      {"main: tool 57603 (click)", "main: tool 57603", false},
      {"main: extra listcell 0 6 4294967296", "main: extra listcell 0 6 4294967295", false},
      {"window 'A': menu 12", "window 'A': menu 13", true},
      {"window 'Processing... [10%]': close", "window 'Processing... [63%]': close", true},
      {"window 'Processing...': close", "window 'Processing... [3%]': close", true},
      {"window 'Processing [a%]': close", "window 'Processing [b%]': close", false},
      {"main: menu -7920 'File' '1 /tmp/blx_program_yV1Ldn/Kesto d...'",
       "main: menu -7920 'File' '1 /tmp/blx_program_x2p6QW/Kesto d...'", true},
      {"main: menu -7920 'File' '1 /tmp/a/Kesto demo.blx'", "main: menu -7920 'File' '1 /tmp/a/Orunel demo.blx'",
       false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameStepLine(c.recorded, c.now), c.same) << c.recorded << " / " << c.now;
}

// A frame of the program's own comes and goes as it works; its main window,
// boxes and dialogs stay until someone closes them.
TEST(RecordedWalk, OnlyAFrameBesideTheMainWindowWorksByItself) {
  // A name is the window's class followed by its quoted title, and it is the class that counts. A
  // dialog titled 'Frame' therefore does not pass, nor does the bare word without a class.
  EXPECT_TRUE(WorksByItself("wxFrame 'Processing...'"));
  EXPECT_TRUE(WorksByItself("wxPreviewFrame 'Print Preview'"));
  EXPECT_FALSE(WorksByItself("main"));
  EXPECT_FALSE(WorksByItself("wxDialog 'KQ40-0209'"));
  EXPECT_FALSE(WorksByItself("wxGenericMessageDialog 'Frame'"));
  EXPECT_FALSE(WorksByItself("toolkit dialog"));
  EXPECT_FALSE(WorksByItself("Frame"));
}

}  // namespace
}  // namespace qrv::explore
