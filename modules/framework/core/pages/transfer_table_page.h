// A page around one transfer table (the Data Exchange table, KQ-40's
// MELSEC Protocol): the enable box and the condition list in front of the
// table, the table set up with the document before the page loads, its
// changes marking the entries' bits, and Import and Export through the
// page's file site with the module's messages. A page adds its block's own
// fields, its condition codes and when the controls are enabled.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/pages/table_file_commands.h"

namespace fw {

template <typename Table>
class TransferTablePage : public SettingsPage {
 public:
  static constexpr std::uint32_t kEnableBit = 0x80000000;

  // conditionBit: the change bit of the condition list; the table is made
  // from tableArguments.
  template <typename... TableArguments>
  TransferTablePage(int dialogId, const char* caption, std::uint32_t allFields,
                    std::uint32_t conditionBit, TableArguments&&... tableArguments)
      : SettingsPage(dialogId, caption),
        m_grid(std::forward<TableArguments>(tableArguments)...),
        m_conditionBit(conditionBit) {
    AddBlock(Table::kBlock, allFields);
    m_grid.SetNotify(Table::kMessage,
                     [this](int, int column, int row) { OnGridChanged(column, row); });
  }

  void SetDocument(ModuleDocumentCore* document) override {
    SettingsPage::SetDocument(document);
    m_grid.SetDocument(document);
  }
  void SetFileSite(TableFileSite* site) { m_files = site; }
  bool OnInitDialog() override {
    m_grid.OnSetup();
    return SettingsPage::OnInitDialog();
  }
  // Leaving or cancelling the page drops an edit in progress.
  void OnKillActive() { m_grid.CancelEdit(); }
  void OnCancel() { m_grid.CancelEdit(); }

  // Handlers.
  void OnEnableClicked() {
    OnFieldChanged(0, kEnableBit);
    UpdateEnableControls();
    m_grid.ApplyEnabledLook();
  }
  void OnConditionChanged() { OnFieldChanged(0, m_conditionBit); }
  int OnGridChanged(int column, int row) {
    OnFieldChanged(0, m_grid.ChangeBits(column, row));
    return 1;
  }
  void OnImport() {
    ImportTableFile(
        m_files, [this](const std::string& path, std::string* error) {
          return m_grid.ImportCsv(path, error);
        },
        [this](int id) { Message(id); });
  }
  void OnExport() {
    ExportTableFile(
        m_files, [this](const std::string& path, std::string* error) {
          return m_grid.ExportCsv(path, error);
        },
        [this](int id) { Message(id); }, ModuleText(IDS_FILE_OVERWRITE_ASK));
  }

  virtual void UpdateEnableControls() = 0;
  Table& Grid() { return m_grid; }

  // The exchanged values: the check box and the list's selection (-1: none).
  bool m_enable = false;
  int m_condition = -1;

 protected:
  bool RefusesInvalidValues() const override { return true; }
  Table m_grid;

 private:
  TableFileSite* m_files = nullptr;
  std::uint32_t m_conditionBit;
};

}  // namespace fw
