// The packet editor "Packet Edit" (121): a packet's name and its segments.
// Segments are added, changed, moved and deleted in the document at once;
// the name and the checksum ranges wait for OK. The segment dialogs run
// through SegmentDialogs so that tests can answer them.
#pragma once

#include <string>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/core/editors/segment_editors.h"
#include "brellix/core/record_kinds.h"
#include "brellix/core/views/list_model.h"

namespace blx::editors {

// Runs one segment dialog modally after its presets; true on OK.
class SegmentDialogs {
 public:
  virtual ~SegmentDialogs() = default;
  virtual bool Constant(CPktMsgEditDlg& dialog) = 0;
  virtual bool Length(CPktMsgLenDlg& dialog) = 0;
  virtual bool Checksum(CPktMsgChkDlg& dialog) = 0;
  virtual bool Variable(CPktMsgVarEditDlg& dialog) = 0;
};

class CPktParamDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, RecordEdits& edits, const blx::Selection& selection, blx::ItemTexts& texts,
          ProjectSide& side, HardwareState& hw, const ModuleCatalogue& catalogue, Notifier* notifier)
        : records(records),
          edits(edits),
          selection(selection),
          texts(texts),
          side(side),
          hw(hw),
          catalogue(catalogue),
          notifier(notifier) {}
    ProjectRecords& records;
    RecordEdits& edits;
    const blx::Selection& selection;
    blx::ItemTexts& texts;
    ProjectSide& side;
    HardwareState& hw;
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
  };

  enum : int {
    kDialogId = 121,
    kName = 1651,
    kSegments = 1652,
    kView = 1653,
    kUp = 1654,
    kDown = 1655,
    kMessageConstant = 1657,
    kAddressConstant = 1658,
    kLength = 1659,
    kChecksum = 1660,
    kMessageVariable = 1661,
    kAddressVariable = 1662,
    kFrom = 1682,
    kTo = 1683,
    kFromSpin = 1692,
    kToSpin = 1693,
    kDelete = 10054,
  };
  static constexpr int kNameLimit = 30;

  CPktParamDlg(const Parts& project, SegmentDialogs& dialogs);

  int m_nSeries = 0;
  int m_nPacketKind = -1;   // 1 TX, 2 RX
  int m_nPacketIndex = -1;
  // The list's width and its scroll bar's, for the last column.
  int m_nListWidth = 460;
  int m_nScrollWidth = 16;

  bool OnInitDialog();
  const std::string& CloseMessage() const { return m_closeMessage; }

  views::ListModel& Segments() { return m_segments; }
  int SelectedRow() const { return m_selected; }
  // The spins' ranges (the fields hold their positions).
  int SpinLow() const { return m_spinLow; }
  int SpinHigh() const { return m_spinHigh; }

  // The buttons and the list's notifications.
  void OnButton(int id);
  void OnDblClk(int row, int column);
  void OnItemChanged(int row, bool selected);
  void OnKeyDown(int key);
  // A spin step of delta (+1 / -1); false when refused.
  bool OnDeltaposFrom(int delta);
  bool OnDeltaposTo(int delta);
  bool OnOK();

 private:
  int Gl() const { return m_project.selection.list; }
  int G() const { return m_project.selection.item; }
  PacketHead* Packet();
  // The packet's items (none when the packet is not found).
  RecordList<PacketItemKind> Items();
  void BuildColumns();
  void RefreshList();
  void RefreshView();
  void SetAddButtons();
  void SpinsFromStoredRange();
  void SpinsFromFirstChecksum();
  void SelectRow(int row);
  void AddSegment(int cls);
  void EditSegment(int row);
  void DeleteSelected();
  void Move(int delta);

  Parts m_project;
  SegmentDialogs& m_dialogs;
  views::ListModel m_segments;
  std::string m_closeMessage;
  int m_selected = -1;
  int m_spinLow = 0, m_spinHigh = 0;
};

}  // namespace blx::editors
