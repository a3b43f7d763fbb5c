/*
 * Gives the list views their common cells, limits and delete loop, and passes copy and paste on to
 * the clipboard streams. Copy and Paste ask the virtual Owner and Traits first, so a view changes
 * their target by overriding those alone.
 */
#include "brellix/core/views/list_presenter.h"

#include <cstdio>

namespace blx::views {

void RefuseInUse(Notifier& notifier, const std::string& record, const std::string& user) {
  notifier.Message(20, record, user);
}

std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

ListCell NumberCell(int value) { return ListCell{Format("%d", value)}; }

ListCell NonZeroCell(int value) { return value ? NumberCell(value) : ListCell{}; }

int PositionLimit(const ProjectRecords& records, SlotSummary& slots, int perPosition) {
  if (records.Family() == kKesto) return 8 * perPosition;
  if (records.Family() == kOrunel || records.Family() == kIlkara) return perPosition * slots.CountUsedSlots();
  return 0;
}

WindowChange TreeMadeAnew() {
  WindowChange change;
  change.rebuildTree = true;
  return change;
}

WindowChange DeleteRowsAndRebuild(const std::vector<int>& rows, const std::function<void(int)>& deleteOne) {
  int removed = 0;
  // Deleting a row moves the later ones up by one: rows 1, 3 and 4 are deleted as 1, 2 and 2.
  for (int s : rows) deleteOne(s - removed++);
  return TreeMadeAnew();
}

WindowChange ListPresenter::Cut(const std::vector<int>& rows) {
  // Copying has to come first, since Delete removes the records it reads.
  Copy(rows);
  return Delete(rows);
}

void ClipboardListPresenter::Owner(int& first, int& second) {
  first = m_selection.list;
  second = m_selection.item;
}

void ClipboardListPresenter::Copy(const std::vector<int>& rows) {
  int first = 0, second = 0;
  Owner(first, second);
  m_clipboard.CopyToClipboard(Traits().pasteType, first, second, rows);
}

int ClipboardListPresenter::Paste() {
  int first = 0, second = 0;
  Owner(first, second);
  m_clipboard.PasteItems(ClipboardFormatName(Traits().pasteType), first, second, Traits().pasteType);
  // The last row is selected; an empty list gives -1.
  return RecordCount() - 1;
}

}  // namespace blx::views
