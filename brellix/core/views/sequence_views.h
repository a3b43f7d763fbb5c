// The sequence list and the group entries of one sequence.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewDeviceList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {12, 1301, 231, 10107, 0}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override { return doc.Records().GetSequenceCount(); }
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  bool Add(CBrellixDoc& doc) override { return doc.Edits().AddSequence(); }
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
};

class CViewDevice : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {13, 1302, 232, 10108, 0, true}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override;
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  // Needs the group selection dialog: see AddWith.
  bool Add(CBrellixDoc&) override { return false; }
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
  int Move(CBrellixDoc& doc, int command, int row) override;
  // The create command: the chosen groups become entries; refilled in any case.
  bool AddWith(CBrellixDoc& doc, ViewDialogs& dialogs) override;
};

}  // namespace blx::views
