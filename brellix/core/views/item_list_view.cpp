#include "brellix/core/views/item_list_view.h"

namespace blx::views {

ItemListView::ItemListView(ProjectParts* project, std::unique_ptr<ListPresenter> presenter, ViewDialogs& dialogs)
    : m_project(project), m_presenter(std::move(presenter)), m_dialogs(dialogs) {
  m_list.onComboSelection = [this](int row, int column, const std::string& text) {
    if (m_project) m_presenter->OnCombo(*m_project, row, column, text);
  };
  m_list.onEditEnd = [this](int row, int column, const std::string& text) {
    return !m_project || m_presenter->OnEdit(*m_project, row, column, text);
  };
}

void ItemListView::OnInitialUpdate(int listWidth, int scrollBarWidth) {
  m_list.SetSingleSelection(Traits().single);
  m_list.SetEmptyMessage(" ", kBlack);
  if (m_project) {
    int used = 0;
    const auto columns = m_presenter->Columns(*m_project);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const ColumnSpec& column = columns[c];
      const std::string text = column.uiText ? UiTextOr(*m_project, column.uiText, column.fallback) : column.fallback;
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
  if (!m_project) return;
  m_list.SetRedraw(false);
  m_list.DeleteAllItems();
  const int count = m_presenter->RecordCount(*m_project);
  std::vector<ListCell> cells;
  for (int i = 0; i < count; ++i) {
    cells.clear();
    if (!m_presenter->Row(*m_project, i, cells)) continue;
    const int row = m_list.InsertItem(i, "");
    m_list.SetItemImage(row, 0, m_presenter->RowImage(*m_project, i));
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
      const int p = m_list.GetCurSel() + 1, n = m_list.GetItemCount();
      if (command == kCmdMoveUp || command == kCmdMoveTop) return p != 1 && n != 1;
      return p != n && n != 1;
    }
    default: return true;
  }
}

void ItemListView::OnCommand(int command) {
  const std::vector<int> rows = m_list.SelectedRows();
  const ViewTraits t = Traits();
  switch (command) {
    case kCmdCopy:
      if (m_project && !rows.empty()) m_presenter->Copy(*m_project, rows);
      return;
    case kCmdCut:
      if (m_project && !rows.empty()) {
        m_presenter->Cut(*m_project, rows);
        Refill();
      }
      return;
    case kCmdDelete:
      if (m_project && !rows.empty() && t.deletes) {
        m_presenter->Delete(*m_project, rows);
        Refill();
      }
      return;
    case kCmdPaste:
      if (m_project) AfterPaste();
      return;
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveTop:
    case kCmdMoveBottom: {
      if (!m_project || !t.moves || !IsEnabled(command, false)) return;
      const int row = m_presenter->Move(*m_project, command, m_currentRow);
      Refill();
      if (row >= 0) {
        m_list.ClearSelection();
        m_list.SetSelected(row, true);
        m_list.EnsureVisible(row);
        m_currentRow = row;
      }
      return;
    }
    default:
      if (command == t.createCommand && m_project && m_presenter->AddWith(*m_project, m_dialogs)) Refill();
  }
}

void ItemListView::AfterPaste() {
  const int row = m_presenter->Paste(*m_project);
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
  if (row < 0 || column < 0 || !m_project) return;
  m_presenter->Edit(*m_project, row, m_dialogs);
  Refill();
}

ContextChoice ItemListView::ContextMenu() const {
  const int command = Traits().createCommand;
  if (command == 0) return {};
  if (m_list.GetSelectedCount() > 0) return {ContextChoice::kList, command};
  if (m_project && m_presenter->BelowLimit(*m_project)) return {ContextChoice::kTree, command};
  return {};
}

}  // namespace blx::views
