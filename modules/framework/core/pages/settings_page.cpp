/*
 * Carries a page's values between the current node's record, the window and the device. Change
 * handlers collect bits in the block masks; OnApply then runs StoreToRecord, WriteChangedBlocks
 * and, unless edits are to be kept, LoadFromRecord, which clears the masks. The work record
 * belongs to the document's protocol and not to the page, so CheckBeforeApply restores it after
 * its trial run. m_refused links the steps: a check or the document sets it, and OnApply reads it
 * to stop with the edits intact.
 */
#include "modules/framework/core/pages/settings_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

SettingsPage::SettingsPage(int dialogId, std::string caption)
    : m_dialogId(dialogId), m_caption(std::move(caption)) {}

bool SettingsPage::OnInitDialog() {
  LoadFromRecord();
  return true;
}

NodeRecord* SettingsPage::CurrentNode() const {
  return m_doc ? m_doc->Nodes().Current() : nullptr;
}

int SettingsPage::FirmwareNumber() const {
  if (!m_doc) return 0;
  const int index = m_doc->Nodes().CurrentIndex();
  return index >= 0 ? m_doc->Nodes().FirmwareNumberOf(index) : 0;
}

const PageFirmware& SettingsPage::ModuleFirmware() const {
  static const PageFirmware kNone;
  return m_doc ? m_doc->Profile().pageFirmware : kNone;
}

// Modified state and masks are cleared last, so marks that LoadValues causes through change
// handlers are dropped too. Without a node the controls just show the values the page already has.
void SettingsPage::LoadFromRecord() {
  if (const NodeRecord* node = CurrentNode()) LoadValues(*node);
  UpdateData(false);
  SetModified(false);
  for (PageBlock& block : m_blocks) block.mask = 0;
}

bool SettingsPage::StoreToRecord() {
  // Reset before UpdateData, because the window may call RefuseTypedText during that exchange and
  // the refusal must survive until the caller reads it.
  m_refused = false;
  m_refusedControl = 0;
  if (!UpdateData(true) || !ValidateValues()) return false;
  if (!m_doc) return false;
  NodeRecord& work = m_doc->Protocol().WorkRecord();
  const NodeRecord* node = CurrentNode();
  for (const PageBlock& block : m_blocks) {
    std::span<std::uint8_t> bytes = work.Block(block.id);
    if (bytes.size() < 4) continue;  // not a block of this module
    // What the page does not edit (reserved bytes, fields of other pages)
    // goes back as the device holds it.
    const auto held = node ? node->Block(block.id) : std::span<const std::uint8_t>();
    if (held.size() == bytes.size()) {
      std::copy(held.begin(), held.end(), bytes.begin());
    } else {
      std::fill(bytes.begin(), bytes.end(), 0);
    }
    StoreBlock(block.id, bytes);
    // The mask fills the first four bytes, big-endian: 0x80000000 becomes 80 00 00 00. It goes in
    // after StoreBlock, which may still change it through SetMask, and replaces the bytes copied
    // from the node.
    PutBE32(bytes.data(), block.mask);
  }
  return true;
}

bool SettingsPage::OnApply() {
  if (StoreToRecord()) {
    if (!WriteChangedBlocks()) {
      if (m_refused) {  // the document refused the write: nothing sent, edits kept
        SetModified(true);
        return false;
      }
      if (KeepsEditsAfterFailedWrite()) {
        SetModified(true);
        return true;
      }
    }
  } else if (RefusesInvalidValues() || m_refused) {
    return false;
  }
  // Also reached after a failed write or dropped invalid input; the edits then give way to the
  // record's values.
  LoadFromRecord();
  return true;
}

bool SettingsPage::CheckBeforeApply() {
  if (!m_doc) return true;
  m_refused = false;
  m_refusedControl = 0;
  NodeRecord& work = m_doc->Protocol().WorkRecord();
  const NodeRecord kept = work;
  const bool stored = StoreToRecord();
  work = kept;
  return stored || !(RefusesInvalidValues() || m_refused);
}

bool SettingsPage::WriteChangedBlocks() {
  if (!m_doc || !CurrentNode()) return true;
  const bool changed =
      std::any_of(m_blocks.begin(), m_blocks.end(), [](const PageBlock& b) { return b.mask != 0; });
  if (!changed) return true;
  switch (m_doc->DecidePageWrite(*this)) {
    case PageWrite::Write:
      break;
    case PageWrite::Skip:
      return true;
    case PageWrite::Refuse:
      m_refused = true;
      return false;
  }
  ModuleConfigProtocol& protocol = m_doc->Protocol();
  bool written = true;
  // A failed block does not stop the ones after it. Both failure paths release the exchange before
  // anything is told, so an open message box does not hold up a polling thread.
  for (PageBlock& block : m_blocks) {
    if (block.mask == 0) continue;
    // Opening to closing is one exchange: a polling thread's transfer waits.
    auto exchange = protocol.LockExchange();
    // Once per block: the link stays closed while the sheet is shown.
    if (!protocol.OpenDeviceLink()) {  // the link reported 904
      exchange.unlock();
      OnDeviceLinkFailed();
      written = false;
      continue;
    }
    const bool blockWritten = protocol.WriteBlockVerified(block.id);
    protocol.CloseDeviceLink();
    exchange.unlock();
    if (blockWritten) {
      if (KeepsEditsAfterFailedWrite()) block.mask = 0;  // only the failed ones go again
    } else {
      Message(IDS_MODIFY_FAILED);
      written = false;
    }
  }
  return written;
}

bool SettingsPage::OnSetActive() {
  if (AllowedWhileLocked()) return true;
  return !(m_doc && m_doc->LoginRequired());
}

int SettingsPage::OnQuerySiblings() {
  // The reload must come first, since it clears the modified state and the masks set here.
  LoadFromRecord();
  SetModified(true);
  for (PageBlock& block : m_blocks) block.mask = block.allFields;
  return 0;
}

void SettingsPage::RefuseTypedText(int controlId, qrv::TextFault fault,
                                   const std::string& fieldLabel, std::size_t maxBytes) {
  // The label fills the text in, so no string id would translate it whole.
  MessageText(IDS_NONE, qrv::TextFaultMessage(fault, fieldLabel, maxBytes));
  RefuseApply(controlId);
}

// block is the position in AddBlock order, not the block's id; at() throws on a bad one.
void SettingsPage::OnFieldChanged(std::size_t block, std::uint32_t bit) {
  m_blocks.at(block).mask |= bit;
  SetModified(true);
}

void SettingsPage::SetModified(bool modified) {
  m_modified = modified;
  if (m_site) m_site->SetModified(modified);
}

BoxAnswer SettingsPage::Message(int stringId, BoxStyle style) {
  // Without a site the answer is Ok, not Yes, so a yes/no question counts as unconfirmed where the
  // caller tests for Yes.
  if (!m_site) return BoxAnswer::Ok;
  const ModuleMessage m = MessageFor(m_doc ? &m_doc->Profile() : nullptr, stringId);
  return m_site->MessageBox(m.id, m.text, style);
}

std::string SettingsPage::ModuleText(int stringId) const {
  return TextFor(m_doc ? &m_doc->Profile() : nullptr, stringId);
}

}  // namespace fw
