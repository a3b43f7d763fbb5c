// The group-list, group and Modbus-advanced list views.
#pragma once

#include "brellix/core/record_edits.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

// Lists the project's group lists, one row each. The slot summary is needed because the number of
// lists allowed depends on the used slots of the racks.
class CViewGroupList : public ClipboardListPresenter {
 public:
  CViewGroupList(const RecordListParts& parts, SlotSummary& slots)
      : ClipboardListPresenter(parts.clipboard, parts.selection), m_parts(parts), m_slots(slots) {}
  // The members left out keep their defaults: no move commands, deleting allowed, multiple
  // selection.
  ViewTraits Traits() const override { return {6, 1175, 226, 10102, kPasteGroupList}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override { return m_parts.records.GroupLists().Count(); }
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  bool Add() override { return m_parts.edits.AddGroupList(); }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  // The struct holds references, so this copy shares the project's records, selection and
  // notifier. They have to outlive the presenter.
  RecordListParts m_parts;
  SlotSummary& m_slots;
};

// Lists the groups of the group list selected in the tree. Since the selection is read on each
// call, the same presenter shows other groups once the selection changes.
class CViewGroup : public ClipboardListPresenter {
 public:
  explicit CViewGroup(const RecordListParts& parts)
      : ClipboardListPresenter(parts.clipboard, parts.selection), m_parts(parts) {}
  ViewTraits Traits() const override { return {7, 1175, 226, 10103, kPasteGroup}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  // The new group goes into the selected list, the same one RecordCount and Row read.
  bool Add() override { return m_parts.edits.AddGroup(m_parts.selection.list); }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  RecordListParts m_parts;
};

// Lists the project's Modbus-advanced sets. It overrides Owner because its clipboard operations do
// not use the selected list index.
class CViewModAdvList : public ClipboardListPresenter {
 public:
  CViewModAdvList(const RecordListParts& parts, SlotSummary& slots)
      : ClipboardListPresenter(parts.clipboard, parts.selection), m_parts(parts), m_slots(slots) {}
  ViewTraits Traits() const override { return {14, 1953, 233, 10109, kPasteModAdv}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override { return m_parts.records.ModbusAdvances().Count(); }
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  void Owner(int& first, int& second) override;
  WindowChange Delete(const std::vector<int>& rows) override;
  bool Add() override { return m_parts.edits.AddModbusAdvance(); }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  RecordListParts m_parts;
  // Held by reference and asked for the used slots each time BelowLimit is called.
  SlotSummary& m_slots;
};

}  // namespace blx::views
