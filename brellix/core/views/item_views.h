// The group-list, group and Modbus-advanced list views.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewGroupList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {6, 1175, 226, 10102, kPasteGroupList}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override { return doc.Records().GetGroupListCount(); }
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  bool Add(CBrellixDoc& doc) override { return doc.Edits().AddGroupList(); }
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
};

class CViewGroup : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {7, 1175, 226, 10103, kPasteGroup}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override;
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  bool Add(CBrellixDoc& doc) override { return doc.Edits().AddGroup(doc.Selected().list); }
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
};

class CViewModAdvList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {14, 1953, 233, 10109, kPasteModAdv}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override { return doc.Records().GetModbusAdvanceCount(); }
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Owner(CBrellixDoc& doc, int& first, int& second) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  bool Add(CBrellixDoc& doc) override { return doc.Edits().AddModbusAdvance(); }
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
};

}  // namespace blx::views
