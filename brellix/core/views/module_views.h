// The module views: the module list, the project summary and the port
// setting views of one module.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewBLXCOMList : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {1, 1151, 230, 10101, 0}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override { return project.records.Modules().Count(); }
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override { return project.edits.AddModule(); }
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

class CBrellixView : public FixedListPresenter {
 public:
  ViewTraits Traits() const override { return {0, 1150, 230, 0, 0, false, false, true}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  // Walks the positions of the series; the rows are kept until the next count.
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;

 private:
  std::vector<std::vector<ListCell>> m_rows;
};

// The protocols of both ports of the selected module.
class CViewBLXCOM : public FixedListPresenter {
 public:
  ViewTraits Traits() const override { return {2, 1952, 230, 0, 0, false, false, true}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  void OnCombo(ProjectParts& project, int row, int column, const std::string& text) override;
};

// The parameters of one port (1 or 2) of the selected module.
class CViewBLXCOMPort : public FixedListPresenter {
 public:
  explicit CViewBLXCOMPort(int port) : m_port(port) {}
  ViewTraits Traits() const override;
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  void OnCombo(ProjectParts& project, int row, int column, const std::string& text) override;
  bool OnEdit(ProjectParts& project, int row, int column, const std::string& text) override;

  // The register of a port's field in the module's parameter block.
  enum Field { kStation, kProtocol, kBaud, kFormat, kTimeout, kDelay, kPhysical, kMode, kRetry };
  static int Register(int port, Field field);

 private:
  BLXCOM* Module(ProjectParts& project);
  // The fields of the rows for the port's protocol.
  std::vector<Field> RowFields(ProjectParts& project);
  int m_port;
};

class CViewBLXCOM1 : public CViewBLXCOMPort {
 public:
  CViewBLXCOM1() : CViewBLXCOMPort(1) {}
};
class CViewBLXCOM2 : public CViewBLXCOMPort {
 public:
  CViewBLXCOM2() : CViewBLXCOMPort(2) {}
};

// Choice lists of the port views.
const std::vector<std::string>& BaudRateTexts();
const std::vector<std::string>& FormatTexts();
const std::vector<std::string>& StationTexts();

}  // namespace blx::views
