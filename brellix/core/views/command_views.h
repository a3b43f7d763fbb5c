// The command list view and the send and receive packet list views of a group.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewCommand : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {8, 1300, 227, 10104, kPasteCommand, true}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  void Cut(ProjectParts& project, const std::vector<int>& rows) override;
  int Paste(ProjectParts& project) override;
  bool Add(ProjectParts& project) override;
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
  int Move(ProjectParts& project, int command, int row) override;

  // The four literal text lists.
  static const std::vector<std::string>& TypeChoices();
  static const std::vector<std::string>& TypeCells();
  static const std::vector<std::string>& SuccessActions();
  static const std::vector<std::string>& FailActions();

 private:
  void MakeConsistent(ProjectParts& project);
};

class CViewPacket : public ListPresenter {
 public:
  explicit CViewPacket(int kind) : m_kind(kind) {}
  ViewTraits Traits() const override;
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(ProjectParts& project) override;
  void Delete(ProjectParts& project, const std::vector<int>& rows) override;
  bool Add(ProjectParts& project) override;
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;

 private:
  int m_kind;  // 1 send, 2 receive
};

class CViewTXPacket : public CViewPacket {
 public:
  CViewTXPacket() : CViewPacket(1) {}
};
class CViewRXPacket : public CViewPacket {
 public:
  CViewRXPacket() : CViewPacket(2) {}
};

}  // namespace blx::views
