// The command list view and the send and receive packet list views of a group.
#pragma once

#include "brellix/core/item_text.h"
#include "brellix/core/name_lists.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

// The commands of the selected group as list rows. The view keeps no commands of its own: each
// call reads them from the records, so an index is valid only until the next removal, move or
// paste.
class CViewCommand : public ClipboardListPresenter {
 public:
  CViewCommand(const RecordListParts& parts, NameLists& names)
      : ClipboardListPresenter(parts.clipboard, parts.selection), m_parts(parts), m_names(names) {}
  ViewTraits Traits() const override { return {8, 1300, 227, 10104, kPasteCommand, true}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  WindowChange Cut(const std::vector<int>& rows) override;
  // Returns the row to select afterwards, negative for none.
  int Paste() override;
  bool Add() override;
  WindowChange Edit(int row, ViewDialogs& dialogs) override;
  // Expects one of the four move commands and returns the new row, or -1 when nothing was moved.
  int Move(int command, int row) override;

  // The four literal text lists.
  static const std::vector<std::string>& TypeChoices();
  static const std::vector<std::string>& TypeCells();
  static const std::vector<std::string>& SuccessActions();
  static const std::vector<std::string>& FailActions();

 private:
  void MakeConsistent();

  RecordListParts m_parts;
  // Borrowed, so it must outlive the view. Columns() fills it for the group selected at that
  // moment.
  NameLists& m_names;
};

// Both packet lists in one class: the kind goes into every record call and chooses between the
// send and receive packets of the same group.
class CViewPacket : public ClipboardListPresenter {
 public:
  CViewPacket(const RecordListParts& parts, ItemTexts& texts, int kind)
      : ClipboardListPresenter(parts.clipboard, parts.selection), m_parts(parts), m_texts(texts), m_kind(kind) {}
  ViewTraits Traits() const override;
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  bool BelowLimit() override;
  WindowChange Delete(const std::vector<int>& rows) override;
  bool Add() override;
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  RecordListParts m_parts;
  // Borrowed; it writes the text of the packet view column.
  ItemTexts& m_texts;
  int m_kind;  // 1 send, 2 receive
};

// This class and the next only fix the kind, and so keep it to the two values the base class
// expects.
class CViewTXPacket : public CViewPacket {
 public:
  CViewTXPacket(const RecordListParts& parts, ItemTexts& texts) : CViewPacket(parts, texts, 1) {}
};
class CViewRXPacket : public CViewPacket {
 public:
  CViewRXPacket(const RecordListParts& parts, ItemTexts& texts) : CViewPacket(parts, texts, 2) {}
};

}  // namespace blx::views
