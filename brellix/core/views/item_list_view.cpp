/*
 * Connects a list control with a presenter: the presenter knows the records, and this class turns
 * user actions into calls on it and its answers into rows. Commands, keys and double clicks lead
 * to a presenter call, after which the list is rebuilt by Refill, so rows never have to be patched
 * singly. Window changes the presenter returns are passed to the owner through Show. Without an
 * owner the view stays empty and its actions do nothing.
 */
#include "brellix/core/views/item_list_view.h"

namespace blx::views {

// Both callbacks hold this object's address, so it must stay where it was built. Without an owner
// an edit is accepted but reaches no record.
ItemListView::ItemListView(const ListViewOwner* owner, std::unique_ptr<ListPresenter> presenter, ViewDialogs& dialogs)
    : m_owner(owner), m_presenter(std::move(presenter)), m_dialogs(dialogs) {
  m_list.onComboSelection = [this](int row, int column, const std::string& text) {
    if (m_owner) m_presenter->OnCombo(row, column, text);
  };
  m_list.onEditEnd = [this](int row, int column, const std::string& text) {
    return !m_owner || m_presenter->OnEdit(row, column, text);
  };
}

// Dereferences m_owner, so callers check it first. An empty change is not reported.
void ItemListView::Show(const WindowChange& change) const {
  if (m_owner->showChange && change != WindowChange{}) m_owner->showChange(change);
}

void ItemListView::OnInitialUpdate(int listWidth, int scrollBarWidth) {
  m_list.SetSingleSelection(Traits().single);
  m_list.SetEmptyMessage(" ", kBlack);
  if (m_owner) {
    int used = 0;
    const auto columns = m_presenter->Columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const ColumnSpec& column = columns[c];
      const std::string text =
          column.uiText ? UiTextOr(m_owner->notifier, column.uiText, column.fallback) : column.fallback;
      // The rest column takes the list width less the scroll bar, 2 more and the columns before
      // it: with 600, 17 and 295 used, 286 remain. Columns after it are not counted, so it belongs
      // last.
      const int width = column.rest ? listWidth - scrollBarWidth - 2 - used : column.width;
      m_list.InsertColumn(static_cast<int>(c), text, column.align, width);
      if (column.headerColour != kBlack) m_list.SetItemColor(static_cast<int>(c), column.headerColour);
      // The rest column gives back what a column before it needs beyond its width.
      if (column.fitsCells || column.rest) m_list.SetColumnFit(static_cast<int>(c), column.fitsCells, column.rest);
      used += width;
    }
  }
  Refill();
}

void ItemListView::Refill() {
  if (!m_owner) return;
  m_list.SetRedraw(false);
  m_list.DeleteAllItems();
  // Has to precede the Row calls, because a presenter may load its rows here, as CViewHistCOM
  // does. A count of -1 gives no rows.
  const int count = m_presenter->RecordCount();
  std::vector<ListCell> cells;
  for (int i = 0; i < count; ++i) {
    cells.clear();
    if (!m_presenter->Row(i, cells)) continue;
    const int row = m_list.InsertItem(i, "");
    m_list.SetItemImage(row, 0, m_presenter->RowImage(i));
    // Cells start at column 1; column 0 holds the row's image.
    for (std::size_t c = 0; c < cells.size(); ++c) m_list.SetCell(row, static_cast<int>(c) + 1, cells[c]);
  }
  m_list.SetRedraw(true);
}

bool ItemListView::Handles(int command) const {
  const ViewTraits t = Traits();
  switch (command) {
    case kCmdCopy:
    case kCmdCut:
    case kCmdPaste: return t.pasteType != 0;
    case kCmdDelete: return t.deletes;
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveTop:
    case kCmdMoveBottom: return t.moves;
    // A createCommand of 0 means the view creates nothing, so command 0 must not match it.
    default: return command == t.createCommand && command != 0;
  }
}

bool ItemListView::IsEnabled(int command, bool clipboardHasFormat) const {
  const int selected = m_list.GetSelectedCount();
  switch (command) {
    case kCmdCopy:
    case kCmdCut:
    case kCmdDelete: return selected > 0;
    case kCmdPaste: return clipboardHasFormat;
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveTop:
    case kCmdMoveBottom: {
      if (selected != 1) return false;
      // The position p counts from 1. In a list of 3, the first row can only go down or to the
      // bottom, the last only up or to the top, and a single row nowhere.
      const int p = m_list.GetCurSel() + 1, n = m_list.GetItemCount();
      if (command == kCmdMoveUp || command == kCmdMoveTop) return p != 1 && n != 1;
      return p != n && n != 1;
    }
    default: return true;
  }
}

void ItemListView::OnCommand(int command) {
  // Taken before anything else, since Refill deletes the items and their selection.
  const std::vector<int> rows = m_list.SelectedRows();
  const ViewTraits t = Traits();
  switch (command) {
    case kCmdCopy:
      if (m_owner && !rows.empty()) m_presenter->Copy(rows);
      return;
    case kCmdCut:
      if (m_owner && !rows.empty()) {
        Show(m_presenter->Cut(rows));
        Refill();
      }
      return;
    case kCmdDelete:
      if (m_owner && !rows.empty() && t.deletes) {
        Show(m_presenter->Delete(rows));
        Refill();
      }
      return;
    case kCmdPaste:
      if (m_owner) AfterPaste();
      return;
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveTop:
    case kCmdMoveBottom: {
      // The clipboard argument matters only for paste, so false will do here. This check also
      // keeps moves off the edges of the list.
      if (!m_owner || !t.moves || !IsEnabled(command, false)) return;
      const int row = m_presenter->Move(command, m_currentRow);
      Refill();
      // The rebuilt list has lost its selection; selecting the moved row again lets the user
      // repeat the move.
      if (row >= 0) {
        m_list.ClearSelection();
        m_list.SetSelected(row, true);
        m_list.EnsureVisible(row);
        m_currentRow = row;
      }
      return;
    }
    default:
      if (command == t.createCommand && m_owner && m_presenter->AddWith(m_dialogs)) Refill();
  }
}

// Selects the row the presenter names; a negative one leaves nothing selected.
void ItemListView::AfterPaste() {
  const int row = m_presenter->Paste();
  Refill();
  m_list.ClearSelection();
  if (row >= 0) {
    m_list.SetSelected(row, true);
    m_list.EnsureVisible(row);
  }
}

void ItemListView::OnKeyDown(int key) {
  if (key == kListKeyDelete && m_list.GetSelectedCount() > 0 && Traits().deletes) OnCommand(kCmdDelete);
}

void ItemListView::OnDoubleClick(int row, int column) {
  if (row < 0 || column < 0 || !m_owner) return;
  Show(m_presenter->Edit(row, m_dialogs));
  // Rebuilt whether or not the dialog changed something, as an empty change does not tell.
  Refill();
}

// With rows selected the menu is the list's own. With none it is the tree's, offered only while
// the presenter is below its limit. A view without a create command has no menu.
ContextChoice ItemListView::ContextMenu() const {
  const int command = Traits().createCommand;
  if (command == 0) return {};
  if (m_list.GetSelectedCount() > 0) return {ContextChoice::kList, command};
  if (m_owner && m_presenter->BelowLimit()) return {ContextChoice::kTree, command};
  return {};
}

}  // namespace blx::views
