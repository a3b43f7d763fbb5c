// The "Select Module" dialogs (128-133) and the download list (151) without
// a toolkit: which module positions are shown, enabled, pictured, chosen and
// red, and what OK returns. The wx dialogs in ui/editors draw this state and
// send the clicks back.
#pragma once

#include "brellix/core/editors/editor_parts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace blx {

// One module position: button 1721 + i, its label 2530 + i and (Kesto) its
// model text 2510 + i.
struct SelectButton {
  bool shown = true;
  bool enabled = false;
  int bitmap = 0;        // picture resource 176-179, 0 none
  bool checked = false;  // check mark, or the radio choice of a single-choice dialog
  bool red = false;      // label colour: red (255) for a chosen position, else black
  std::string label;
  std::string model;
};

// A picture control (1720, 1757, 1758) and the resource it shows.
struct SelectPicture {
  int id = 0;
  int bitmap = 0;
  bool shown = false;
};

class ModuleSelectDlg {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, HardwareState& hw, DeviceAreas& areas, Notifier* notifier, TransferRoutes* routes)
        : records(records), hw(hw), areas(areas), notifier(notifier), routes(routes) {}
    ProjectRecords& records;
    HardwareState& hw;
    DeviceAreas& areas;
    Notifier* notifier;
    TransferRoutes* routes;
  };

  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kRackList = 1760;
  static constexpr int kFirstButton = 1721;
  static constexpr int kFirstLabel = 2530;
  static constexpr int kFirstModelText = 2510;
  static constexpr int kPictureCpu = 1720;
  static constexpr int kPicturePower = 1757;
  static constexpr int kPictureRack = 1758;
  static constexpr int kPlcText = 2048;

  enum class Layout { kOrunel, kIlkara, kKesto };

  virtual ~ModuleSelectDlg() = default;

  int DialogId() const { return m_dialogId; }
  Layout GetLayout() const { return m_layout; }
  bool Multiple() const { return m_multiple; }
  std::string Caption() const { return "Select Module"; }
  // The group box above the buttons.
  std::string GroupText() const;

  // False when the dialog ends at once as cancelled (its message shown).
  virtual bool OnInitDialog() = 0;
  // A click on button 1721 + index; clicks on hidden or disabled buttons do nothing.
  void OnSlotClicked(int index);
  // CBN_SELCHANGE of the rack list (Orunel).
  virtual void OnRackChange(int /*listIndex*/) {}
  // True closes the dialog with OK; false keeps it open.
  virtual bool OnOK() = 0;
  // A single-choice dialog offers OK only while a position is chosen.
  bool OkEnabled() const;

  const std::vector<SelectButton>& Buttons() const { return m_buttons; }
  const std::vector<SelectPicture>& Pictures() const { return m_pictures; }
  const std::vector<std::string>& RackEntries() const { return m_rackEntries; }
  int RackSelection() const { return m_rackSelection; }
  // Text 2048 and the texts beside the controller picture.
  const std::string& PlcText() const { return m_plcText; }
  const std::string& PlcCaption() const { return m_plcCaption; }
  // Shown and enabled state by control id (buttons, labels, model texts,
  // pictures, the rack list, OK).
  bool IsShown(int id) const;
  bool IsEnabled(int id) const;

 protected:
  ModuleSelectDlg(const Parts& project, int dialogId, Layout layout, bool multiple, int positions);
  virtual void AfterClick(int /*index*/) {}
  // The single choice moved to index: every label black, this one red.
  void Choose(int index);
  int CheckedCount() const;

  Parts m_project;
  int m_dialogId;
  Layout m_layout;
  bool m_multiple;
  std::vector<SelectButton> m_buttons;
  std::vector<SelectPicture> m_pictures;
  std::vector<std::string> m_rackEntries;
  int m_rackSelection = -1;
  std::string m_plcText, m_plcCaption;
};

// 130 and 131: a rack of the hardware configuration and its slots.
class COrunelUpDownDlg : public ModuleSelectDlg {
 public:
  explicit COrunelUpDownDlg(const Parts& project) : COrunelUpDownDlg(project, 130, false) {}
  bool OnInitDialog() override;
  void OnRackChange(int listIndex) override;
  bool OnOK() override;

  int m_rack = 0;
  int m_slot = 0;
  int m_radio = -1;

 protected:
  COrunelUpDownDlg(const Parts& project, int dialogId, bool multiple);
  int ShownRack() const;
  void ShowRack();
};

class COrunelUpDownDlg1 : public COrunelUpDownDlg {
 public:
  explicit COrunelUpDownDlg1(const Parts& project) : COrunelUpDownDlg(project, 131, true) {}
  bool OnInitDialog() override;
  bool OnOK() override;
  // The download selection of m_rack, slot index 0-31.
  std::array<int, 32> m_selected{};
};

// 132 and 133: the first four BLX slots of rack 1.
class CIlkaraUpDownDlg : public ModuleSelectDlg {
 public:
  explicit CIlkaraUpDownDlg(const Parts& project) : CIlkaraUpDownDlg(project, 132, false) {}
  bool OnInitDialog() override;
  bool OnOK() override;

  int m_rack = 1;
  int m_slot = 0;
  int m_radio = -1;

 protected:
  CIlkaraUpDownDlg(const Parts& project, int dialogId, bool multiple);
};

class CIlkaraUpDownDlg1 : public CIlkaraUpDownDlg {
 public:
  explicit CIlkaraUpDownDlg1(const Parts& project) : CIlkaraUpDownDlg(project, 133, true) {}
  bool OnInitDialog() override;
  bool OnOK() override;
  std::array<int, 32> m_selected{};
};

// 128 and 129: the extensions 1-8 the controller reports, Ext. 8 on the left.
class CKestoUpDownDlg : public ModuleSelectDlg {
 public:
  explicit CKestoUpDownDlg(const Parts& project) : CKestoUpDownDlg(project, 128, false) {}
  bool OnInitDialog() override;
  bool OnOK() override;

  int m_extension = 0;
  int m_radio = 0;  // counted from Ext. 8

 protected:
  CKestoUpDownDlg(const Parts& project, int dialogId, bool multiple);
  // Button index of extension e is e - 1; the model texts and pictures of
  // the extensions whose bit is set.
  void ShowPresent(std::uint32_t present, const std::array<std::uint16_t, 8>& words);
};

class CKestoUpDownDlg1 : public CKestoUpDownDlg {
 public:
  explicit CKestoUpDownDlg1(const Parts& project) : CKestoUpDownDlg(project, 129, true) {}
  bool OnInitDialog() override;
  bool OnOK() override;
  // The document's query on the dialog's own words; the document's model
  // code and extension words stay as they were.
  std::uint32_t QueryPresentModules();

  std::array<int, 8> m_chosen{};
  std::array<std::uint16_t, 8> m_modules{};

 protected:
  void AfterClick(int index) override;
};

// 151: the download report.
class CDownListDlg {
 public:
  static constexpr int kDialogId = 151;
  static constexpr int kList = 2350;
  std::string Caption() const { return "BLX Download List"; }
  // Cancel (2) stays hidden.
  bool IsShown(int id) const { return id != ModuleSelectDlg::kCancel; }
  std::vector<std::string> m_lines;
};

// The picture resource of an Orunel module id.
int OrunelModulePicture(std::int32_t moduleId);
// "BLX91", "BLX90" or empty for a Kesto extension word.
std::string KestoModuleText(std::uint16_t word);

}  // namespace blx
