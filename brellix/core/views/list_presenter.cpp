#include "brellix/core/views/list_presenter.h"

#include <cstdio>

namespace blx::views {

std::string UiTextOr(ProjectParts& project, int id, const std::string& fallback) {
  return blx::UiTextOr(*project.services.notifier, id, fallback);
}

void RefuseInUse(ProjectParts& project, const std::string& record, const std::string& user) {
  project.services.notifier->Message(20, record, user);
}

std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

ListCell NumberCell(int value) { return ListCell{Format("%d", value)}; }

ListCell NonZeroCell(int value) { return value ? NumberCell(value) : ListCell{}; }

int PositionLimit(ProjectParts& project, int perPosition) {
  if (project.records.Family() == kKesto) return 8 * perPosition;
  if (project.records.Family() == kOrunel || project.records.Family() == kIlkara) return perPosition * project.slots.CountUsedSlots();
  return 0;
}

void DeleteRowsAndRebuild(ProjectParts& project, const std::vector<int>& rows, const std::function<void(int)>& deleteOne) {
  int removed = 0;
  for (int s : rows) deleteOne(s - removed++);
  project.acts.RebuildWorkspaceTree();
}

void ListPresenter::Owner(ProjectParts& project, int& first, int& second) {
  first = project.selection.list;
  second = project.selection.item;
}

void ListPresenter::Copy(ProjectParts& project, const std::vector<int>& rows) {
  int first = 0, second = 0;
  Owner(project, first, second);
  project.clipboard.CopyToClipboard(Traits().pasteType, first, second, rows);
}

void ListPresenter::Cut(ProjectParts& project, const std::vector<int>& rows) {
  Copy(project, rows);
  Delete(project, rows);
}

int ListPresenter::Paste(ProjectParts& project) {
  int first = 0, second = 0;
  Owner(project, first, second);
  project.clipboard.PasteItems(ClipboardFormatName(Traits().pasteType), first, second, Traits().pasteType);
  return RecordCount(project) - 1;
}

}  // namespace blx::views
