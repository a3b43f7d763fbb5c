// The command list view and the send and receive packet list views of a group.
#pragma once

#include "brellix/core/views/list_presenter.h"

namespace blx::views {

class CViewCommand : public ListPresenter {
 public:
  ViewTraits Traits() const override { return {8, 1300, 227, 10104, kPasteCommand, true}; }
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override;
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  void Cut(CBrellixDoc& doc, const std::vector<int>& rows) override;
  int Paste(CBrellixDoc& doc) override;
  bool Add(CBrellixDoc& doc) override;
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;
  int Move(CBrellixDoc& doc, int command, int row) override;

  // The four literal text lists.
  static const std::vector<std::string>& TypeChoices();
  static const std::vector<std::string>& TypeCells();
  static const std::vector<std::string>& SuccessActions();
  static const std::vector<std::string>& FailActions();

 private:
  void MakeConsistent(CBrellixDoc& doc);
};

class CViewPacket : public ListPresenter {
 public:
  explicit CViewPacket(int kind) : m_kind(kind) {}
  ViewTraits Traits() const override;
  std::vector<ColumnSpec> Columns(CBrellixDoc& doc) override;
  int RecordCount(CBrellixDoc& doc) override;
  bool Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) override;
  bool BelowLimit(CBrellixDoc& doc) override;
  void Delete(CBrellixDoc& doc, const std::vector<int>& rows) override;
  bool Add(CBrellixDoc& doc) override;
  void Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) override;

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
