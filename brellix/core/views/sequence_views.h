// The sequence list and the group entries of one sequence.
#pragma once

#include "brellix/core/record_edits.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

// Lists the project's sequences, one row each. Row numbers are used directly as sequence indexes,
// so rows must keep the order of the records.
class CViewDeviceList : public ListPresenter {
 public:
  // Held by reference: copying the struct copies no project data, and changes go straight to the
  // project.
  struct Parts {
    ProjectRecords& records;
    RecordEdits& edits;
    SlotSummary& slots;
    ProjectSide& side;
  };
  explicit CViewDeviceList(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {12, 1301, 231, 10107, 0}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override { return m_parts.records.Sequences().Count(); }
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  bool Add() override { return m_parts.edits.AddSequence(); }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  Parts m_parts;
};

// Lists the group entries of one sequence. It stores no index but follows the shared selection, so
// its calls work on whichever sequence is selected at that moment.
class CViewDevice : public ListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    RecordEdits& edits;
    // Read-only here; its item field is the index of the sequence shown.
    const Selection& selection;
    ProjectSide& side;
  };
  explicit CViewDevice(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {13, 1302, 232, 10108, 0, true}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  // Needs the group selection dialog: see AddWith.
  bool Add() override { return false; }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;
  // Gives the new row of the moved entry so that the selection can follow it, or -1 for an unknown
  // command or row.
  int Move(int command, int row) override;
  // The create command: the chosen groups become entries; refilled in any case.
  bool AddWith(ViewDialogs& dialogs) override;

 private:
  Parts m_parts;
};

}  // namespace blx::views
