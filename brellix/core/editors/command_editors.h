// The command editor "Command Edit" (120) and the group editor "Group Edit"
// (119). The command editor writes the command of the document's group in
// place when OK passes; the group editor only holds the id and name that the
// group view applies.
#pragma once

#include <string>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"

namespace blx::editors {

class CCmdParamDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, NameLists& names, Notifier* notifier)
        : records(records), names(names), notifier(notifier) {}
    ProjectRecords& records;
    NameLists& names;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 120,
    kCommandNo = 1600,
    kType = 1601,
    kRetry = 1602,
    kRepeat = 1603,
    kSendPacket = 1605,
    kRecvPacket = 1607,
    kSuccess = 1609,
    kSuccessGoto = 1610,
    kFail = 1611,
    kFailGoto = 1612,
    kSendWait = 1613,
    kTimeout = 1614,
  };

  explicit CCmdParamDlg(const Parts& project);

  // Set by the caller before the start.
  int m_nGroupListIndex = -1;
  int m_nGroupIndex = -1;
  int m_nCmdIndex = -1;
  // Results: the chosen packet rows, -1 when the type has none.
  int m_nSendPacketChoice = -1;
  int m_nRecvPacketChoice = -1;

  // False when the dialog must not open; CloseMessage() is the plain box
  // to show instead.
  bool OnInitDialog();
  const std::string& CloseMessage() const { return m_closeMessage; }

  void OnSelchangeType();
  void OnSelchangeSuccess();
  void OnSelchangeFail();
  // Checks every field; writes the command only when all pass. False keeps
  // the dialog open with the failing field focused.
  bool OnOK();

  // The goto texts as the editor holds them after OK.
  const std::string& SuccessGotoText() const { return Text(kSuccessGoto); }
  const std::string& FailGotoText() const { return Text(kFailGoto); }

 private:
  bool IsLast() const;
  void ApplyTypeRules(bool resetTexts);
  void ActionChanged(int list, int field);
  // The goto number OK stores for an action list, or -1 (after message 22)
  // when a "Goto" names no command of the group.
  int CheckGoto(int list, int field);

  Parts m_project;
  std::string m_closeMessage;
};

class CGroupParamDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    explicit Parts(Notifier* notifier) : notifier(notifier) {}
    Notifier* notifier;
  };

  enum : int { kDialogId = 119, kGroupId = 1550, kGroupName = 1551 };

  explicit CGroupParamDlg(const Parts& project);
  void SetGroupId(const std::string& id);
  void SetGroupName(const std::string& name);
  const std::string& GroupIdText() const { return Text(kGroupId); }
  const std::string& GroupName() const { return Text(kGroupName); }

  bool OnInitDialog() { return true; }
  bool OnOK();

 private:
  Parts m_project;
};

// Shared by the editors: catalogue message N of the project's notifier,
// and a UI text with its built-in default (both nothing without one).
void EditorMessage(Notifier* notifier, int id, const std::string& arg1 = {}, const std::string& arg2 = {});
std::string EditorUiText(Notifier* notifier, int id, const std::string& fallback);
std::string DecimalText(long long value);

}  // namespace blx::editors
