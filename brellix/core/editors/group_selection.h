// The sequence's group pickers "Group Select" (135) and "Error Group
// Select" (136). Both read the document only; the sequence view adds or
// changes the entries with what they return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/core/views/list_model.h"

namespace blx::editors {

// What both pickers share: the group list of the selected sequence, the
// list control and the text of the box when the sequence has none.
class SequenceGroupPicker : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, NameLists& names, const blx::Selection& selection, Notifier* notifier)
        : records(records), names(names), selection(selection), notifier(notifier) {}
    ProjectRecords& records;
    NameLists& names;
    const blx::Selection& selection;
    Notifier* notifier;
  };

  int m_nScrollWidth = 16;
  int m_nGroupListIndex = -1;

  const std::string& CloseMessage() const { return m_closeMessage; }
  views::ListModel& List() { return m_list; }

 protected:
  explicit SequenceGroupPicker(const Parts& project) : m_project(project) {}
  // Finds the sequence's group list and empties the list control; false
  // (with the box's text) when the sequence names no existing group list.
  bool OpenGroupList();

  Parts m_project;
  views::ListModel m_list;
  std::string m_closeMessage;
};

class CDevGrpSelDlg : public SequenceGroupPicker {
 public:
  enum : int { kDialogId = 135, kList = 1780 };

  explicit CDevGrpSelDlg(const Parts& project) : SequenceGroupPicker(project) {}
  int m_nListWidth = 480;
  // Results in row order: the ticked groups' ids and their error groups.
  std::vector<std::uint16_t> m_groups;
  std::vector<std::uint16_t> m_errorGroups;

  bool OnInitDialog();
  bool OnOK();
};

class CDevErrGrpSelDlg : public SequenceGroupPicker {
 public:
  enum : int { kDialogId = 136, kList = 1780 };

  explicit CDevErrGrpSelDlg(const Parts& project);
  int m_nListWidth = 300;
  int m_nChosenRow = -1;
  // In: the entry's error group; out: the chosen one, 0 for none.
  std::uint16_t m_nErrorGroupId = 0;

  bool OnInitDialog();
  bool OnOK();
};

}  // namespace blx::editors
