/*
 * Edits mail settings spread over several blocks: server, sender and event rows in the first,
 * subjects and recipients in two grids, and the login in a block of its own. The variant decides
 * whether event rows and login exist at all, and firmware checks may hide them further. LoadValues
 * fills the members and then the grids; the handlers turn each edit into mask bits. On Apply,
 * ValidateValues checks the port and StoreBlock fills one block per call, relying on block 1 being
 * written before the grids add their parts during the call for block 2.
 */
#include "modules/framework/core/pages/mail_page.h"

#include <algorithm>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

// A text of as many bytes as the device says, up to the field's width; an
// edit shows nothing past a zero byte.
std::string LengthText(const std::uint8_t* field, std::uint16_t length) {
  // The stored length is capped at the field's width, so a bad length cannot read into the bytes
  // after it.
  return GetBlockText(field, std::min<std::size_t>(length, CMailDlg::kLoginFieldSize));
}

}  // namespace

CMailDlg::CMailDlg(bool firmwareConditions) : CMailDlg(MailPageVariant{}) {
  // Set after the delegated constructor has run, because that one derives the flag from the
  // variant.
  m_firmwareConditions = firmwareConditions;
}

// A refresh marks the server, the sender, the subjects, every recipient's
// marks (and every event row), so an imported record reaches the device whole.
CMailDlg::CMailDlg(const MailPageVariant& variant)
    : SettingsPage(variant.dialogId, "Mail"),
      m_variant(variant),
      m_firmwareConditions(variant.controllerFields),
      m_subjects(variant.grids),
      m_recipients(variant.grids) {
  AddBlock(MailGrid::kBlock1, variant.block1AllFields);
  AddBlock(MailGrid::kBlock2, variant.block2AllFields);
  if (variant.controllerFields) AddBlock(kLoginBlock, 0);  // a refresh leaves the login alone
  // The callbacks capture this, so they hold only as long as the page stays at the same address.
  m_subjects.SetNotify(MyCug::kMessage,
                       [this](int, int column, int row) { OnSubjectChanged(column, row); });
  m_recipients.SetNotify(MyCug1::kMessage,
                         [this](int, int column, int row) { OnRecipientChanged(column, row); });
}

void CMailDlg::SetDocument(ModuleDocumentCore* document) {
  SettingsPage::SetDocument(document);
  // The grids load and store records by themselves, so they need the same document as the page.
  m_subjects.SetDocument(document);
  m_recipients.SetDocument(document);
}

bool CMailDlg::HasLogin() const {
  if (!m_variant.controllerFields) return false;
  // Without firmware conditions the variant alone decides; with them the firmware number must be
  // above the last one lacking a login.
  return !m_firmwareConditions || FirmwareNumber() > kLastFirmwareWithoutLogin;
}

bool CMailDlg::HasEventRows() const {
  if (!m_variant.controllerFields) return false;
  if (!m_firmwareConditions) return true;
  // This test uses the version in the node's header, so without a current node the event rows are
  // hidden.
  const NodeRecord* node = CurrentNode();
  return node && node->header.FirmwareVersion() >= kFirstVersionWithEvents;
}

void CMailDlg::LoadValues(const NodeRecord& node) {
  const auto block1 = node.Block(MailGrid::kBlock1);
  if (block1.size() >= m_variant.grids.block1Size) {
    const std::uint8_t* b = block1.data();
    m_server = GetBE32(b + kServerOffset);
    m_sender = GetBlockText(b + kSenderOffset, kSenderSize);
    for (int row = 0; row < kEvents && m_variant.controllerFields; ++row) {
      m_events[row].kind = GetBE16(b + kKindOffset + 2 * row);
      // Has to run before the addresses are read, since ChooseKind puts both back to 0 and sets
      // the top of the range.
      OnSelchangeEventDevice(row);  // range and states of the kind
      m_events[row].first = std::to_string(GetBE16(b + kFirstOffset + 2 * row));
      m_events[row].last = std::to_string(GetBE16(b + kLastOffset + 2 * row));
    }
  }
  // On firmware without a login, the port, user name and password members keep what they held.
  if (HasLogin()) LoadLogin(node);
  m_subjects.LoadFromRecord();
  m_recipients.LoadFromRecord();
  UpdateMailControls();
}

void CMailDlg::LoadLogin(const NodeRecord& node) {
  const auto block = node.Block(kLoginBlock);
  if (block.size() < kLoginBlockSize) return;
  const std::uint8_t* b = block.data();
  m_port = std::to_string(GetBE16(b + kPortOffset));
  m_userName = LengthText(b + kUserOffset, GetBE16(b + kUserLengthOffset));
  m_password = LengthText(b + kPasswordOffset, GetBE16(b + kPasswordLengthOffset));
}

// Shows or hides whole groups; which address controls of a row are enabled is left to
// EnableEventRow.
void CMailDlg::UpdateMailControls() {
  if (!m_variant.controllerFields) return;  // no such controls
  const bool rows = HasEventRows();
  for (int row = 0; row < kEvents; ++row) {
    for (int c = kDevice; c < kRowControls; ++c) {
      ShowPageControl(EventControlId(row, static_cast<EventControl>(c)), rows);
    }
  }
  const bool login = HasLogin();
  for (int id : {IDC_PORT, IDC_USER_NAME, IDC_PASSWORD, IDC_PORT_LABEL, IDC_USER_NAME_LABEL,
                 IDC_PASSWORD_LABEL}) {
    ShowPageControl(id, login);
  }
}

void CMailDlg::OnServerChanged() {
  // Only an address other than the device's counts as a change.
  const NodeRecord* node = CurrentNode();
  const auto block1 = node ? node->Block(MailGrid::kBlock1) : std::span<const std::uint8_t>();
  // Setting the server back to the stored address adds no bit here, but does not clear one set by
  // an earlier edit either.
  if (block1.size() >= kServerOffset + 4 && GetBE32(block1.data() + kServerOffset) == m_server) {
    return;
  }
  OnFieldChanged(kBlock1, kServerBit);
}

void CMailDlg::EnableEventRow(int row) {
  // Follows the kind's letter, so a row with no kind or an unknown one has its address controls
  // disabled.
  const bool on = m_events[row].AddressesEnabled();
  for (EventControl c : {kFirst, kFirstSpin, kLetter, kLast, kLastSpin}) {
    EnableControl(EventControlId(row, c), on);
  }
}

void CMailDlg::OnSelchangeEventDevice(int row) {
  // The kind is already in the row, from the record or from the combo; passing it back in runs the
  // reset of range and addresses.
  m_events.at(row).ChooseKind(m_events[row].kind);
  EnableEventRow(row);
  OnFieldChanged(kBlock1, EventBit(row));
}

void CMailDlg::EventRowTouched(int row, int message) {
  if (message != 0) Message(message);
  // The row is marked even when the step was refused or moved nothing.
  OnFieldChanged(kBlock1, EventBit(row));
}

bool CMailDlg::OnDeltaposFirst(int row, int delta) {
  const int message = m_events.at(row).StepFirst(delta);
  EventRowTouched(row, message);
  // False means the step was refused with a message. A step past the end of the range has no
  // message and so returns true.
  return message == 0;
}

bool CMailDlg::OnDeltaposLast(int row, int delta) {
  const int message = m_events.at(row).StepLast(delta);
  EventRowTouched(row, message);
  return message == 0;
}

void CMailDlg::OnKillfocusFirst(int row) { EventRowTouched(row, m_events.at(row).LeaveFirst()); }

void CMailDlg::OnKillfocusLast(int row) { EventRowTouched(row, m_events.at(row).LeaveLast()); }

int CMailDlg::OnSubjectChanged(int column, int row) {
  // Column 0 has a mask bit for each row, row 0 the highest and each later row one to the right;
  // another column or a row outside the grid only marks the page as modified.
  if (column == 0 && row >= 0 && row < m_subjects.Rows()) {
    OnFieldChanged(kBlock1, m_variant.firstSubjectBit >> row);
  } else {
    SetModified(true);
  }
  return 1;
}

int CMailDlg::OnRecipientChanged(int column, int row) {
  // The marks are flagged together for a change in any column; an edited address also sets that
  // row's own bit in the second block.
  OnFieldChanged(kBlock1, m_variant.marksBits);
  if (column == m_recipients.AddressColumn() && row >= 0 && row < m_recipients.Rows()) {
    OnFieldChanged(kBlock2, kFirstRecipientBit >> row);
  }
  return 1;
}

std::uint16_t CMailDlg::StoredPort() const {
  const NodeRecord* node = CurrentNode();
  const auto block = node ? node->Block(kLoginBlock) : std::span<const std::uint8_t>();
  // A missing node or short block gives 0, which ValidateValues then shows as the port.
  return block.size() >= kLoginBlockSize ? GetBE16(block.data() + kPortOffset) : 0;
}

bool CMailDlg::ValidateValues() {
  if (!HasLogin()) return true;
  // The length is checked before the text is converted, so an overlong entry is rejected even if
  // its value would fit.
  const auto port = m_port.size() <= static_cast<std::size_t>(kPortMaxChars)
                        ? DecimalCellValue(m_port)
                        : std::nullopt;
  if (port && !m_port.empty() && *port >= 1 && *port <= 65535) return true;
  Message(IDS_PORT_RANGE);
  // The refused text is replaced by the stored port and shown again, then the apply is refused
  // with the port control named.
  m_port = std::to_string(StoredPort());
  UpdateData(false);
  RefuseApply(IDC_PORT);
  return false;
}

void CMailDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  std::uint8_t* b = block.data();
  // Event rows are written only for variants that have them; the test sits in the loop condition,
  // so other variants skip the loop altogether.
  if (id == MailGrid::kBlock1 && block.size() >= m_variant.grids.block1Size) {
    PutBE32(b + kServerOffset, m_server);
    PutBlockText(b + kSenderOffset, kSenderSize, m_sender);
    for (int row = 0; row < kEvents && m_variant.controllerFields; ++row) {
      const MailEventRow& event = m_events[row];
      PutBE16(b + kKindOffset + 2 * row, static_cast<std::uint16_t>(event.kind));
      // First and Last convert the edit texts, so a row whose text holds no number is stored as 0.
      PutBE16(b + kFirstOffset + 2 * row, static_cast<std::uint16_t>(event.First()));
      PutBE16(b + kLastOffset + 2 * row, static_cast<std::uint16_t>(event.Last()));
    }
  } else if (id == MailGrid::kBlock2) {
    // Blocks 1 and 2 are both cleared by now; the grids fill their parts
    // of each (the mask words stay as the page put them).
    m_subjects.StoreToRecord();
    m_recipients.StoreToRecord();
  } else if (id == kLoginBlock && !HasLogin()) {
    // This test comes before the one that writes the login, so a login left in the members cannot
    // reach such a firmware.
    SetMask(kBlock46, 0);  // a firmware without the login never gets the block
  } else if (id == kLoginBlock && block.size() >= kLoginBlockSize) {
    PutBE16(b + kPortOffset, static_cast<std::uint16_t>(DecimalCellValue(m_port).value_or(0)));
    // Cut before the length is taken, so the stored length never exceeds the bytes the field can
    // hold; the password is treated the same way.
    const std::string user = m_userName.substr(0, kLoginFieldSize);
    const std::string password = m_password.substr(0, kLoginFieldSize);
    PutBE16(b + kUserLengthOffset, static_cast<std::uint16_t>(user.size()));
    PutBlockText(b + kUserOffset, kLoginFieldSize, user);
    PutBE16(b + kPasswordLengthOffset, static_cast<std::uint16_t>(password.size()));
    PutBlockText(b + kPasswordOffset, kLoginFieldSize, password);
  }
}

// Both grids are cancelled together, so neither is left with an open cell edit.
void CMailDlg::CancelGridEdits() {
  m_subjects.CancelEdit();
  m_recipients.CancelEdit();
}

}  // namespace fw
