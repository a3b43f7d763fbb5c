// A walk kept as the steps it took, not as a seed and a step range: each
// step names the window it was taken on by its stable identity, the control
// by its path in that window, the kind of step, the free number that picked
// row, key and way in, the text typed and the step line it wrote. A replay
// takes exactly these steps and fails where a window or control is not
// there, or where a step would now do something else than its line says,
// so a kept stretch still goes where its fault was or says it no longer does.
//
// The text form, one line each (fields separated by tabs, a field's tab,
// line end and backslash written \t, \n, \r, \\, other control bytes \xHH):
//   # a comment
//   walk <seed>
//   run <first step>                      (a program run begins)
//   step <n>  window=<identity>  control=<path>  action=<name>  variant=<n>  text=<typed>  item=<n>  how=<way>  line=<step line>
// window and action are needed; an empty or missing how or line is not
// compared (a step written by hand). A step is recorded as it was taken:
// the control typed into, the text typed and the item picked, whatever the
// walk's first choice named; item is written only for a drop-down's step
// (without it the variant picks the item).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/core/explore_walk.h"

namespace qrv::explore {

struct RecordedStep {
  int number = 0;
  std::string window;   // "main", "box 'Title'", "wxDialog 'Title'", "toolkit dialog", "context menu"
  std::string control;  // the target's path in the window; "" for a step without one
  Action action = Action::Escape;
  int variant = 0;
  std::string text;
  int item = -1;  // the item a drop-down's step picked; -1: the variant's
  // What the free number decided that the line does not say: keys or
  // events, the way into the control, how a typing was ended, where a
  // click went ("keys, click, tab"); "": not compared.
  std::string how;
  std::string line;  // what the step wrote on its line; "": not compared
};

struct RecordedWalk {
  std::uint64_t seed = 0;
  std::vector<int> runs;  // the step each program run began at, in order
  std::vector<RecordedStep> steps;  // numbered one after another

  // The step numbered so; nullptr when the walk holds none.
  const RecordedStep* Find(int number) const;
  // The steps from first to last (both held) with their runs; a run that
  // began before first begins at first.
  RecordedWalk Slice(int first, int last) const;
};

// The walk read from its text; an error naming the line and what is wrong
// there instead (nothing of a walk with an error is taken).
struct RecordedRead {
  std::optional<RecordedWalk> walk;
  std::string error;
};
RecordedRead ReadRecordedWalk(const std::string& text);

// The text form: a walk whole, or the lines a walk in progress appends.
std::string RecordedWalkText(const RecordedWalk& walk);
std::string RecordedWalkHeader(std::uint64_t seed);
std::string RecordedRunLine(int first);
std::string RecordedStepLine(const RecordedStep& step);

// The action named so in the step lines; none for an unknown name.
std::optional<Action> ActionNamed(const std::string& name);

// Whether a recorded window is one the program shows and takes away by
// itself as it works (a frame beside the main window: a device's progress,
// a preview), which a replay at another pace may find gone already.
bool WorksByItself(const std::string& window);

// A window's title without the share done a progress window shows in it
// ("Processing... [10%]": "Processing..."), which changes as it works.
std::string WithoutProgress(const std::string& title);

// A text without the names of the temporary folders in it ("/tmp/
// blx_program_x2p6QW/Kesto demo.blx": "/tmp/*/Kesto demo.blx"): each run of
// a walk has a folder of its own, which a menu of recent files names.
std::string WithoutTemporaryFolders(const std::string& text);

// Whether a step line written now says what the recorded one said; the
// numbers of controls and commands made at run time may differ (" #-31990",
// ": menu -7934", ": tool 57603"): the recorded path names those; so may a
// progress window's share done and the run's temporary folder.
bool SameStepLine(const std::string& recorded, const std::string& now);

}  // namespace qrv::explore
