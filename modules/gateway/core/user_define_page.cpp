/*
 * Moves the two ports' settings between block 13 of a node's record and the page's controls, and
 * checks them on the way back. LoadValues decodes the record into m_port, then UpdateEnables greys
 * controls by the serial word and applies the frame rule. The click handlers keep a port's frame
 * boxes consistent while the user edits. StoreToRecord starts from the device's bytes and uses the
 * enable state of the controls to decide which addresses and lengths it checks and writes, so a
 * change in UpdateEnables also changes what Apply stores.
 */
#include "modules/gateway/core/user_define_page.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/gateway/core/gateway_strings.h"

namespace gw {

namespace {

std::string Hex2(std::uint8_t v) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", v);
  return text;
}

// A decimal text inside [low, high].
bool InRange(const std::string& text, std::uint32_t low, std::uint32_t high,
             std::uint32_t& value) {
  // An empty text is refused whatever the parser makes of it. The value is written on success
  // alone, so a caller must not use it after false.
  const auto v = fw::DecimalCellValue(text);
  if (!v || text.empty() || *v < low || *v > high) return false;
  value = *v;
  return true;
}

}  // namespace

CUserDefDlg::CUserDefDlg(UserDefineLimits limits)
    : GatewayBlockPage(kDialogId, "User Define"), m_limits(std::move(limits)) {
  AddBlock(kBlock, kChanged);
}

std::uint8_t CUserDefDlg::HexCharValue(const std::string& text) {
  // Upper case first, so that "0x" matches the prefix test and letters need one branch: 'D' - 'A'
  // + 10 is 13.
  std::string t = text;
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t i = t.rfind("0X", 0) == 0 ? 2 : 0;
  unsigned value = 0;
  for (; i < t.size() && std::isxdigit(static_cast<unsigned char>(t[i])); ++i) {
    value = (value << 4) | static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(t[i]))
                                                     ? t[i] - '0'
                                                     : t[i] - 'A' + 10);
  }
  // The cast keeps the low eight bits, so the last two digits count: "123" gives 0x23.
  return static_cast<std::uint8_t>(value);
}

void CUserDefDlg::LoadValues(const fw::NodeRecord& node) {
  m_focus = 0;
  const auto block = node.Block(kBlock);
  // A shorter block leaves m_port as it was, but the enables below are still updated.
  if (block.size() >= kBlockSize) {
    for (int p = 0; p < 2; ++p) {
      const std::uint8_t* b = block.data() + kPortOffset[p];
      PortValues& v = m_port[p];
      v.fix = b[kFlags] & kFlagFix;
      v.start = b[kFlags] & kFlagStart;
      v.stop = b[kFlags] & kFlagStop;
      v.destIp = fw::GetBE32(b + kDestIp);
      v.destPort = std::to_string(fw::GetBE16(b + kDestPort));
      v.listenPort = std::to_string(fw::GetBE16(b + kListenPort));
      v.fixLength = std::to_string(fw::GetBE16(b + kFixLength));
      // A stored count of 1 is combo index 0. A stored 0 becomes -1, and the + 1 in StoreToRecord
      // turns it back into 0.
      v.startCount = b[kStartCount] - 1;
      v.stopCount = b[kStopCount] - 1;
      for (int k = 0; k < 3; ++k) {
        v.startChars[k] = Hex2(b[kStartChars + k]);
        v.stopChars[k] = Hex2(b[kStopChars + k]);
      }
    }
  }
  // Must follow the decoding, since the frame rule reads the boxes in m_port and may clear some.
  UpdateEnables(fw::SerialWordOf(node).Value());
}

void CUserDefDlg::EnableFrame(int port, bool on) {
  const PortControls& c = kControls[port];
  for (int id : {c.fixCheck, c.startCheck, c.stopCheck, c.fixLength, c.startCount, c.stopCount})
    EnableControl(id, on);
  for (int k = 0; k < 3; ++k) {
    EnableControl(c.startChars[k], on);
    EnableControl(c.stopChars[k], on);
  }
}

void CUserDefDlg::EnableAddresses(int port, bool listen, bool destination) {
  EnableControl(kControls[port].listenPort, listen);
  EnableControl(kControls[port].destIp, destination);
  EnableControl(kControls[port].destPort, destination);
}

void CUserDefDlg::EnableAll(int port, bool on) {
  EnableFrame(port, on);
  EnableAddresses(port, on, on);
}

void CUserDefDlg::UpdateEnables(std::uint16_t serialWord) {
  const fw::SerialWord word(serialWord);
  // With both bits set only COM1 counts.
  const int port = word.UserDefineCom1() ? 0 : word.UserDefineCom2() ? 1 : -1;
  if (port < 0) {
    EnableAll(0, false);
    EnableAll(1, false);
    return;
  }
  const int mode = word.MasterMode();
  const int other = 1 - port;
  EnableFrame(other, false);
  // In mode 3 the other port's address controls are not touched here, nor are the chosen port's in
  // the mode switch below.
  if (mode != 3) EnableAddresses(other, false, false);
  const PortControls& c = kControls[port];
  if (m_limits.modeWordRule && FirmwareNumber() >= kModeWordFirmware) {
    switch (mode) {
      case 0:
        EnableAddresses(port, true, false);
        break;
      case 1:
        EnableAddresses(port, false, true);
        break;
      case 2:
        EnableAddresses(port, true, false);
        EnableFrame(port, false);
        return;  // no frame rule for the device server
      default:
        break;  // mode 3 leaves the address controls and boxes as they are
    }
    // Modes 0 and 1 free just the boxes; the length, counts and characters follow from them in the
    // frame rule below.
    if (mode != 3) {
      for (int id : {c.fixCheck, c.startCheck, c.stopCheck}) EnableControl(id, true);
    }
  } else {
    EnableAddresses(port, !word.SerialSlave(), word.SerialSlave());
    EnableFrame(port, true);
  }
  if (m_limits.independentFrameRules) {
    ShowFrameRules(port);
    return;
  }
  // Fixed length goes first and so wins over stored delimiters: flags 0x0D (all three boxes) leave
  // fix on and start and stop off. In the other order a set start box would clear fix.
  OnFixLength(port);
  OnStartItem(port);
  OnStopItem(port);
}

void CUserDefDlg::ShowFrameRules(int port) {
  const PortValues& v = m_port[port];
  const PortControls& c = kControls[port];
  EnableControl(c.fixLength, v.fix);
  EnableControl(c.startCount, v.start);
  for (int id : c.startChars) EnableControl(id, v.start);
  EnableControl(c.stopCount, v.stop);
  for (int id : c.stopChars) EnableControl(id, v.stop);
}

void CUserDefDlg::OnValueChanged() { OnFieldChanged(0, kChanged); }

void CUserDefDlg::OnFixLength(int port) {
  PortValues& v = m_port[port];
  EnableControl(kControls[port].fixLength, v.fix);
  // The mutual calls end because the boxes are cleared first: OnDelimiter then sees them off and
  // does not call back.
  if (v.fix && !m_limits.independentFrameRules) {
    v.start = v.stop = false;
    OnStartItem(port);
    OnStopItem(port);
  }
  OnFieldChanged(0, kChanged);
}

void CUserDefDlg::OnStartItem(int port) {
  OnDelimiter(port, m_port[port].start, kControls[port].startCount, kControls[port].startChars);
}

void CUserDefDlg::OnStopItem(int port) {
  OnDelimiter(port, m_port[port].stop, kControls[port].stopCount, kControls[port].stopChars);
}

void CUserDefDlg::OnDelimiter(int port, bool on, int countId, const std::array<int, 3>& charIds) {
  EnableControl(countId, on);
  for (int id : charIds) EnableControl(id, on);
  if (on && !m_limits.independentFrameRules) {
    // Clearing fix before the call keeps OnFixLength from switching this delimiter off again.
    // Start and stop do not clear each other, so both can be on.
    m_port[port].fix = false;
    OnFixLength(port);
  }
  OnFieldChanged(0, kChanged);
}

// The range texts are plain strings in the limits, not built from the numbers, so a module that
// changes a range must change its text too.
std::string CUserDefDlg::GatewayText(int stringId) const {
  switch (stringId) {
    case IDS_LISTEN_PORT_RANGE: return m_limits.listenRangeText;
    case IDS_DEST_PORT_RANGE: return m_limits.destRangeText;
    case IDS_FIX_LENGTH_RANGE: return m_limits.lengthRangeText;
    default: return GatewayString(stringId);
  }
}

// Puts the refused field back from the node's record, not from the half-filled work record, and
// returns false so that StoreToRecord can pass it on. Without a node, or with a short block, the
// typed value stays.
bool CUserDefDlg::Refuse(int stringId, const std::string& text, int port, int control,
                         bool withIp) {
  GatewayMessageText(stringId, text);
  const fw::NodeRecord* node = CurrentNode();
  const auto block = node ? node->Block(kBlock) : std::span<const std::uint8_t>();
  if (block.size() >= kBlockSize) {
    const std::uint8_t* b = block.data() + kPortOffset[port];
    PortValues& v = m_port[port];
    const PortControls& c = kControls[port];
    if (control == c.listenPort) v.listenPort = std::to_string(fw::GetBE16(b + kListenPort));
    if (control == c.destPort) v.destPort = std::to_string(fw::GetBE16(b + kDestPort));
    if (control == c.fixLength) v.fixLength = std::to_string(fw::GetBE16(b + kFixLength));
    // A clash of destinations concerns address and port as a pair, so both go back.
    if (withIp) v.destIp = fw::GetBE32(b + kDestIp);
  }
  m_focus = control;
  UpdateData(false);
  RefuseApply(control);
  return false;
}

bool CUserDefDlg::StoreToRecord() {
  m_focus = 0;
  if (!UpdateData(true) || !Document()) return false;
  const fw::NodeRecord* node = CurrentNode();
  auto work = Document()->Protocol().WorkRecord().Block(kBlock);
  if (!node || work.size() < kBlockSize) return false;
  // The fields the page does not edit keep the device's values.
  const auto current = node->Block(kBlock);
  // The copy must come before the writes below, as it covers all 84 bytes: the mask and both
  // ports.
  if (current.size() >= kBlockSize) std::copy_n(current.begin(), kBlockSize, work.begin());
  for (int p = 0; p < 2; ++p) {
    const PortValues& v = m_port[p];
    // Written for both ports, enabled or not. Start and stop together give 0x04 | 0x08 = 0x0C.
    work[kPortOffset[p] + kFlags] = static_cast<std::uint8_t>(
        (v.fix ? kFlagFix : 0) | (v.start ? kFlagStart : 0) | (v.stop ? kFlagStop : 0));
  }
  // Only a field the user can change is checked: a port the serial word
  // greys out keeps what the device holds, whatever that is, and never
  // stops Apply (a refusal the user could not act on would be a dead end).
  for (int p = 0; p < 2; ++p) {
    const int q = 1 - p;
    const PortValues& v = m_port[p];
    const PortControls& c = kControls[p];
    std::uint8_t* b = work.data() + kPortOffset[p];
    std::uint32_t value = 0;
    const int listenClash = p == 0 ? IDS_LISTEN_SAME_AS_COM2 : IDS_LISTEN_SAME_AS_COM1;
    const int destClash = p == 0 ? IDS_DEST_SAME_AS_COM2 : IDS_DEST_SAME_AS_COM1;
    if (IsControlEnabled(c.listenPort)) {
      if (!InRange(v.listenPort, m_limits.portMin, m_limits.portMax, value))
        return Refuse(IDS_LISTEN_PORT_RANGE, GatewayText(IDS_LISTEN_PORT_RANGE), p, c.listenPort, false);
      if (v.listenPort == m_port[q].listenPort)
        return Refuse(listenClash, GatewayText(listenClash), p, c.listenPort, false);
      fw::PutBE16(b + kListenPort, static_cast<std::uint16_t>(value));
    }
    if (IsControlEnabled(c.destPort)) {
      if (!InRange(v.destPort, m_limits.portMin, m_limits.portMax, value))
        return Refuse(IDS_DEST_PORT_RANGE, GatewayText(IDS_DEST_PORT_RANGE), p, c.destPort, false);
      // The same port number at two different addresses is allowed.
      if (v.destIp == m_port[q].destIp && v.destPort == m_port[q].destPort)
        return Refuse(destClash, GatewayText(destClash), p, c.destPort, true);
      fw::PutBE16(b + kDestPort, static_cast<std::uint16_t>(value));
    }
    if (IsControlEnabled(c.destIp)) fw::PutBE32(b + kDestIp, v.destIp);
    if (IsControlEnabled(c.fixLength)) {
      if (!InRange(v.fixLength, m_limits.lengthMin, m_limits.lengthMax, value))
        return Refuse(IDS_FIX_LENGTH_RANGE, GatewayText(IDS_FIX_LENGTH_RANGE), p, c.fixLength, false);
      fw::PutBE16(b + kFixLength, static_cast<std::uint16_t>(value));
    }
    // Counts and characters are stored without an enable or range check. An untouched character
    // returns as loaded: byte 0x0D shows as "0D" and is read back as 0x0D.
    b[kStartCount] = static_cast<std::uint8_t>(v.startCount + 1);
    b[kStopCount] = static_cast<std::uint8_t>(v.stopCount + 1);
    for (int k = 0; k < 3; ++k) {
      b[kStartChars + k] = HexCharValue(v.startChars[k]);
      b[kStopChars + k] = HexCharValue(v.stopChars[k]);
    }
  }
  // Written last, so a refused Apply never gets as far as the mask, which fills the four bytes
  // before COM1's area at offset 4.
  fw::PutBE32(work.data(), Mask(0));
  return true;
}

}  // namespace gw
