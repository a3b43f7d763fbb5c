// A module's BACnet object map: the list "BACnet Object List" (153) with
// add, delete, cut, copy and paste, changing the document at once, and the
// row editor "BACnet Object Edit" (154).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/core/views/list_model.h"

namespace blx::editors {

class CBACnetParamDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, Notifier* notifier) : records(records), notifier(notifier) {}
    ProjectRecords& records;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 154,
    kObject = 2450,
    kBlxAddress = 2451,
    kLength = 2452,
    kRegister = 2453,
    kPlcAddress = 2454,
    kDescription = 2455,
  };

  explicit CBACnetParamDlg(const Parts& project);
  int m_nObjectType = -1;
  int m_nRegisterType = -1;

  // The members from a row and its description, and back after OK.
  void LoadRow(const BACnetObject& row, const std::string& description);
  void StoreRow(BACnetObject& row) const;
  const std::string& Description() const { return Text(kDescription); }

  void OnInitDialog();
  void OnSelchangeObject();
  void OnSelchangeRegister();
  bool OnOK();

 private:
  bool Refuse(int message, const std::string& a1, const std::string& a2, int field);
  Parts m_project;
};

class CBACnetObjDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, RecordEdits& edits, ClipboardStreams& clipboard, ProjectSide& side,
          Notifier* notifier)
        : records(records), edits(edits), clipboard(clipboard), side(side), notifier(notifier) {}
    ProjectRecords& records;
    RecordEdits& edits;
    ClipboardStreams& clipboard;
    ProjectSide& side;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 153,
    kList = 2456,
    kAdd = 2457,
    kDelete = 2458,
    kCmdAddItem = 10115,
    kCmdDelete = 10054,
    kCmdCopy = 57634,
    kCmdCut = 57635,
    kCmdPaste = 57637,
  };
  static constexpr const char* kFormat = "TYPE_BACNET_RW";

  explicit CBACnetObjDlg(const Parts& project);
  int m_nMapIndex = -1;
  int m_nListWidth = 540;
  int m_nScrollWidth = 16;
  // Runs the row editor modally after its start; true on OK.
  std::function<bool(CBACnetParamDlg&)> runParam;

  bool OnInitDialog();
  views::ListModel& List() { return m_list; }

  // The list's selection changed.
  void OnItemChanged();
  void OnButton(int id);
  void OnKeyDown(int key);
  void OnDblClk(int row, int column);
  // The menu commands and their states.
  void OnCommand(int id);
  bool IsCommandEnabled(int id, bool clipboardHasFormat) const;
  // The right click's menu: none, the list menu (with a selection) or the
  // tree menu of kind 10115.
  enum class Menu { kNone, kList, kTree };
  Menu ContextMenu() const;

 private:
  void Fill();
  void Copy();
  void Delete();
  void Paste();
  int RowCount() const;

  Parts m_project;
  views::ListModel m_list;
};

// The two columns' texts of a row ("AV0 - AV9", "D100 - D119").
std::string BACnetObjectText(const BACnetObject& row);
std::string BACnetRegisterText(const BACnetObject& row);

}  // namespace blx::editors
