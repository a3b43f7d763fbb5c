/*
 * Shows the drive's parameter groups as a tree and the parameters as a virtual list with check
 * boxes. The page object owns the data: a selection or a tick goes to it by index, and its refresh
 * callback leads back to ValuesToControls, which updates the caption, tree, rows and column
 * widths. m_items runs parallel to the page's TreeItems, so an index means the same entry on both
 * sides. m_filling marks selection changes made by the panel itself, which must not reach the page
 * object.
 */
#include "modules/kq20/ui/parameter_list_panel.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "modules/kq20/core/kq20_strings.h"

namespace kq20::ui {
namespace {

using ParameterListDlg = kq20::CParamListDlg;

// The tree's icons, drawn here: 807 a grey drive (nothing read), 815 the
// drive, 817 a group folder, 818 the selected item.
wxBitmap TreeIcon(int resource) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  switch (resource) {
    case 807:
    case 815:
      dc.SetPen(wxPen(wxColour(40, 40, 40)));
      dc.SetBrush(wxBrush(resource == 807 ? wxColour(170, 170, 170) : wxColour(40, 90, 200)));
      dc.DrawRectangle(2, 2, 12, 12);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(4, 4, 8, 4);
      dc.DrawCircle(8, 11, 1);
      break;
    case 817:
      dc.SetPen(wxPen(wxColour(150, 110, 20)));
      dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
      dc.DrawRectangle(1, 3, 7, 3);
      dc.DrawRectangle(1, 5, 14, 9);
      break;
    default:
      dc.SetPen(wxPen(wxColour(20, 120, 40), 2));
      dc.SetBrush(wxBrush(wxColour(200, 240, 200)));
      dc.DrawRectangle(1, 1, 14, 14);
      dc.DrawLine(4, 8, 7, 11);
      dc.DrawLine(7, 11, 12, 4);
      break;
  }
  // wxWidgets wants a bitmap deselected from its DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

// The rows come from the page; the list only shows them.
class CParameterListPanel::List : public wxListCtrl {
 public:
  List(wxWindow* parent, ParameterListDlg& page)
      : wxListCtrl(parent, ParameterListDlg::IDC_PARAMETER_LIST, wxDefaultPosition, wxSize(600, 300),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL),
        m_page(page) {
    m_data.SetTextColour(wxColour(255, 0, 0));
    m_data.SetBackgroundColour(wxColour(255, 255, 0));
  }
  // The Refresh is needed even when the count stays the same, since the rows behind it may have
  // changed.
  void Show(std::size_t rows) {
    SetItemCount(static_cast<long>(rows));
    Refresh();
  }

 protected:
  wxString OnGetItemText(long item, long column) const override {
    const auto& rows = m_page.Rows();
    // Column 0 holds the check box alone and has no text. The range check covers a repaint that
    // asks for a row the page has dropped since the last Show.
    if (item < 0 || item >= static_cast<long>(rows.size()) || column <= 0) return "";
    return wxString::FromUTF8(rows[item].columns[column]);
  }
  bool OnGetItemIsChecked(long item) const override {
    const auto& rows = m_page.Rows();
    return item >= 0 && item < static_cast<long>(rows.size()) && rows[item].checked;
  }
  // The list gets a pointer, so the attribute has to be a member; it is mutable because this
  // method is const.
  wxItemAttr* OnGetItemColumnAttr(long, long column) const override {
    return column == ParameterListDlg::kData ? &m_data : nullptr;
  }

 private:
  ParameterListDlg& m_page;
  mutable wxItemAttr m_data;
};

CParameterListPanel::CParameterListPanel(wxWindow* parent, ParameterListDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_list(page) {}

// The page object may outlive the panel; a refresh after this does nothing instead of reaching a
// destroyed window.
CParameterListPanel::~CParameterListPanel() { m_list.refresh = [] {}; }

void CParameterListPanel::CreateControls() {
  auto* caption = new wxStaticText(this, ParameterListDlg::IDC_CAPTION, "");
  m_tree = new wxTreeCtrl(this, ParameterListDlg::IDC_GROUP_TREE, wxDefaultPosition, wxSize(190, 300),
                          wxTR_DEFAULT_STYLE | wxTR_SINGLE);
  auto* images = new wxImageList(16, 16);
  // The tree refers to images by position, so this order fixes the numbers: 807 is 0, 815 is 1,
  // 817 is 2 and 818 is 3. RootImage and the kImage constants must agree with it. AssignImageList
  // then passes ownership of the list to the tree.
  for (int resource : {807, 815, 817, 818}) images->Add(TreeIcon(resource));
  m_tree->AssignImageList(images);

  m_rows = new List(this, m_list);
  m_rows->EnableCheckBoxes();
  // One entry per column, in the page's column order; kColumns must not exceed the ten here.
  // Heading 0 stands for an empty heading.
  const struct {
    int heading, width;
    wxListColumnFormat align;
  } columns[] = {{0, 20, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_PR_NO, 45, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_MODBUS, 60, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_DESCRIPTION, 110, wxLIST_FORMAT_LEFT},
                 {IDS_HEADING_UNIT, 45, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_DATA, 50, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_DEFAULT, 50, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_MIN, 50, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_MAX, 50, wxLIST_FORMAT_CENTRE},
                 {IDS_HEADING_ATTRIBUTE, 80, wxLIST_FORMAT_CENTRE}};
  for (int c = 0; c < ParameterListDlg::kColumns; ++c)
    m_rows->InsertColumn(c, columns[c].heading ? wxString(Kq20String(columns[c].heading)) : "",
                         columns[c].align, columns[c].width);
  FitColumns();

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(m_tree, 0, wxEXPAND | wxRIGHT, 6);
  body->Add(m_rows, 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(caption, 0, wxALL, 8);
  top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);

  // Set once the controls exist, since a refresh touches them all.
  m_list.refresh = [this] { ValuesToControls(); };
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    if (m_filling) return;
    for (std::size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] == event.GetItem()) m_list.OnSelChangedTree(static_cast<int>(i));
  });
  // Both events pass on only the row index, not the new state; the tick shown comes from the row's
  // checked field.
  auto toggled = [this](wxListEvent& event) { m_list.OnClickList(static_cast<int>(event.GetIndex())); };
  m_rows->Bind(wxEVT_LIST_ITEM_CHECKED, toggled);
  m_rows->Bind(wxEVT_LIST_ITEM_UNCHECKED, toggled);
}

void CParameterListPanel::RebuildTree() {
  // Deleting and adding items can raise selection events, and m_items is out of step with the tree
  // meanwhile.
  m_filling = true;
  m_tree->DeleteAllItems();
  m_items.clear();
  const auto& items = m_list.TreeItems();
  if (!items.empty()) {
    // Item 0 is the root and the rest are its direct children. Until the page is filled, the root
    // has no separate image for being selected (-1).
    const wxTreeItemId root = m_tree->AddRoot(wxString::FromUTF8(items[0]), m_list.RootImage(),
                                              m_list.Filled() ? ParameterListDlg::kImageSelected : -1);
    m_items.push_back(root);
    for (std::size_t i = 1; i < items.size(); ++i)
      m_items.push_back(m_tree->AppendItem(root, wxString::FromUTF8(items[i]), ParameterListDlg::kImageGroup,
                                           ParameterListDlg::kImageSelected));
    m_tree->Expand(root);
  }
  m_shownTree = items;
  m_filling = false;
}

void CParameterListPanel::FitColumns() {
  // The widths drawn for another font cut headings ("MODBUS") and values
  // ("-32768", "K-2.00"); a column only grows, so a value already seen
  // keeps its room when another group is shown.
  constexpr int kPadding = 16;  // the toolkit's cell padding, both sides
  wxClientDC dc(m_rows);
  dc.SetFont(m_rows->GetFont());
  for (int c = 1; c < ParameterListDlg::kColumns; ++c) {
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    m_rows->GetColumn(c, heading);
    // The wider of heading and values counts, plus the padding: with a heading of 40 and a widest
    // value of 52 the column needs 68 pixels, so one of 60 grows and one of 80 stays.
    int width = dc.GetTextExtent(heading.GetText()).x;
    for (const auto& row : m_list.Rows())
      width = std::max(width, dc.GetTextExtent(wxString::FromUTF8(row.columns[c])).x);
    width += kPadding;
    if (width > m_rows->GetColumnWidth(c)) m_rows->SetColumnWidth(c, width);
  }
}

void CParameterListPanel::ValuesToControls() {
  if (!m_tree) return;
  if (auto* caption = FindWindow(ParameterListDlg::IDC_CAPTION))
    caption->SetLabel(wxString::FromUTF8(m_list.CaptionText()));
  // Rebuilding only on a change keeps the tree's expansion and selection across a refresh.
  if (m_shownTree != m_list.TreeItems()) RebuildTree();
  const int selected = m_list.SelectedTreeItem();
  if (selected >= 0 && selected < static_cast<int>(m_items.size()) &&
      m_tree->GetSelection() != m_items[selected]) {
    // The page object already knows this selection; without the flag the event would send it back.
    m_filling = true;
    m_tree->SelectItem(m_items[selected]);
    m_filling = false;
  }
  m_rows->Show(m_list.Rows().size());
  FitColumns();
  if (m_list.SelectedRow() >= 0)
    m_rows->SetItemState(m_list.SelectedRow(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

}  // namespace kq20::ui
