/*
 * Lays out the framework's mail page for the gateway's blocks and adds a block with one word for
 * each alarm input. Loading unpacks the words into the enable and trigger arrays, then sets the
 * controls from them. A click or a trigger choice marks the block changed, and storing packs the
 * arrays back together with the recipient grid's marks.
 */
#include "modules/gateway/core/mail_page.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/gateway/core/gateway_strings.h"

namespace gw {

namespace {

// Three alarm subjects from offset 136 and their marks from 330 in block 1
// (336 bytes); ten recipients in block 2 (644 bytes).
fw::MailPageVariant GatewayMail(const char* subjectHeading) {
  fw::MailPageVariant v;
  v.dialogId = CMailDlg::kDialogId;
  v.grids.subjectRows = CMailDlg::kAlarms;
  v.grids.events = CMailDlg::kAlarms;
  v.grids.recipientRows = 10;
  v.grids.block1Size = 336;
  v.grids.block2Size = 644;
  v.grids.subjectOffset = 136;
  v.grids.marksOffset = 330;
  v.grids.subjectHeading = subjectHeading;
  v.grids.eventHeading = "Alarm-";
  v.grids.subjectWidth = 395;
  v.grids.eventWidth = 55;
  v.grids.addressWidth = 215;
  v.grids.bmpTicked = 700;
  v.grids.bmpTickedGrey = 701;
  v.grids.bmpClear = 702;
  v.grids.bmpClearGrey = 703;
  v.grids.addressEmptyMessage = IDS_GW_MAIL_ADDRESS_EMPTY;
  v.grids.messageText = &GatewayString;
  v.firstSubjectBit = 0x10000000;
  // Ten bits, 15 down to 6, as many as there are recipient rows. block1AllFields below contains
  // them and firstSubjectBit, so keep the masks in step.
  v.marksBits = 0x0000FFC0;
  v.block1AllFields = 0xDFC0FFC0;
  v.block2AllFields = 0xFFC00000;
  v.controllerFields = false;
  return v;
}

}  // namespace

// kBlock10 is the index this block gets in the page's list, so adding blocks in another order
// means changing that constant.
CMailDlg::CMailDlg(const char* subjectHeading)
    : fw::CMailDlg(GatewayMail(subjectHeading)) { AddBlock(kAlarmBlock, kAlarmBit); }

bool CMailDlg::OnInitDialog() {
  m_trigger.fill(kFalling);
  return fw::CMailDlg::OnInitDialog();
}

void CMailDlg::LoadValues(const fw::NodeRecord& node) {
  fw::CMailDlg::LoadValues(node);
  const auto block = node.Block(kAlarmBlock);
  // A shorter block leaves both arrays as they were.
  if (block.size() >= kAlarmBlockSize) {
    for (int n = 0; n < kAlarms; ++n) {
      // Alarm 2 is read at byte 4 + 2 * 2 = 8. A word of 0x8005 means enabled, with a recipient,
      // on the rising edge.
      const std::uint16_t word = fw::GetBE16(block.data() + kAlarmOffset + 2 * n);
      m_alarmEnabled[n] = word & kEnabledBit;
      m_trigger[n] = (word & kRisingBit) ? kRising : kFalling;
    }
  }
  for (int n = 0; n < kAlarms; ++n) EnableControl(AlarmId(n), true);
  for (int id : {IDC_SMTP_SERVER, IDC_MAIL_FROM}) EnableControl(id, true);
  Subjects().SetEditable(true);
  Recipients().SetEditable(true);
  // Comes last because it reads the enable flags filled above.
  EnableTriggers();
}

void CMailDlg::EnableTriggers() {
  for (int n = 0; n < kAlarms; ++n) EnableControl(TriggerId(n), m_alarmEnabled[n]);
}

// EnableTriggers reads m_alarmEnabled, so the new tick must be in the array before this is called.
void CMailDlg::OnAlarmClicked(int alarm) {
  if (alarm < 0 || alarm >= kAlarms) return;
  EnableTriggers();
  OnFieldChanged(kBlock10, kAlarmBit);
}

void CMailDlg::OnTriggerChosen(int alarm) {
  if (alarm < 0 || alarm >= kAlarms) return;
  OnFieldChanged(kBlock10, kAlarmBit);
}

void CMailDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != kAlarmBlock) {
    fw::CMailDlg::StoreBlock(id, block);
    return;
  }
  if (block.size() < kAlarmBlockSize) return;
  for (int n = 0; n < kAlarms; ++n) {
    // Built from zero, so only the three known bits can be set: an enabled rising alarm that
    // nobody is marked for gives 0x8001.
    std::uint16_t word = 0;
    if (m_alarmEnabled[n]) word |= kEnabledBit;
    // The device mails an alarm only when someone is marked for it.
    if (Recipients().HasMark(n)) word |= kHasRecipientBit;
    if (m_trigger[n] == kRising) word |= kRisingBit;
    fw::PutBE16(block.data() + kAlarmOffset + 2 * n, word);
  }
}

// Under the variant's own string number where it has one.
void CMailDlg::OnDeviceLinkFailed() { Message(fw::IDS_COMM_ERROR); }

}  // namespace gw
