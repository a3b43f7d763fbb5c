// What each list view states of its own: its numbers, columns, row cells,
// and the rules of copy, delete, paste, add and edit. The shared frame
// (ItemListView) does the rest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/project_parts.h"
#include "brellix/core/views/list_model.h"
#include "brellix/core/views/view_dialogs.h"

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

// The UI text, or the default when the catalogue gives none.
std::string UiTextOr(ProjectParts& project, int id, const std::string& fallback);
// Catalogue message 20: the record, then its user.
void RefuseInUse(ProjectParts& project, const std::string& record, const std::string& user);
std::string Format(const char* format, int value);
// A cell of a decimal number.
ListCell NumberCell(int value);
// A number shown only when it is not 0.
ListCell NonZeroCell(int value);
// How many records of a kind the project may hold when each module
// position takes perPosition of them: eight positions on the Kesto
// controller, the used slots of the racks; none for another family.
int PositionLimit(ProjectParts& project, int perPosition);
// Deletes the chosen rows (ascending) one by one, each index moved up by
// the rows deleted before it, then rebuilds the workspace tree.
void DeleteRowsAndRebuild(ProjectParts& project, const std::vector<int>& rows, const std::function<void(int)>& deleteOne);

class ListPresenter {
 public:
  virtual ~ListPresenter() = default;
  virtual ViewTraits Traits() const = 0;
  virtual std::vector<ColumnSpec> Columns(ProjectParts& project) = 0;
  // -1 leaves the list empty.
  virtual int RecordCount(ProjectParts& project) = 0;
  // The cells of columns 1.. of record i; false when the record is missing.
  virtual bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) = 0;
  // Whether the node menu (create, paste) is offered with no row selected.
  virtual bool BelowLimit(ProjectParts& project) = 0;
  // The two owner indices passed to the clipboard operations.
  virtual void Owner(ProjectParts& project, int& first, int& second);
  virtual void Copy(ProjectParts& project, const std::vector<int>& rows);
  virtual void Delete(ProjectParts& project, const std::vector<int>& rows) = 0;
  virtual void Cut(ProjectParts& project, const std::vector<int>& rows);
  // Returns the row to select afterwards (count less 1).
  virtual int Paste(ProjectParts& project);
  virtual bool Add(ProjectParts& project) = 0;
  // The create command; true refills. Views whose add opens a dialog override it.
  virtual bool AddWith(ProjectParts& project, ViewDialogs& /*dialogs*/) { return Add(project); }
  virtual void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) = 0;
  // Moves (command and sequence views): the row selected afterwards, -1 none.
  virtual int Move(ProjectParts& /*project*/, int /*command*/, int /*row*/) { return -1; }
  // Cell edits of the port views; false refuses.
  virtual void OnCombo(ProjectParts& /*project*/, int /*row*/, int /*column*/, const std::string& /*text*/) {}
  virtual bool OnEdit(ProjectParts& /*project*/, int /*row*/, int /*column*/, const std::string& /*text*/) { return true; }
  // The image of record i's row.
  virtual int RowImage(ProjectParts& /*project*/, int /*i*/) { return 0; }
};

// A list whose rows the project fixes: nothing to add or delete, no node
// menu, and rows that open nothing unless the view says otherwise.
class FixedListPresenter : public ListPresenter {
 public:
  bool BelowLimit(ProjectParts& /*project*/) override { return false; }
  void Delete(ProjectParts& /*project*/, const std::vector<int>& /*rows*/) override {}
  bool Add(ProjectParts& /*project*/) override { return false; }
  void Edit(ProjectParts& /*project*/, int /*row*/, ViewDialogs& /*dialogs*/) override {}
};

// The presenter of a tree node type; null for types without a list view.
std::unique_ptr<ListPresenter> MakePresenter(int nodeType);

}  // namespace blx::views
