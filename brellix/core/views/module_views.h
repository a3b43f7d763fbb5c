// The module views: the module list, the project summary and the port
// setting views of one module.
#pragma once

#include "brellix/core/hardware_state.h"
#include "brellix/core/module_catalogue.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewBLXCOMList : public ListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    RecordEdits& edits;
    SlotSummary& slots;
    ProjectSide& side;
    Notifier& notifier;
  };
  explicit CViewBLXCOMList(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {1, 1151, 230, 10101, 0}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override { return m_parts.records.Modules().Count(); }
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  bool Add() override { return m_parts.edits.AddModule(); }
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  Parts m_parts;
};

class CBrellixView : public FixedListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    const HardwareState& hw;
    const ModuleCatalogue& catalogue;
    Notifier& notifier;
  };
  explicit CBrellixView(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {0, 1150, 230, 0, 0, false, false, true}; }
  std::vector<ColumnSpec> Columns() override;
  // Walks the positions of the series; the rows are kept until the next count.
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;

 private:
  Parts m_parts;
  std::vector<std::vector<ListCell>> m_rows;
};

// The protocols of both ports of the selected module.
class CViewBLXCOM : public FixedListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    const Selection& selection;
    const ModuleCatalogue& catalogue;
    ProjectSide& side;
    Notifier& notifier;
  };
  explicit CViewBLXCOM(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {2, 1952, 230, 0, 0, false, false, true}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  void OnCombo(int row, int column, const std::string& text) override;

 private:
  Parts m_parts;
};

// The parameters of one port (1 or 2) of the selected module.
class CViewBLXCOMPort : public FixedListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    const Selection& selection;
    ProjectSide& side;
    Notifier& notifier;
  };
  CViewBLXCOMPort(const Parts& parts, int port) : m_parts(parts), m_port(port) {}
  ViewTraits Traits() const override;
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  void OnCombo(int row, int column, const std::string& text) override;
  bool OnEdit(int row, int column, const std::string& text) override;

  // The register of a port's field in the module's parameter block.
  enum Field { kStation, kProtocol, kBaud, kFormat, kTimeout, kDelay, kPhysical, kMode, kRetry };
  static int Register(int port, Field field);

 private:
  BLXCOM* Module();
  // The fields of the rows for the port's protocol.
  std::vector<Field> RowFields();
  Parts m_parts;
  int m_port;
};

class CViewBLXCOM1 : public CViewBLXCOMPort {
 public:
  explicit CViewBLXCOM1(const Parts& parts) : CViewBLXCOMPort(parts, 1) {}
};
class CViewBLXCOM2 : public CViewBLXCOMPort {
 public:
  explicit CViewBLXCOM2(const Parts& parts) : CViewBLXCOMPort(parts, 2) {}
};

// Choice lists of the port views.
const std::vector<std::string>& BaudRateTexts();
const std::vector<std::string>& FormatTexts();
const std::vector<std::string>& StationTexts();

}  // namespace blx::views
