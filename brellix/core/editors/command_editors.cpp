/*
 * Edits one command of a group, or a group's id and name, behind a form that holds texts and
 * selections. For a command, OnInitDialog loads the record into the form, the change handlers keep
 * dependent fields in step, and OnOK checks everything before it writes the record. Both ends must
 * agree on two offsets: packet numbers are list rows plus one, and action codes shift by one row
 * for a group's last command. The group editor writes no record; its texts stay in the form.
 */
#include "brellix/core/editors/command_editors.h"

#include <cstdio>

namespace blx::editors {

namespace {

// The position is the stored CmdType, so the order must not change.
const std::vector<std::string> kCommandTypes = {"Send", "Receive", "Send & Receive"};
// In both action lists the position is the stored action code: 0 Next, 1 Goto, 2 End or Abort.
const std::vector<std::string> kSuccessActions = {"Next", "Goto", "End"};
const std::vector<std::string> kFailActions = {"Next", "Goto", "Abort"};

std::vector<std::string> NamesOf(const meStringArray& names) {
  std::vector<std::string> out;
  for (int i = 0; i < names.GetSize(); ++i) out.push_back(names[i]);
  return out;
}

}  // namespace

// A null notifier is allowed, and the message is then dropped.
void EditorMessage(Notifier* notifier, int id, const std::string& arg1, const std::string& arg2) {
  if (notifier) notifier->Message(id, arg1, arg2);
}

std::string EditorUiText(Notifier* notifier, int id, const std::string& fallback) {
  std::string text = notifier ? notifier->UiText(id) : std::string();
  return text.empty() ? fallback : text;
}

std::string DecimalText(long long value) { return std::to_string(value); }

// --- Command editor

CCmdParamDlg::CCmdParamDlg(const Parts& project) : m_project(project) {
  SetLimit(kCommandNo, 4, true);
  SetLimit(kSuccessGoto, 5, true);
  SetLimit(kFailGoto, 5, true);
  SetLimit(kRetry, 3, true);
  SetLimit(kRepeat, 3, true);
  SetLimit(kSendWait, 5, true);
  SetLimit(kTimeout, 5, true);
  // The number is for display; OnOK does not write it back.
  Enable(kCommandNo, false);
}

// With three commands, index 2 is the last one. The answer decides whether "Next" is offered.
bool CCmdParamDlg::IsLast() const {
  return m_project.records.Commands(m_nGroupListIndex, m_nGroupIndex).Count() == m_nCmdIndex + 1;
}

bool CCmdParamDlg::OnInitDialog() {
  // An index out of range is as unusable as one never set.
  CmdStru* cmd = m_nGroupIndex == -1 || m_nCmdIndex == -1
                     ? nullptr
                     : m_project.records.Commands(m_nGroupListIndex, m_nGroupIndex).Get(m_nCmdIndex);
  if (!cmd) {
    m_closeMessage = "Group or command sequence error";
    return false;
  }
  // Must run before the packet name lists are read below, since it fills them for this group.
  m_project.names.FillPacketNameLists(m_nGroupListIndex, m_nGroupIndex);
  SetChoices(kType, kCommandTypes);
  const bool last = IsLast();
  // The last command has nothing to go on to, so "Next" is left out and rows move up by one: a
  // stored code of 2 is then row 1.
  const auto from = last ? 1 : 0;
  SetChoices(kSuccess, {kSuccessActions.begin() + from, kSuccessActions.end()});
  SetChoices(kFail, {kFailActions.begin() + from, kFailActions.end()});

  SetText(kCommandNo, DecimalText(cmd->CmdNo));
  Select(kType, cmd->CmdType);
  // Runs before the numbers are loaded further down, because it resets them for one-way commands;
  // in the other order the stored values would be lost.
  ApplyTypeRules(true);

  SetChoices(kSendPacket, NamesOf(m_project.names.TxPacketNames()));
  // Packet numbers start at 1, and 0 means none, which becomes row -1.
  Select(kSendPacket, cmd->SendPacket - 1);
  SetChoices(kRecvPacket, NamesOf(m_project.names.RxPacketNames()));
  Select(kRecvPacket, cmd->RecvPacket - 1);

  Select(kSuccess, cmd->SuccessAction - from);
  Select(kFail, cmd->FailAction - from);
  const bool successGoto = SelectedText(kSuccess) == "Goto";
  const bool failGoto = SelectedText(kFail) == "Goto";
  Show(kSuccessGoto, successGoto);
  Show(kFailGoto, failGoto);
  SetText(kSuccessGoto, successGoto ? DecimalText(cmd->SuccessGoto) : "0");
  SetText(kFailGoto, failGoto ? DecimalText(cmd->FailGoto) : "0");

  SetText(kRetry, DecimalText(cmd->Retry));
  SetText(kRepeat, DecimalText(cmd->Repeat));
  SetText(kSendWait, DecimalText(cmd->SendWait));
  SetText(kTimeout, DecimalText(cmd->CmdTimeout));
  return true;
}

// Sending alone uses repeat and wait, receiving alone uses the timeout, and the combined type uses
// every field. An unselected type leaves the controls as they are.
void CCmdParamDlg::ApplyTypeRules(bool resetTexts) {
  const int type = Selection(kType);
  struct Rule {
    bool send, recv, retry, repeat, wait, timeout;
  };
  static const Rule kRules[3] = {{true, false, false, true, true, false},
                                 {false, true, false, false, false, true},
                                 {true, true, true, true, true, true}};
  if (type < 0 || type > 2) return;
  const Rule& r = kRules[type];
  Enable(kSendPacket, r.send);
  Enable(kRecvPacket, r.recv);
  Enable(kRetry, r.retry);
  Enable(kRepeat, r.repeat);
  Enable(kSendWait, r.wait);
  Enable(kTimeout, r.timeout);
  // The combined type keeps its texts, as all of its fields stay usable.
  if (resetTexts && type != 2) {
    SetText(kRetry, "0");
    SetText(kRepeat, "0");
    SetText(kSendWait, "0");
    SetText(kTimeout, "50");
  }
}

void CCmdParamDlg::OnSelchangeType() { ApplyTypeRules(true); }

void CCmdParamDlg::ActionChanged(int list, int field) {
  if (SelectedText(list) == "Goto") {
    Show(field, true);
    // Offers the command's own number as a start value, which exists in the group and so passes
    // CheckGoto.
    SetText(field, DecimalText(m_project.records.GetCommandNo(m_nGroupListIndex, m_nGroupIndex, m_nCmdIndex)));
    FocusField(field);
  } else {
    Show(field, false);
    SetText(field, "0");
  }
}

void CCmdParamDlg::OnSelchangeSuccess() { ActionChanged(kSuccess, kSuccessGoto); }
void CCmdParamDlg::OnSelchangeFail() { ActionChanged(kFail, kFailGoto); }

// Returns the number to store for an action, or -1 after a refusal that has already told the user
// and reset the field.
int CCmdParamDlg::CheckGoto(int list, int field) {
  const int gl = m_nGroupListIndex, g = m_nGroupIndex;
  const std::string action = SelectedText(list);
  if (action == "Goto") {
    const long long number = Number(field);
    // The range test comes first, so the cast to int and the later store in 16 bits cannot cut the
    // number. The target must also be a command number in use in this group.
    if (number > 0xFFFF || !m_project.records.IsCommandNoUsed(gl, g, static_cast<int>(number), -1)) {
      EditorMessage(m_project.notifier, 22);
      SetText(field, DecimalText(m_project.records.GetCommandNo(gl, g, m_nCmdIndex)));
      FocusField(field);
      return -1;
    }
    return static_cast<int>(number);
  }
  if (action == "Next") {
    // "Next" stores the following command's number, or 0 if the lookup gives nothing positive.
    const int next = m_project.records.GetCommandNo(gl, g, m_nCmdIndex + 1);
    return next > 0 ? next : 0;
  }
  return 0;
}

bool CCmdParamDlg::OnOK() {
  CmdStru* cmd = m_project.records.Commands(m_nGroupListIndex, m_nGroupIndex).Get(m_nCmdIndex);
  if (!cmd) return false;
  // Every field is checked before anything is written, so that a refused
  // OK followed by Cancel leaves the command as it was.
  const int successGoto = CheckGoto(kSuccess, kSuccessGoto);
  if (successGoto < 0) return false;
  const int failGoto = CheckGoto(kFail, kFailGoto);
  if (failGoto < 0) return false;
  struct NumberField {
    int id;
    long long limit;
    int message;
    int stored;
  };
  // The limits match the record's field widths. A retry of 300 would be cut to 44 in eight bits,
  // so it is refused and the stored value is put back.
  const NumberField fields[] = {{kRetry, 255, 23, cmd->Retry},
                                {kRepeat, 255, 24, cmd->Repeat},
                                {kSendWait, 65535, 25, cmd->SendWait},
                                {kTimeout, 65535, 26, cmd->CmdTimeout}};
  for (const NumberField& f : fields) {
    if (Number(f.id) > f.limit) {
      EditorMessage(m_project.notifier, f.message);
      SetText(f.id, DecimalText(f.stored));
      FocusField(f.id);
      return false;
    }
  }

  const int type = Selection(kType);
  // Has to give the same offset as in OnInitDialog, so the group's command count must not change
  // while the editor is open.
  const int from = IsLast() ? 1 : 0;
  if (type >= 0) cmd->CmdType = static_cast<std::uint8_t>(type);
  const int send = Selection(kSendPacket), recv = Selection(kRecvPacket);
  if (type == 0) {
    // No selection is -1 and is therefore stored as 0, no packet.
    cmd->SendPacket = static_cast<std::uint16_t>(send + 1);
    m_nSendPacketChoice = send;
    cmd->RecvPacket = 0;
    // The unused direction loses its link pointer along with its number, so the record keeps no
    // reference to a packet that it no longer names.
    cmd->recvLink = nullptr;
    m_nRecvPacketChoice = -1;
  } else if (type == 1) {
    cmd->SendPacket = 0;
    cmd->sendLink = nullptr;
    m_nSendPacketChoice = -1;
    cmd->RecvPacket = static_cast<std::uint16_t>(recv + 1);
    m_nRecvPacketChoice = recv;
  } else if (type == 2) {
    cmd->SendPacket = static_cast<std::uint16_t>(send + 1);
    cmd->RecvPacket = static_cast<std::uint16_t>(recv + 1);
    m_nSendPacketChoice = send;
    m_nRecvPacketChoice = recv;
  }
  // Undoes the row shift: row 1 of a last command is stored as 2. No selection is stored as 0.
  cmd->SuccessAction = static_cast<std::uint8_t>(Selection(kSuccess) < 0 ? 0 : Selection(kSuccess) + from);
  cmd->FailAction = static_cast<std::uint8_t>(Selection(kFail) < 0 ? 0 : Selection(kFail) + from);
  cmd->SuccessGoto = static_cast<std::uint16_t>(successGoto);
  cmd->FailGoto = static_cast<std::uint16_t>(failGoto);
  // Puts the computed number into the goto field as well, so that form and record agree.
  if (SelectedText(kSuccess) == "Next") SetText(kSuccessGoto, DecimalText(successGoto));
  if (SelectedText(kFail) == "Next") SetText(kFailGoto, DecimalText(failGoto));
  cmd->Retry = static_cast<std::uint8_t>(Number(kRetry));
  cmd->Repeat = static_cast<std::uint8_t>(Number(kRepeat));
  cmd->SendWait = static_cast<std::uint16_t>(Number(kSendWait));
  // The narrowing casts here rely on the limit loop above.
  cmd->CmdTimeout = static_cast<std::uint16_t>(Number(kTimeout));
  return true;
}

// --- Group editor

CGroupParamDlg::CGroupParamDlg(const Parts& project) : m_project(project) {
  SetLimit(kGroupId, 3, true);
  SetLimit(kGroupName, 30, false);
}

void CGroupParamDlg::SetGroupId(const std::string& id) { SetText(kGroupId, id); }
void CGroupParamDlg::SetGroupName(const std::string& name) { SetText(kGroupName, name); }

// An id of 0 or less is refused and replaced by 1, and the editor stays open for another try.
bool CGroupParamDlg::OnOK() {
  if (Number(kGroupId) <= 0) {
    EditorMessage(m_project.notifier, 83);
    SetText(kGroupId, "1");
    FocusField(kGroupId);
    return false;
  }
  return true;
}

}  // namespace blx::editors
