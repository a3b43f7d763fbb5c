// The group-list, group and Modbus-advanced list views.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewGroupList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {6, 1175, 226, 10102, kPasteGroupList}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override { return project.records.GroupLists().Count(); }
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override { return project.edits.AddGroupList(); }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

class CViewGroup : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {7, 1175, 226, 10103, kPasteGroup}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override { return project.edits.AddGroup(project.selection.list); }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

class CViewModAdvList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {14, 1953, 233, 10109, kPasteModAdv}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override { return project.records.ModbusAdvances().Count(); }
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Owner(ProjectParts& project, int& first, int& second) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override { return project.edits.AddModbusAdvance(); }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

}  // namespace blx::views
