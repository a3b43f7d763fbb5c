// "MODBUS Advance" (dialog 146) without a toolkit: a new module's serial
// port set up as a Modbus master together with the new item set it works
// through. The caller adds the module and the set, presets the wizard data,
// runs the dialog and applies the data after Download or Save; the two
// pages edit the set in place. Series 1 takes the port settings from the
// controller project's hardware file (the .hw file the import binds) and
// offers only racks and free slots.
#pragma once

#include <string>

#include "brellix/core/editors/editor_parts.h"
#include "brellix/core/editors/editor_form.h"
#include "brellix/core/editors/modadv_lists.h"
#include "brellix/core/services.h"

namespace blx::editors {

class CFastModAdvDlg : public EditorForm {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, RecordEdits& edits, ClipboardStreams& clipboard, ProjectSide& side,
          HardwareState& hw, SlotSummary& slots, DeviceAreas& areas, const ModuleCatalogue& catalogue,
          Notifier* notifier, ModuleDialogs* dialogs)
        : records(records),
          edits(edits),
          clipboard(clipboard),
          side(side),
          hw(hw),
          slots(slots),
          areas(areas),
          catalogue(catalogue),
          notifier(notifier),
          dialogs(dialogs) {}
    ProjectRecords& records;
    RecordEdits& edits;
    ClipboardStreams& clipboard;
    ProjectSide& side;
    HardwareState& hw;
    SlotSummary& slots;
    DeviceAreas& areas;
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
    ModuleDialogs* dialogs;
    // What its Read and Write pages work on.
    ModAdvItemList::Parts Pages() const { return {records, edits, clipboard, side, areas, catalogue, notifier}; }
  };

  enum : int {
    kDialogId = 146,
    kDownload = 1,
    kCancel = 2,
    kSave = 3,
    kSetup = 2011,
    kPort = 2013,
    kSlaveId = 2014,
    kPhysical = 2015,
    kBaudRate = 2016,
    kFormat = 2017,
    kTransferMode = 2018,
    kPosition = 2020,
    kSlot = 2021,
    kPositionLabel = 2022,
    kSlotLabel = 2023,
    kTab = 2050,
    kReadPage = 144,
    kWritePage = 145,
  };

  explicit CFastModAdvDlg(const Parts& project);
  std::string Caption() const { return "MODBUS Advance"; }

  // The wizard data: preset by the caller, read back after the end.
  FastModAdvData m_data;

  // False when the dialog must not open (no module or item set): the
  // caller shows CloseMessage() in a plain box and takes it as Cancel.
  bool OnInitDialog();
  const std::string& CloseMessage() const { return m_closeMessage; }

  void OnSelchangeRack();
  void OnSelchangePort();
  void OnSelchangeSlot() { OnSelchangePort(); }
  // The link settings through Communication Setting, which the caller
  // runs on the project (stored at once); nothing without dialogs.
  WindowChange OnSetup();
  // True ends the dialog with Save (3); false keeps it open.
  bool OnSave();
  // Download: always ends the dialog (1).
  bool OnOK();

  // The two pages in the tab control, with their titles.
  CFastCOMReadDlg& ReadPage() { return m_readPage; }
  CFastCOMWriteDlg& WritePage() { return m_writePage; }
  const std::string& PageTitle(int page) const { return m_pageTitles[page == 0 ? 0 : 1]; }

  // Dialog data exchange: the data to the lists' selections, and back.
  void DataToControls();
  void ControlsToData();

 private:
  // The selected text of a list as a decimal number (0 when none).
  int SelectedNumber(int id) const;
  void ReadPortFromHardware();

  Parts m_project;
  int m_series;
  std::string m_closeMessage;
  std::string m_pageTitles[2];
  CFastCOMReadDlg m_readPage;
  CFastCOMWriteDlg m_writePage;
};

// A "ParamN" value of the hardware file as the wizard reads it: cut at the
// first comma, then hexadecimal (the station, as its list index: value
// less 1) or decimal. Text that is no number reads as 0; a station of 0 or
// beyond 31 bits and a decimal beyond the int range give -1 (no selection).
int HardwareParamHex(const std::string& value);
int HardwareParamDecimal(const std::string& value);

}  // namespace blx::editors
