// The two tables of the "Mail" page. MyCug holds the subjects of the four
// events (block 1); MyCug1 holds the four recipients' addresses (block 2)
// and, per recipient, which events' mails they get (block 1). Both tell
// the page of every change with their own message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

class ModuleDocumentCore;

// Where the tables sit in their blocks and how they look; the defaults are
// the controller modules' (four events, four recipients). A module family
// with other blocks passes its own.
struct MailGridLayout {
  int subjectRows = 4;
  int events = 4;  // mark columns of MyCug1; the address column follows them
  int recipientRows = 4;
  std::size_t block1Size = 368, block2Size = 260;
  std::size_t subjectOffset = 72, marksOffset = 328;
  const char* subjectHeading = "Subject of Event";
  const char* eventHeading = "Event-";  // followed by the event's number
  int subjectWidth = 195, eventWidth = 52, addressWidth = 209;
  int bmpTicked = 702, bmpClear = 703, bmpTickedGrey = 704, bmpClearGrey = 705;
  int addressEmptyMessage = IDS_MAIL_ADDRESS_EMPTY;
  // The family's text for a message id; the module's own string table
  // comes first.
  std::string (*messageText)(int) = &LoadString;
};

// What both tables share: the document, the editable flag, the grey side
// heading of the current row and where their blocks are.
class MailGrid : public GridModel {
 public:
  explicit MailGrid(const MailGridLayout& layout) : m_layout(layout) {}
  static constexpr int kRows = 4;
  static constexpr std::uint16_t kBlock1 = 1, kBlock2 = 2;
  static constexpr std::size_t kBlock1Size = 368, kBlock2Size = 260;

  void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  // The page never clears it; a read-only table draws grey.
  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }
  const MailGridLayout& Layout() const { return m_layout; }

 protected:
  std::optional<Rgb> SideColour(int row) const override;
  void SetUpRows();
  Rgb TextColour() const { return m_editable ? kRgbBlack : kRgbGreyText; }
  virtual void ApplyEditableLook() = 0;
  // The current node's block (empty when shorter than size).
  std::span<const std::uint8_t> NodeBlock(std::uint16_t id, std::size_t size) const;
  // The work record's block the page's store fills (empty when shorter).
  std::span<std::uint8_t> WorkBlock(std::uint16_t id, std::size_t size) const;
  void ShowLayoutMessage(int id);

 private:
  MailGridLayout m_layout;
  ModuleDocumentCore* m_doc = nullptr;
  bool m_editable = true;
};

// "Subject of Event", rows 1-4 (by default).
class MyCug : public MailGrid {
 public:
  static constexpr int kMessage = 0x4C8;  // WM_USER + 200
  static constexpr std::size_t kSubjectOffset = 72, kSubjectSize = 64;
  static constexpr std::size_t kSubjectMaxChars = 64;

  explicit MyCug(const MailGridLayout& layout = {}) : MailGrid(layout) { OnSetup(); }
  void OnSetup();
  void LoadFromRecord();
  void StoreToRecord();

 protected:
  void ApplyEditableLook() override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
};

// "Event-1" to "Event-4" marks and "Mail Address", rows 1-4 (by default).
class MyCug1 : public MailGrid {
 public:
  static constexpr int kMessage = 0x4C9;  // WM_USER + 201
  static constexpr int kEvents = 4, kColAddress = 4, kColumns = 5;
  static constexpr std::size_t kMarksOffset = 328, kAddressOffset = 4, kAddressSize = 64;
  // An address keeps a terminating zero in its field.
  static constexpr std::size_t kAddressMaxChars = 63;
  enum Bitmap : int {
    kBmpTicked = 702, kBmpClear = 703, kBmpTickedGrey = 704, kBmpClearGrey = 705,
  };

  explicit MyCug1(const MailGridLayout& layout = {}) : MailGrid(layout) { OnSetup(); }
  void OnSetup();
  void LoadFromRecord();
  void StoreToRecord();
  bool IsTicked(int event, int row) const { return Cell(event, row).checked; }
  int Events() const { return Layout().events; }
  int AddressColumn() const { return Layout().events; }
  // Whether any recipient gets the event's mail.
  bool HasMark(int event) const;

 protected:
  void ApplyEditableLook() override;
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;

 private:
  void SetMark(int event, int row, bool ticked);
  void ClearMarks(int row);
  // A click, Space or Enter on an event cell.
  void ToggleMark(int event, int row);
};

}  // namespace fw
