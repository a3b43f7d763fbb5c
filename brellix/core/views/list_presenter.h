// What each list view states of its own: its numbers, columns, row cells,
// and the rules of copy, delete, paste, add and edit, on the parts of the
// project it names. The shared frame (ItemListView) does the rest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/clipboard_streams.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/services.h"
#include "brellix/core/slot_summary.h"
#include "brellix/core/transfer_project.h"
#include "brellix/core/tree_selection.h"
#include "brellix/core/views/list_model.h"
#include "brellix/core/views/view_dialogs.h"

namespace blx {
struct ProjectParts;
}

namespace blx::views {

struct ViewTraits {
  int nodeType = 0;
  int listId = 0;
  int iconId = 0;
  int createCommand = 0;  // also the menu kind of both context menus
  int pasteType = 0;      // 0: no clipboard
  bool moves = false;     // the four move commands
  bool deletes = true;    // the Delete command and key
  bool single = false;    // single selection
};

// A header: UI text number with its default, and a width; rest takes what
// the columns before it leave of the list.
struct ColumnSpec {
  int uiText = 0;  // 0: the text is the default as it stands
  std::string fallback;
  int width = 0;
  bool rest = false;
  Colour headerColour = kBlack;
  Align align = Align::Centre;
  bool fitsCells = false;  // as wide as its widest cell text (a column of labels)
};

// Catalogue message 20: the record, then its user.
void RefuseInUse(Notifier& notifier, const std::string& record, const std::string& user);
std::string Format(const char* format, int value);
// A cell of a decimal number.
ListCell NumberCell(int value);
// A number shown only when it is not 0.
ListCell NonZeroCell(int value);
// How many records of a kind the project may hold when each module
// position takes perPosition of them: eight positions on the Kesto
// controller, the used slots of the racks; none for another family.
int PositionLimit(const ProjectRecords& records, SlotSummary& slots, int perPosition);
// The change of a view that renamed or moved a record the tree shows.
WindowChange TreeMadeAnew();
// Deletes the chosen rows (ascending) one by one, each index moved up by
// the rows deleted before it; the workspace tree is then made anew.
WindowChange DeleteRowsAndRebuild(const std::vector<int>& rows, const std::function<void(int)>& deleteOne);

// A view made on the parts it names. What the project's window should show
// after a delete or an edit (the tree made anew) it returns, and the view's
// owner shows it.
class ListPresenter {
 public:
  virtual ~ListPresenter() = default;
  virtual ViewTraits Traits() const = 0;
  virtual std::vector<ColumnSpec> Columns() = 0;
  // -1 leaves the list empty.
  virtual int RecordCount() = 0;
  // The cells of columns 1.. of record i; false when the record is missing.
  virtual bool Row(int i, std::vector<ListCell>& cells) = 0;
  // Whether the node menu (create, paste) is offered with no row selected.
  virtual bool BelowLimit() = 0;
  virtual void Copy(const std::vector<int>& /*rows*/) {}
  virtual WindowChange Delete(const std::vector<int>& rows) = 0;
  virtual WindowChange Cut(const std::vector<int>& rows);
  // Returns the row to select afterwards (count less 1).
  virtual int Paste() { return RecordCount() - 1; }
  virtual bool Add() = 0;
  // The create command; true refills. Views whose add opens a dialog override it.
  virtual bool AddWith(ViewDialogs& /*dialogs*/) { return Add(); }
  virtual WindowChange Edit(int row, ViewDialogs& dialogs) = 0;
  // Moves (command and sequence views): the row selected afterwards, -1 none.
  virtual int Move(int /*command*/, int /*row*/) { return -1; }
  // Cell edits of the port views; false refuses.
  virtual void OnCombo(int /*row*/, int /*column*/, const std::string& /*text*/) {}
  virtual bool OnEdit(int /*row*/, int /*column*/, const std::string& /*text*/) { return true; }
  // The image of record i's row.
  virtual int RowImage(int /*i*/) { return 0; }
};

// What the views of a project's record lists name of it: the records with
// their adds, the clipboard, the selected node, the project's modified flag
// and the messages.
struct RecordListParts {
  ProjectRecords& records;
  RecordEdits& edits;
  ClipboardStreams& clipboard;
  const Selection& selection;
  ProjectSide& side;
  Notifier& notifier;
};

// A list the clipboard copies from and pastes into, under two owner
// indices: the selected node's list and item unless the view says otherwise.
class ClipboardListPresenter : public ListPresenter {
 public:
  ClipboardListPresenter(ClipboardStreams& clipboard, const Selection& selection)
      : m_clipboard(clipboard), m_selection(selection) {}
  // The two owner indices passed to the clipboard operations.
  virtual void Owner(int& first, int& second);
  void Copy(const std::vector<int>& rows) override;
  int Paste() override;

 protected:
  ClipboardStreams& m_clipboard;
  const Selection& m_selection;
};

// A list whose rows the project fixes: nothing to add or delete, no node
// menu, and rows that open nothing unless the view says otherwise.
class FixedListPresenter : public ListPresenter {
 public:
  bool BelowLimit() override { return false; }
  WindowChange Delete(const std::vector<int>& /*rows*/) override { return {}; }
  bool Add() override { return false; }
  WindowChange Edit(int /*row*/, ViewDialogs& /*dialogs*/) override { return {}; }
};

// The presenter of a tree node type on the parts it names of the project;
// null for types without a list view.
std::unique_ptr<ListPresenter> MakePresenter(int nodeType, ProjectParts& project);

}  // namespace blx::views
