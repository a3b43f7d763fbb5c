// The "Analog Input/Output Module" page: the fitted extension modules in a
// tree (from the EDS file of the user's language), the register table of
// the module shown with its present values read over Modbus, and the read
// and write mapping lists that Apply writes as block 0x28's runs.
//
// The window keeps no state of its own: after every call it shows the
// tree, title, lists and grid that the page holds.
#pragma once

#include <string>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq10/core/extension_grid.h"
#include "modules/kq10/core/extension_modules.h"

namespace kq10 {

class CExtensionsDlg : public fw::SettingsPage {
 public:
  static constexpr int IDD = 615;
  static constexpr int IDC_TREE = 2250, IDC_TITLE = 2251, IDC_GRID = 2252, IDC_READ_LIST = 2253,
                       IDC_WRITE_LIST = 2254, IDC_CLEAN = 2255;
  // Tree images: the root, a module, the selected item.
  static constexpr int kRootImage = 1, kModuleImage = 2, kSelectedImage = 3;
  static constexpr int kReplyWaitMs = 3000;

  struct ListRow {
    std::string number, module, label;  // "%d", "%d", "#%02d"
    bool operator==(const ListRow&) const = default;
  };

  CExtensionsDlg();

  // Where the EDS folder lies and the user's language; the program's
  // folder and 1033 unless told otherwise.
  void SetEdsSource(std::string programFolder, int languageId);

  bool OnInitDialog() override;
  bool OnApply() override;
  // The record changed under the page (an imported node file): the lists
  // reload and the next Apply writes them.
  int OnQuerySiblings() override;

  int ReadEdsFile();
  // Tree selection: a module item's index, -1 for the root.
  void OnTreeSelChanged(int module);
  void OnReadListClick(int row) { OnListClick(m_readRows, row); }
  void OnWriteListClick(int row) { OnListClick(m_writeRows, row); }
  void OnCleanMappingList();
  int OnGridChanged(int column, int row);

  void ShowModule(int module);
  void ReadModuleValues(int module);

  // What the window shows.
  const std::string& ProductName() const { return m_productName; }
  std::vector<std::string> TreeItems() const;  // the module items' texts
  int SelectedModule() const { return m_selected; }
  int ShownModule() const { return m_shown; }
  const std::string& Title() const { return m_title; }
  const std::vector<ListRow>& ReadRows() const { return m_readRows; }
  const std::vector<ListRow>& WriteRows() const { return m_writeRows; }
  MyCug10& Grid() { return m_grid; }
  const MappingLists& Lists() const { return m_lists; }
  const ExtensionModules& Modules() const { return m_modules; }
  std::uint32_t ChangeMask() const { return m_mask; }
  // Counts every rebuild of the tree, so the window rebuilds it only then.
  int TreeGeneration() const { return m_treeGeneration; }

 protected:
  bool AllowedWhileLocked() const override { return false; }

 private:
  void LoadMappingLists();
  MappingRuns BuildMappingBlock(const MappingList& list) const { return BuildMappingRuns(list); }
  void FillMappingLists();
  void ReloadAfterApply();
  void BuildModuleTree();
  void OnListClick(const std::vector<ListRow>& rows, int row);
  void MarkChanged();
  std::uint16_t ExtensionModuleCount() const;

  std::string m_programFolder;
  int m_languageId = 1033;
  std::string m_productName = "N/A";
  ExtensionModules m_modules;
  MappingLists m_lists;
  MyCug10 m_grid;
  std::vector<ListRow> m_readRows, m_writeRows;
  std::string m_title;
  int m_shown = -1;
  int m_selected = -1;
  int m_treeGeneration = 0;
  std::uint32_t m_mask = 0;
};

}  // namespace kq10
