// The box-loop oracle, without a window: the same box shown again with no
// change of the user's between (a refusal that comes back at every focus
// change, box after box) is a finding at its second return, long before
// the walk would end in a hang.
//
// A box counts as about the control the user changed last before it first
// came up, and about the field typed into last before it (a field is
// checked once the focus has left it, so its box may come up only after
// the next control was clicked or picked); changing either again (typing
// into the field anew) or asking the program something (a button, a
// command, a page, a close) starts its count afresh: a refusal may answer
// each of those. Answering the box itself,
// moving to another control or changing that one does not. Every key and
// click that reaches a control counts, not only the step that sent them: a
// text typed key by key may be refused at several of its keys.
//
// A device that does not answer fails every exchange, and its failures are
// told one box each (a box per failed try of a read, per block a write
// could not confirm): while the walk holds the devices stopped, such a
// box comes back as often as the one request fails, so it is a loop only
// once it has come back more often than any request makes tries.
//
// A refusal is judged by its field too: a box that came up once a field
// lost the focus is that field's refusal, and the same box
// back at a later loss of its focus is its return, whatever the user changed
// elsewhere between (the click that took the focus, a key in the next
// field): only typing into that field again, or a request, starts its count
// afresh. A field the program itself put a refused value back into is left
// box after box so. Checks run in the order their fields were left: of the
// fields left whose checks have not run yet (the refused one, then the next
// one typed by events and left at once), the first left is the one whose
// box comes up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "automation/core/explore_walk.h"

namespace qrv::explore {

enum class StepKind {
  Answer,   // a step on the box itself
  Change,   // a control's value typed, picked or ticked
  Request,  // the program asked to do something
  Neutral,  // nothing the program sees (the simulators stopped)
};

// What a step of the action is; onBox: it was taken on a message box.
StepKind KindOf(Action action, bool onBox);

class BoxLoopWatch {
 public:
  // A step the walk took; control names the changed control for a Change.
  void Step(StepKind kind, const std::string& control = "");
  // A key typed into a control (a character, a deletion): a Change of it.
  void Typed(const std::string& control);
  // A click on a grid's cell: a Change of it, and a box right after it
  // answers that click (a tick cell refuses each click on a row it cannot
  // mark), as a box right after a key answers the key.
  void ClickedCell(const std::string& cell);
  // A field lost the focus (its check runs now, or once the toolkit is done
  // with the move, when the focus may be back): a box before the next one
  // is its refusal (the field left last, at a box's first showing).
  void Left(const std::string& field);
  // The field's check, as it was left last, has run (its box came up then,
  // or none will).
  void Checked(const std::string& field);
  // The checks of the fields left before field (as it was left last) have
  // run: a program queues each check as its field loses the focus, so
  // those queued ahead of field's own are done once a turn queued with it
  // comes (two fields left in one turn, the first taken, the second refused).
  void CheckedBefore(const std::string& field);
  // The walk stopped (true) or started the devices.
  void DevicesStopped(bool stopped);
  // A box came up (box: its title and text); the finding at its second
  // return (with the devices stopped since its first showing: once it has
  // come back more often than a request makes tries), else "".
  std::string Shown(const std::string& box);
  // The field the box shown last refused as it lost the focus; "" when
  // that box was no field's refusal.
  const std::string& RefusedField() const { return m_refusedField; }

  // Returns a box may make, while the devices are stopped, before it is a
  // loop: a request's tries (five per block at most) and a sheet's failed
  // blocks, each told once, stay below it.
  static constexpr int kReturnsWhileDevicesStopped = 12;

 private:
  void ForgetLeft(const std::string& field);
  struct Seen {
    std::string about;  // the control changed last before its first showing
    std::string typed;  // the field typed into last before it
    int showings = 0;
    bool devicesStopped = false;  // at its first showing or since
    bool found = false;
    bool onLeaving = false;  // first came up as the field typed into last lost the focus
    bool changedSince = false;  // of such a box: its other control changed since it came up
  };
  std::map<std::string, Seen> m_boxes;
  std::string m_lastChanged;
  std::string m_lastTyped;
  std::string m_typedInto;  // the control of the last key or cell click, while nothing else came after it
  std::vector<std::string> m_left;  // the fields left since the last box and not typed into since, in order
  std::vector<std::string> m_checked;  // those of them whose check has run
  std::string m_refusedField;
  bool m_devicesStopped = false;
};

}  // namespace qrv::explore
