/*
 * Shows the rows of one Modbus table in a list and carries out commands on them, with a host that
 * pairs the bit and the word table of one direction. Fill rebuilds the list from the project
 * records; edits other than check box clicks go to the records and are then shown by another Fill.
 * The set must be chosen and the columns built before the first Fill. The host sends add commands
 * to the list they belong to and the others to the focused one.
 */
#include "brellix/core/editors/modadv_lists.h"

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

namespace {

// Must match the place of the Enable column in BuildColumns and of the check box in Fill.
constexpr int kEnableColumn = 2;

}  // namespace

ModAdvItemList::ModAdvItemList(const Parts& project, int table, bool wizard)
    : m_project(project), m_table(table), m_wizard(wizard) {
  // The handler holds this object's address, so a copied list would still report to the one it
  // came from; the host binds it again.
  m_list.onCheckbox = [this](int row, int column) { OnCheckbox(row, column); };
}

// Relies on the four paste kinds following one another in the order of ModAdvTableKind.
std::string ModAdvItemList::Format() const { return ClipboardFormatName(kPasteModAdvRb + m_table); }

int ModAdvItemList::RowCount() const { return m_project.records.GetModbusAdvanceItemCount(m_set, m_table); }

void ModAdvItemList::BuildColumns() {
  struct Column {
    int ui;
    const char* text;
    int width;
  };
  std::vector<Column> columns = {{-1, "*", 30}, {17, "No.", m_wizard ? 30 : 40}, {42, "Enable", 65},
                                 {44, "Master Device", 100}};
  // This column exists for read words alone and moves the later ones by one, which is why Fill
  // counts its columns as it goes.
  if (m_table == kReadWord) columns.push_back({119, "Conversion Format", 120});
  columns.insert(columns.end(), {{-1, "", 25}, {43, "Slave ID", 60}, {46, "Slave Device", 85}, {47, "Length", 65},
                                 {172, "Communication State", 130}, {82, "Description", 150}});
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& col = columns[c];
    const std::string text = col.ui < 0 ? col.text : EditorUiText(m_project.notifier, col.ui, col.text);
    m_list.InsertColumn(static_cast<int>(c), text,
                        c + 1 == columns.size() ? views::Align::Left : views::Align::Centre, col.width);
  }
  m_list.SetHeaderCheckbox(kEnableColumn, 0);
  m_list.SetEmptyMessage(" ", views::kBlack);
}

void ModAdvItemList::Fill() {
  m_list.SetRedraw(false);
  m_list.DeleteAllItems();
  ModAdv* set = m_project.records.ModbusAdvances().Get(m_set);
  // A missing set leaves the list empty; redraw is switched back on either way.
  if (set) {
    const ModAdvTable& t = set->tables[static_cast<std::size_t>(m_table)];
    const int series = m_project.records.Family();
    for (int n = 0; n < t.UsedRows(); ++n) {
      const auto i = static_cast<std::size_t>(n);
      const ItemKind kind{t.SlaveKind[i], t.SlaveSubKind[i]};
      const ItemCells cells = m_wizard ? WizardCells(m_table, n, t.rows[i], kind, t.StateRegister)
                                       : ItemViewCells(series, m_table, n, t.rows[i], kind, t.StateRegister);
      const int row = m_list.InsertItem(n, "");
      m_list.SetItemImage(row, 0, 0);
      int c = 1;
      m_list.SetItemText(row, c++, DecimalText(n + 1));
      m_list.SetCheckbox(row, c++, t.Enabled[i] ? 1 : 0);
      m_list.SetItemText(row, c++, cells.master);
      if (m_table == kReadWord) m_list.SetItemText(row, c++, cells.conversion);
      m_list.SetItemText(row, c++, "");  // the arrow column
      m_list.SetItemText(row, c++, DecimalText(t.rows[i].slaveId));
      m_list.SetItemText(row, c++, cells.slave);
      m_list.SetItemText(row, c++, DecimalText(t.rows[i].length));
      m_list.SetItemText(row, c++, cells.state);
      m_list.SetItemText(row, c++, m_project.records.GetModbusAdvanceItemDesc(m_set, m_table, n));
    }
  }
  m_list.SetRedraw(true);
}

void ModAdvItemList::OnCheckbox(int row, int column) {
  ModAdv* set = m_project.records.ModbusAdvances().Get(m_set);
  if (!set || column != kEnableColumn) return;
  // Row -1 is the header's check box, which sets the whole table at once.
  if (row == -1) {
    m_project.records.FillModbusAdvanceEnable(m_set, m_table, m_list.GetHeaderCheckedState(kEnableColumn) == 1 ? 1 : 0);
  } else {
    ModAdvTable& t = set->tables[static_cast<std::size_t>(m_table)];
    if (row < 0 || row >= t.UsedRows()) return;
    t.Enabled[static_cast<std::size_t>(row)] = m_list.GetCheckedState(row, kEnableColumn) == 1 ? 1 : 0;
  }
  // An enable change must reach the file.
  m_project.side.SetModifiedFlag();
}

// A row out of range just clears the selection, so callers may pass the count minus 1 even for an
// empty list.
void ModAdvItemList::SelectRow(int row) {
  m_list.ClearSelection();
  if (row < 0 || row >= m_list.GetItemCount()) return;
  m_list.SetSelected(row, true);
  m_list.EnsureVisible(row);
}

void ModAdvItemList::Copy() {
  const std::vector<int> rows = m_list.SelectedRows();
  if (rows.empty()) return;
  m_project.clipboard.CopyToClipboard(kPasteModAdvRb + m_table, -1, m_set, rows);
}

// Each successful removal moves later rows up by one, so the index is lowered by the number
// removed: rows 2 and 5 are deleted as 2 and 4. This needs SelectedRows in ascending order. The
// first deleted position is selected afterwards if it still exists.
void ModAdvItemList::Delete() {
  const std::vector<int> rows = m_list.SelectedRows();
  int removed = 0;
  for (int row : rows)
    if (m_project.records.DeleteModbusAdvanceItem(m_set, m_table, row - removed)) ++removed;
  Fill();
  if (!rows.empty()) SelectRow(rows.front());
}

void ModAdvItemList::OnCommand(int id) {
  if (id == AddCommand()) {
    if (m_project.edits.AddModbusAdvanceItem(m_set, m_table)) Fill();
    SelectRow(m_list.GetItemCount() - 1);
  } else if (id == kCmdCopy) {
    Copy();
  } else if (id == kCmdCut) {
    // Copy has to come first, since it names the rows by index and Delete removes them.
    Copy();
    Delete();
  } else if (id == kCmdDelete) {
    Delete();
  } else if (id == kCmdPaste) {
    m_project.clipboard.PasteItems(Format(), -1, m_set, kPasteModAdvRb + m_table);
    Fill();
    SelectRow(m_list.GetItemCount() - 1);
  }
}

bool ModAdvItemList::IsCommandEnabled(int id, bool clipboardHasFormat) const {
  if (id == kCmdCopy || id == kCmdCut || id == kCmdDelete) return m_list.GetSelectedCount() > 0;
  if (id == kCmdPaste) return clipboardHasFormat;
  if (id == AddCommand()) return RowCount() < kTableRows;
  return false;
}

ModAdvItemList::Menu ModAdvItemList::ContextMenu() const {
  if (m_list.GetSelectedCount() > 0) return Menu::kList;
  return RowCount() <= 255 ? Menu::kTree : Menu::kNone;
}

void ModAdvItemList::OnKeyDown(int key) {
  if (key == views::kListKeyDelete && m_list.GetSelectedCount() > 0) Delete();
}

void ModAdvItemList::OnDblClk(int row, int column) {
  ModAdv* set = m_project.records.ModbusAdvances().Get(m_set);
  if (!set || row < 0 || column < 0 || !runEditor) return;
  ModAdvTable& t = set->tables[static_cast<std::size_t>(m_table)];
  if (row >= t.UsedRows()) return;
  const auto i = static_cast<std::size_t>(row);
  const int series = m_project.records.Family();
  const SetModule module = FindSetModule(m_project.records, *set);
  CFormCOMRWDlg editor({m_project.records, m_project.areas, m_project.catalogue, m_project.notifier});
  editor.m_nItemKind = IsBitTable(m_table) ? 0 : 1;
  editor.m_nTableKind = m_table;
  editor.m_nModel = static_cast<std::uint16_t>(module.model);
  editor.m_nFirmware = module.firmware;
  ItemKind kind{t.SlaveKind[i], t.SlaveSubKind[i]};
  // The wizard's pages hand "%04d" whatever the series.
  editor.m_texts = ItemToTexts(m_wizard ? kKesto : series, m_table, t.rows[i], kind,
                               m_project.records.GetModbusAdvanceItemDesc(m_set, m_table, row));
  // The editor worked on texts and copies, so a cancel leaves the row as it was.
  if (!runEditor(editor)) return;
  // The kind comes back through the reference and has to be written to its two arrays separately,
  // as the item does not hold it.
  TextsToItem(m_table, editor.m_texts, t.rows[i], kind);
  t.SlaveKind[i] = static_cast<std::uint8_t>(kind.code);
  t.SlaveSubKind[i] = static_cast<std::uint8_t>(kind.device);
  m_project.records.SetModbusAdvanceItemDesc(m_set, m_table, row, editor.m_texts.description);
  m_project.side.SetModifiedFlag();
  Fill();
}

// --- Hosts

ModAdvItemHost::ModAdvItemHost(const Parts& project, bool write, bool wizard)
    : m_lists{ModAdvItemList(project, write ? kWriteBit : kReadBit, wizard),
              ModAdvItemList(project, write ? kWriteWord : kReadWord, wizard)} {
  // The lists' check box handlers refer to their own list.
  for (auto& list : m_lists) {
    // Holds for as long as the host stays in place; a copied host would call back into the old
    // lists.
    ModAdvItemList* self = &list;
    list.List().onCheckbox = [self](int row, int column) { self->OnCheckbox(row, column); };
  }
}

// BuildColumns adds columns without removing earlier ones, so this is to run once per host.
void ModAdvItemHost::OnInitialUpdate(int set) {
  for (auto& list : m_lists) {
    list.SetSet(set);
    list.BuildColumns();
    list.Fill();
  }
}

bool ModAdvItemHost::Handles(int id) const {
  return id == m_lists[0].AddCommand() || id == m_lists[1].AddCommand() || id == ModAdvItemList::kCmdCopy ||
         id == ModAdvItemList::kCmdCut || id == ModAdvItemList::kCmdPaste || id == ModAdvItemList::kCmdDelete;
}

void ModAdvItemHost::OnCommand(int id) {
  // Add ids are tried first because they name their list, whatever has the focus; with no list
  // focused, other ids are ignored.
  for (auto& list : m_lists)
    if (id == list.AddCommand()) {
      list.OnCommand(id);
      return;
    }
  if (m_focused >= 0) m_lists[static_cast<std::size_t>(m_focused)].OnCommand(id);
}

// Returns 1 for enabled, 0 for disabled, and -1 when no list is focused to answer. Adding does not
// depend on the clipboard, so false is passed for it.
int ModAdvItemHost::CommandState(int id, bool clipboardHasFormat) const {
  for (const auto& list : m_lists)
    if (id == list.AddCommand()) return list.IsCommandEnabled(id, false) ? 1 : 0;
  if (m_focused < 0) return -1;
  return m_lists[static_cast<std::size_t>(m_focused)].IsCommandEnabled(id, clipboardHasFormat) ? 1 : 0;
}

}  // namespace blx::editors
