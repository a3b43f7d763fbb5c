#include "brellix/core/views/list_presenter.h"

#include <cstdio>

namespace blx::views {

std::string UiTextOr(CBrellixDoc& doc, int id, const std::string& fallback) {
  std::string text = doc.Services().notifier->UiText(id);
  return text.empty() ? fallback : text;
}

void RefuseInUse(CBrellixDoc& doc, const std::string& record, const std::string& user) {
  doc.Services().notifier->Message(20, record, user);
}

std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

ListCell NumberCell(int value) { return ListCell{Format("%d", value)}; }

ListCell NonZeroCell(int value) { return value ? NumberCell(value) : ListCell{}; }

int PositionLimit(CBrellixDoc& doc, int perPosition) {
  if (doc.Family() == kKesto) return 8 * perPosition;
  if (doc.Family() == kOrunel || doc.Family() == kIlkara) return perPosition * doc.Slots().CountUsedSlots();
  return 0;
}

void DeleteRowsAndRebuild(CBrellixDoc& doc, const std::vector<int>& rows, const std::function<void(int)>& deleteOne) {
  int removed = 0;
  for (int s : rows) deleteOne(s - removed++);
  doc.RebuildWorkspaceTree();
}

void ListPresenter::Owner(CBrellixDoc& doc, int& first, int& second) {
  first = doc.Selected().list;
  second = doc.Selected().item;
}

void ListPresenter::Copy(CBrellixDoc& doc, const std::vector<int>& rows) {
  int first = 0, second = 0;
  Owner(doc, first, second);
  doc.ClipboardCopies().CopyToClipboard(Traits().pasteType, first, second, rows);
}

void ListPresenter::Cut(CBrellixDoc& doc, const std::vector<int>& rows) {
  Copy(doc, rows);
  Delete(doc, rows);
}

int ListPresenter::Paste(CBrellixDoc& doc) {
  int first = 0, second = 0;
  Owner(doc, first, second);
  doc.ClipboardCopies().PasteItems(ClipboardFormatName(Traits().pasteType), first, second, Traits().pasteType);
  return RecordCount(doc) - 1;
}

}  // namespace blx::views
