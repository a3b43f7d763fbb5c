// KQ-20's "Parameter List": the drive's parameters group by group as read
// over Modbus TCP, each with a check box that adds its address to the
// monitor selection or takes it out. The page never writes to the card;
// the Monitor page turns the selection into block 8's ranges.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_document_core.h"

namespace kq20 {

// One list row: columns 1-9 (column 0 holds only the check box).
struct ParameterRow {
  std::array<std::string, 10> columns;
  bool checked = false;
};

// Data, Default, Min and Max of a parameter as its attributes say; signed
// parameters honour their sign with and without decimals.
std::array<std::string, 4> ParameterValueTexts(const DriveParameterEntry& entry);

class CParamListDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 603;
  enum ControlId : int { IDC_GROUP_TREE = 1100, IDC_CAPTION = 1101, IDC_PARAMETER_LIST = 1102 };
  enum Column : int { kCheck = 0, kNumber, kModbus, kDescription, kUnit, kData, kDefault,
                      kMin, kMax, kAttribute, kColumns };
  // Icons of the tree (images 0-3).
  enum Image : int { kImageEmptyRoot = 0, kImageRoot = 1, kImageGroup = 2, kImageSelected = 3 };

  CParamListDlg();

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void LoadFromRecord() override {}

  // The drive operations, on the document.
  bool IdentifyDrive() { return Access().IdentifyDrive(); }
  std::string ReadDriveModelName() { return Access().ReadDriveModelName(); }
  void ReadDriveGroups() { m_filled = Access().ReadDriveGroups(); }
  bool ReadGroupParameters(int group) { return Access().ReadGroupParameters(group); }
  bool HasParameterPages() { return Access().HasParameterPages(); }

  void OnSelChangedTree(int item);
  // A click on a row's check box.
  void OnClickList(int row);
  void FillParameterList(int group);
  void LoadMonitorSelectionFromRecord();

  bool Filled() const { return m_filled; }
  void SetFilled(bool filled) { m_filled = filled; }
  const std::string& CaptionText() const { return m_caption; }
  // Tree items: the root first, then "g : name" per group.
  const std::vector<std::string>& TreeItems() const { return m_tree; }
  int RootImage() const { return m_filled ? kImageRoot : kImageEmptyRoot; }
  int SelectedTreeItem() const { return m_selectedItem; }
  const std::vector<ParameterRow>& Rows() const { return m_rows; }
  int SelectedRow() const { return m_selectedRow; }
  // Tells the window to show the members again.
  std::function<void()> refresh = [] {};

 private:
  CKQ20DocCore* Doc() const { return dynamic_cast<CKQ20DocCore*>(Document()); }
  DriveAccess& Access();
  // The group the tree item names, or -1 to leave the list.
  int GroupOfItem(int item) const;

  std::unique_ptr<DriveAccess> m_access;
  bool m_filled = false;
  std::string m_caption;
  std::string m_rootText = "N/A";
  std::vector<std::string> m_tree;
  int m_selectedItem = 0;
  std::vector<ParameterRow> m_rows;
  int m_selectedRow = -1;
};

}  // namespace kq20
