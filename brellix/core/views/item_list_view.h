// The frame every list view shares, without a toolkit: the list's columns
// and rows from the presenter, the edit commands with their enabling, the
// Delete key, the double click, the context menu's choice and the moves.
// The window side creates it, shows its ListModel and forwards commands.
#pragma once

#include <functional>
#include <memory>

#include "brellix/core/views/list_model.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

constexpr int kCmdCopy = 57634, kCmdCut = 57635, kCmdPaste = 57637, kCmdDelete = 10054;
constexpr int kCmdMoveUp = 10055, kCmdMoveDown = 10056, kCmdMoveTop = 10057, kCmdMoveBottom = 10058;

// Which context menu a right click shows.
struct ContextChoice {
  enum Kind { kNone, kList, kTree } kind = kNone;
  int command = 0;  // the menu kind
};

// Whom a list view reports to: the catalogue's texts and messages, and its
// owner, who shows what a delete or an edit changed in the project's window.
struct ListViewOwner {
  Notifier& notifier;
  std::function<void(const WindowChange&)> showChange;
};

class ItemListView {
 public:
  // owner may be null (no active project): the view shows nothing.
  ItemListView(const ListViewOwner* owner, std::unique_ptr<ListPresenter> presenter, ViewDialogs& dialogs);

  ListModel& List() { return m_list; }
  ListPresenter& Presenter() { return *m_presenter; }
  ViewTraits Traits() const { return m_presenter->Traits(); }

  // Empty text, columns (rest widths from the list's width less a scroll
  // bar and 2), rows.
  void OnInitialUpdate(int listWidth, int scrollBarWidth);
  void Refill();

  // Whether the view takes the command, and with what state.
  bool Handles(int command) const;
  bool IsEnabled(int command, bool clipboardHasFormat) const;
  void OnCommand(int command);
  void OnKeyDown(int key);
  void OnDoubleClick(int row, int column);
  // The item-changed notification: the current row the moves act on.
  void OnItemChanged(int row, bool selected) { m_currentRow = selected ? row : -1; }
  int CurrentRow() const { return m_currentRow; }
  ContextChoice ContextMenu() const;

 private:
  void AfterPaste();
  void Show(const WindowChange& change) const;

  const ListViewOwner* m_owner;
  std::unique_ptr<ListPresenter> m_presenter;
  ViewDialogs& m_dialogs;
  ListModel m_list;
  int m_currentRow = -1;
};

}  // namespace blx::views
