// The item lists of a Modbus-advanced set: one list per table, two per
// host. The item views CFormCOMRead / CFormCOMWrite (node types 16 and 17)
// and the wizard's pages CFastCOMReadDlg / CFastCOMWriteDlg show the same
// lists; the pages use the wizard's shorter texts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/modadv_editors.h"
#include "brellix/core/views/list_model.h"

namespace blx::editors {

class ModAdvItemList {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, RecordEdits& edits, ClipboardStreams& clipboard, ProjectSide& side,
          DeviceAreas& areas, const ModuleCatalogue& catalogue, Notifier* notifier)
        : records(records),
          edits(edits),
          clipboard(clipboard),
          side(side),
          areas(areas),
          catalogue(catalogue),
          notifier(notifier) {}
    ProjectRecords& records;
    RecordEdits& edits;
    ClipboardStreams& clipboard;
    ProjectSide& side;
    DeviceAreas& areas;
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
  };

  enum : int { kCmdCopy = 57634, kCmdCut = 57635, kCmdPaste = 57637, kCmdDelete = 10054 };
  enum class Menu { kNone, kList, kTree };

  ModAdvItemList(const Parts& project, int table, bool wizard);

  int Table() const { return m_table; }
  int ListId() const { return 1850 + m_table; }
  int AddCommand() const { return 10110 + m_table; }
  std::string Format() const;
  views::ListModel& List() { return m_list; }

  void SetSet(int set) { m_set = set; }
  void BuildColumns();
  void Fill();

  // Runs the item editor modally after its start; true on OK.
  std::function<bool(CFormCOMRWDlg&)> runEditor;

  void OnCheckbox(int row, int column);
  void OnDblClk(int row, int column);
  void OnKeyDown(int key);
  void OnCommand(int id);
  bool IsCommandEnabled(int id, bool clipboardHasFormat) const;
  Menu ContextMenu() const;

 private:
  int RowCount() const;
  void SelectRow(int row);
  void Copy();
  void Delete();

  Parts m_project;
  int m_table;
  bool m_wizard;
  int m_set = -1;
  views::ListModel m_list;
};

// A host of two lists (Read Bit and Read Word, or Write Bit and Write
// Word) with the focused one taking the commands.
class ModAdvItemHost {
 public:
  using Parts = ModAdvItemList::Parts;
  ModAdvItemHost(const Parts& project, bool write, bool wizard);
  virtual ~ModAdvItemHost() = default;

  ModAdvItemList& First() { return m_lists[0]; }
  ModAdvItemList& Second() { return m_lists[1]; }
  // Item views: the set from the document's selection; pages: the wizard's.
  void OnInitialUpdate(int set);
  // The list with the keyboard focus: 0, 1 or -1 for neither.
  void SetFocusedList(int which) { m_focused = which; }
  // The add commands of both lists, and the shared ones on the focused list.
  bool Handles(int id) const;
  void OnCommand(int id);
  // Unchanged (nullopt-like -1) when neither list has the focus.
  int CommandState(int id, bool clipboardHasFormat) const;

 private:
  std::array<ModAdvItemList, 2> m_lists;
  int m_focused = -1;
};

class CFormCOMRead : public ModAdvItemHost {
 public:
  explicit CFormCOMRead(const Parts& project) : ModAdvItemHost(project, false, false) {}
};
class CFormCOMWrite : public ModAdvItemHost {
 public:
  explicit CFormCOMWrite(const Parts& project) : ModAdvItemHost(project, true, false) {}
};
class CFastCOMReadDlg : public ModAdvItemHost {
 public:
  explicit CFastCOMReadDlg(const Parts& project) : ModAdvItemHost(project, false, true) {}
};
class CFastCOMWriteDlg : public ModAdvItemHost {
 public:
  explicit CFastCOMWriteDlg(const Parts& project) : ModAdvItemHost(project, true, true) {}
};

}  // namespace blx::editors
