// "BLX Edit" (dialog 142, the module setup) without a toolkit: name, model
// and firmware lists, the module's position among the free ones, the
// register mapping rows and the BACnet network number, with OK's checks.
#pragma once

#include "brellix/core/editors/editor_parts.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "brellix/core/editors/comm_set_dlg.h"

namespace blx {

class CBLXParamDlg {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, HardwareState& hw, SlotSummary& slots, const ModuleCatalogue& catalogue,
          Notifier* notifier)
        : records(records), hw(hw), slots(slots), catalogue(catalogue), notifier(notifier) {}
    ProjectRecords& records;
    HardwareState& hw;
    SlotSummary& slots;
    const ModuleCatalogue& catalogue;
    Notifier* notifier;
  };

  static constexpr int kDialogId = 142;
  static constexpr int kName = 1902, kModel = 10080, kFirmware = 10079, kPositionLabel = 1905, kPosition = 1906;
  static constexpr int kSlotLabel = 1903, kSlot = 1904, kObjectEdit = 1909, kNetworkLabel = 1910, kNetwork = 1911;
  static constexpr int kFirstAddress = 1770, kFirstQuantity = 1774;
  static constexpr int kNameLimit = 30, kAddressLimit = 4, kQuantityLimit = 3, kNetworkLimit = 7;

  explicit CBLXParamDlg(const Parts& project);
  std::string Caption() const { return "BLX Edit"; }

  // Members the list view presets and reads back.
  int m_nModuleIndex = -1;
  int m_nExtension = 0;
  int m_nRack = 0;
  int m_nSlot = -1;  // in: slot index (-1 none); out: slot index + 1
  int m_nModelIndex = 0;
  std::uint16_t m_wFirmware = 0;
  std::string m_strName;
  std::array<std::string, 4> m_strAddress;   // I1, I2, O1, O2
  std::array<std::string, 4> m_strQuantity;
  std::string m_strNetwork;

  void OnInitDialog();
  void OnSelchangeRack();
  void OnSelchangeModel();
  // True closes with OK; false after its message keeps the dialog open.
  bool OnOK();

  CommSetList& List(int id) { return m_lists.at(id); }
  const CommSetList& List(int id) const { return m_lists.at(id); }
  const std::string& PositionLabel() const { return m_positionLabel; }
  bool IsShown(int id) const;
  bool IsEnabled(int id) const;

 private:
  static void SelectText(CommSetList& list, const std::string& text);

  Parts m_project;
  int m_series;
  std::map<int, CommSetList> m_lists;
  std::map<int, bool> m_shown, m_enabled;
  std::string m_positionLabel;
};

// "Edit" (dialog 140): the name and the position of a group list (mode 0),
// a sequence (1, also its port and group list) or a Modbus-advanced item
// set (2, also its port). OK does not rebind any sequence: the caller does
// that after a successful rename.
class CModParamDlg {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, HardwareState& hw, SlotSummary& slots, Notifier* notifier)
        : records(records), hw(hw), slots(slots), notifier(notifier) {}
    ProjectRecords& records;
    HardwareState& hw;
    SlotSummary& slots;
    Notifier* notifier;
  };

  static constexpr int kDialogId = 140;
  static constexpr int kPortLabel = 1900, kPort = 1901, kName = 1902, kSlotLabel = 1903, kSlot = 1904;
  static constexpr int kPositionLabel = 1905, kPosition = 1906, kGroupLabel = 1907, kGroupList = 1908;
  static constexpr int kNameLabel = 1912;
  static constexpr int kNameLimit = 30;

  explicit CModParamDlg(const Parts& project);
  std::string Caption() const { return "Edit"; }

  int m_nMode = 0;
  int m_nSequenceIndex = -1;
  int m_nExtension = 0;  // series 0: left-side module number, 0 none
  int m_nComPort = 0;
  int m_nRack = 0;
  int m_nSlot = 0;       // slot index + 1, 0 none
  std::string m_strGroupListName;
  std::string m_strName;
  std::string m_strNameLabel, m_strPositionLabel;

  void OnInitDialog();
  void OnSelchangePosition();
  void OnSelchangeSlot();
  void OnSelchangeGroupList();
  bool OnOK();

  CommSetList& List(int id) { return m_lists.at(id); }
  const CommSetList& List(int id) const { return m_lists.at(id); }
  bool IsShown(int id) const;
  bool IsEnabled(int id) const;
  // Series 2, mode 0: the slot list takes the place of the rack list.
  bool SlotInPositionsPlace() const { return m_series == 2 && m_nMode == 0; }

 private:
  void FillPorts(const std::array<const std::string*, 2>& uses);
  void FillSlots(int rack, int offset);
  void SelectRackSlot(int rack, int slotIndex);
  void SelectEmpty(std::initializer_list<int> ids);

  Parts m_project;
  int m_series;
  std::map<int, CommSetList> m_lists;
  std::map<int, bool> m_shown, m_enabled;
};

}  // namespace blx
