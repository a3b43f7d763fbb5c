/*
 * Fills two list boxes and reads them back, so that a sequence can be given groups and error
 * groups. Each OnInitDialog first resolves the selected sequence's group list to
 * m_nGroupListIndex, and the later id and name lookups go through that index, so it has to succeed
 * before OnOK is called. Ids travel through the rows as decimal text, which OnOK turns back into
 * numbers. The first picker returns two vectors, the second a single id.
 */
#include "brellix/core/editors/group_selection.h"

#include <cstdlib>

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

namespace {

// Text without a leading number gives 0, and so does a value outside 0 to 65535: "70000" becomes 0
// instead of wrapping to 4464.
std::uint16_t IdOfText(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<std::uint16_t>(value < 0 || value > 0xFFFF ? 0 : value);
}

}  // namespace

bool SequenceGroupPicker::OpenGroupList() {
  m_nGroupListIndex =
      m_project.records.GroupLists().FindByName(m_project.records.GetSequenceGroupListName(m_project.selection.item));
  // The check comes before the clearing, so on failure the list keeps its rows and the index stays
  // negative.
  if (m_nGroupListIndex < 0) {
    m_closeMessage = "Device sequence error";
    return false;
  }
  m_list.DeleteAllItems();
  m_list.SetEmptyMessage("");
  return true;
}

// --- Group selection

bool CDevGrpSelDlg::OnInitDialog() {
  if (!OpenGroupList()) return false;
  m_project.names.FillGroupNameList(m_nGroupListIndex);
  m_groups.clear();
  m_errorGroups.clear();
  // With the default widths the last column gets 480 - 16 - 2 - 320 = 142. The bracket repeats the
  // widths of the three columns below, so both must change together.
  const int last = m_nListWidth - m_nScrollWidth - 2 - (60 + 70 + 190);
  m_list.InsertColumn(0, EditorUiText(m_project.notifier, 81, "All"), views::Align::Centre, 60);
  m_list.SetHeaderCheckbox(0, 0);
  m_list.InsertColumn(1, EditorUiText(m_project.notifier, 75, "Group ID"), views::Align::Centre, 70);
  m_list.InsertColumn(2, EditorUiText(m_project.notifier, 22, "Group Name"), views::Align::Centre, 190);
  m_list.InsertColumn(3, EditorUiText(m_project.notifier, 94, "Error Execut Group"), views::Align::Centre, last);

  const meStringArray& names = m_project.names.GroupNames();
  const std::vector<std::string> choices(names.begin(), names.end());
  const int seq = m_project.selection.item;
  m_list.SetRedraw(false);
  for (int g = 0; g < m_project.records.Groups(m_nGroupListIndex).Count(); ++g) {
    const std::uint16_t id = m_project.records.GetGroupId(m_nGroupListIndex, g);
    // Groups the sequence already has are left out, so a row number can fall behind g. That is why
    // OnOK reads the id from column 1.
    if (m_project.records.SequenceHasGroup(seq, id)) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    m_list.SetCheckbox(row, 0, 0);
    m_list.SetItemText(row, 1, DecimalText(id));
    m_list.SetItemText(row, 2, m_project.records.Groups(m_nGroupListIndex).Name(g));
    m_list.SetComboBox(row, 3, choices);
    m_list.SetItemText(row, 3, " ");
  }
  m_list.SetRedraw(true);
  return true;
}

bool CDevGrpSelDlg::OnOK() {
  m_groups.clear();
  m_errorGroups.clear();
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (m_list.GetCheckedState(row, 0) != 1) continue;
    // Both vectors grow in the same step, which keeps entry i of one paired with entry i of the
    // other.
    m_groups.push_back(IdOfText(m_list.GetItemText(row, 1)));
    m_errorGroups.push_back(m_project.records.GetGroupIdByName(m_nGroupListIndex, m_list.GetItemText(row, 3)));
  }
  return true;
}

// --- Error group selection

CDevErrGrpSelDlg::CDevErrGrpSelDlg(const Parts& project) : SequenceGroupPicker(project) {
  // OnOK reads back one current row, so more than one selected row would have no meaning here.
  m_list.SetSingleSelection(true);
}

bool CDevErrGrpSelDlg::OnInitDialog() {
  if (!OpenGroupList()) return false;
  m_list.InsertColumn(0, EditorUiText(m_project.notifier, 75, "Group ID"), views::Align::Centre, 70);
  // The name column takes the rest: 300 - 16 - 2 - 70 = 212 with the default widths.
  m_list.InsertColumn(1, EditorUiText(m_project.notifier, 22, "Group Name"), views::Align::Centre,
                      m_nListWidth - m_nScrollWidth - 2 - 70);
  m_list.SetRedraw(false);
  for (int g = 0; g < m_project.records.Groups(m_nGroupListIndex).Count(); ++g) {
    const std::uint16_t id = m_project.records.GetGroupId(m_nGroupListIndex, g);
    const int row = m_list.InsertItem(g, DecimalText(id));
    m_list.SetItemText(row, 1, m_project.records.Groups(m_nGroupListIndex).Name(g));
    // Id 0 stands for no error group, so it preselects nothing even if a group carries that id.
    if (id == m_nErrorGroupId && m_nErrorGroupId != 0) {
      m_list.SetSelected(row, true);
      m_list.EnsureVisible(row);
    }
  }
  m_list.SetRedraw(true);
  return true;
}

bool CDevErrGrpSelDlg::OnOK() {
  m_nChosenRow = m_list.GetCurSel();
  // Without a selected row the result is 0, which replaces the error group passed in.
  m_nErrorGroupId = m_nChosenRow < 0 ? 0 : IdOfText(m_list.GetItemText(m_nChosenRow, 0));
  return true;
}

}  // namespace blx::editors
