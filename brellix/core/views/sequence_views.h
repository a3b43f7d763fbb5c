// The sequence list and the group entries of one sequence.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewDeviceList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {12, 1301, 231, 10107, 0}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override { return project.records.Sequences().Count(); }
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override { return project.edits.AddSequence(); }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

class CViewDevice : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {13, 1302, 232, 10108, 0, true}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  // Needs the group selection dialog: see AddWith.
  bool Add(ProjectParts&) override { return false; }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
  int Move(ProjectParts& project, int command, int row) override;
  // The create command: the chosen groups become entries; refilled in any case.
  bool AddWith(ProjectParts& project, ViewDialogs& dialogs) override;
};

}  // namespace blx::views
