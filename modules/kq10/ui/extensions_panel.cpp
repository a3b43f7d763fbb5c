/*
 * Shows the analog module page as a module tree, two mapping lists and a register table, all
 * filled from the page object m_page. A click is passed to the page, and ValuesToControls then
 * shows the page's new state in every control. Filling the controls can raise the same selection
 * events as a click, so ShowTree and ShowLists set m_quiet around their changes and the selection
 * handlers return at once while it is set.
 */
#include "modules/kq10/ui/extensions_panel.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "common/ui/grid_adapter.h"
#include "modules/kq10/core/extension_strings.h"

namespace kq10::ui {

namespace {

// A module index carried by a tree item.
struct ModuleItem : wxTreeItemData {
  // The index is the module's position in the page's TreeItems. The tree owns the object once it
  // is given to AppendItem and deletes it with the item.
  explicit ModuleItem(int index) : module(index) {}
  int module;
};

// The tree's four 16 x 16 pictures: (unused), the gateway, a module card,
// the selected item.
wxBitmap TreePicture(int which) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  switch (which) {
    case 1:  // the gateway with its rail
      dc.SetBrush(wxBrush(wxColour(32, 96, 192)));
      dc.DrawRectangle(2, 2, 12, 10);
      dc.DrawLine(0, 14, 16, 14);
      break;
    case 2:  // a module card with its terminals
      dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
      dc.DrawRectangle(4, 1, 8, 14);
      for (int y = 3; y < 14; y += 3) dc.DrawPoint(6, y);
      break;
    case 3:  // the selected item: an arrow
      dc.SetBrush(wxBrush(wxColour(0, 128, 0)));
      {
        const wxPoint arrow[] = {{3, 3}, {12, 8}, {3, 13}};
        dc.DrawPolygon(3, arrow);
      }
      break;
    default:
      dc.DrawRectangle(4, 4, 8, 8);
      break;
  }
  // The bitmap has to be released from the memory DC before it is used elsewhere, here by the
  // image list.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Rows a mapping list shows without scrolling.
constexpr int kListRows = 8;

// A mapping list under its caption: each column as wide as its heading
// (the font's, not fixed pixels), the list at least as wide as its caption
// and tall enough for kListRows rows.
wxListCtrl* AddList(wxWindow* parent, wxSizer* column, int id, const char* caption) {
  auto* label = new wxStaticText(parent, wxID_ANY, caption);
  auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  int width = 0;
  const int pad = list->GetCharWidth() * 2;
  for (const wxString& heading : {wxString(" 64"), wxString("Mod."),
                                  wxString::FromUTF8(ExtensionString(IDS_EXT_CR_NO))}) {
    // The first column gets no heading text; " 64" only stands in for it here, so that the column
    // is wide enough for a two-digit running number. The other two are measured by the headings
    // they show.
    const int columnWidth = list->GetTextExtent(heading).x + pad;
    list->AppendColumn(heading == " 64" ? wxString() : heading, wxLIST_FORMAT_CENTRE, columnWidth);
    width += columnWidth;
  }
  // Room for the vertical scroll bar and the frame.
  width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + 6;
  // The extra row in the height is for the heading line. With a character height of 16 a row is
  // taken as 24, and the list asks for 24 * 9 + 8 = 224 pixels.
  const int rowHeight = list->GetCharHeight() + 8;
  list->SetMinSize(wxSize(std::max(width, label->GetBestSize().x), rowHeight * (kListRows + 1) + 8));
  column->Add(label, 0, wxBOTTOM, 2);
  column->Add(list, 1, wxEXPAND);
  return list;
}

// Replaces all rows, so a selection in the list is lost. Call it with m_quiet set, as ShowLists
// does, or events raised by the refill would be taken for clicks.
void FillList(wxListCtrl* list, const std::vector<CExtensionsDlg::ListRow>& rows) {
  list->DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // InsertItem fills column 0 and returns the row it used, which the calls for columns 1 and 2
    // need.
    const long item = list->InsertItem(static_cast<long>(i), wxString::FromUTF8(rows[i].number));
    list->SetItem(item, 1, wxString::FromUTF8(rows[i].module));
    list->SetItem(item, 2, wxString::FromUTF8(rows[i].label));
    // The running number on the dialog grey, the rest on white.
    list->SetItemBackgroundColour(item, *wxWHITE);
  }
}

}  // namespace

CExtensionsPanel::CExtensionsPanel(wxWindow* parent, CExtensionsDlg& page,
                                   fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_page(page) {}

CExtensionsPanel::~CExtensionsPanel() {
  // The tree reports selections while its items go; none of them is the
  // user's, and the grid model must not draw into a window that is going.
  m_quiet = true;
  // The tree is a child window, destroyed by the base class after this body has ended. By then
  // this class's members are gone, so the handler has to be unbound here and m_quiet alone would
  // not be enough. The tree is null if CreateControls never ran.
  if (m_tree) m_tree->Unbind(wxEVT_TREE_SEL_CHANGED, &CExtensionsPanel::OnTreeSelection, this);
  // The grid model belongs to the page, so the page must still exist when the panel is destroyed.
  m_page.Grid().SetSite(nullptr);
}

void CExtensionsPanel::CreateControls() {
  using D = CExtensionsDlg;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  m_tree = new wxTreeCtrl(this, D::IDC_TREE, wxDefaultPosition, wxSize(270, 130),
                          wxTR_DEFAULT_STYLE | wxTR_SINGLE);
  auto* images = new wxImageList(16, 16, true, 4);
  // The order of adding gives each picture its index, and kRootImage, kModuleImage and
  // kSelectedImage choose by that index. Picture 0 is added to keep the others in place.
  for (int i = 0; i < 4; ++i) images->Add(TreePicture(i));
  // AssignImageList hands the list over to the tree, which deletes it; SetImageList would leave
  // that to this class.
  m_tree->AssignImageList(images);
  left->Add(m_tree, 0, wxEXPAND | wxBOTTOM, 6);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* readBox = new wxBoxSizer(wxVERTICAL);
  m_read = AddList(this, readBox, D::IDC_READ_LIST, "Mapping List (Read)");
  auto* writeBox = new wxBoxSizer(wxVERTICAL);
  m_write = AddList(this, writeBox, D::IDC_WRITE_LIST, "Mapping List (Write)");
  lists->Add(readBox, 1, wxEXPAND | wxRIGHT, 12);
  lists->Add(writeBox, 1, wxEXPAND);
  left->Add(lists, 1, wxEXPAND | wxBOTTOM, 6);
  left->Add(new wxButton(this, D::IDC_CLEAN, "Clean Mapping List"), 0, wxALIGN_RIGHT);
  top->Add(left, 0, wxEXPAND | wxALL, 8);

  auto* right = new wxBoxSizer(wxVERTICAL);
  m_title = new wxStaticText(this, D::IDC_TITLE, "");
  right->Add(m_title, 0, wxBOTTOM, 4);
  m_grid = new qrv::grid::GridAdapter(this, D::IDC_GRID, m_page.Grid(),
                                      [this](int id, const std::string& text) {
                                        MessageBox(id, text, fw::BoxStyle::Ok);
                                      });
  m_grid->SetDefaultRowSize(20, true);
  m_grid->SetMinSize(wxSize(600, 330));
  right->Add(m_grid, 1, wxEXPAND);
  top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);

  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CExtensionsPanel::OnTreeSelection, this);
  // The lists are refilled after their own event has ended.
  m_read->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (m_quiet) return;
    m_page.OnReadListClick(static_cast<int>(e.GetIndex()));
    CallAfter([this] { ValuesToControls(); });
  });
  m_write->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (m_quiet) return;
    m_page.OnWriteListClick(static_cast<int>(e.GetIndex()));
    CallAfter([this] { ValuesToControls(); });
  });
  // The redraw can run at once here, because the event comes from the button and not from a list
  // that is about to be refilled.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_page.OnCleanMappingList();
    ValuesToControls();
  }, D::IDC_CLEAN);
}

// Passes the user's selection to the page and shows the result. ShowTree may select an item itself
// during that redraw, and m_quiet stops this from coming back here.
void CExtensionsPanel::OnTreeSelection(wxTreeEvent& event) {
  if (m_quiet || !m_tree || IsBeingDeleted()) return;
  const auto* data = event.GetItem().IsOk() ? dynamic_cast<ModuleItem*>(m_tree->GetItemData(event.GetItem()))
                                            : nullptr;
  // The root carries no ModuleItem, so selecting the gateway reports -1, as does an event without
  // a valid item.
  m_page.OnTreeSelChanged(data ? data->module : -1);
  ValuesToControls();
}

void CExtensionsPanel::ShowTree() {
  // The tree is rebuilt only when the page's generation number has moved on, so an ordinary redraw
  // keeps the items and what the user has expanded or scrolled. m_treeShown starts at -1 to stand
  // for a tree not yet filled.
  const bool rebuild = m_treeShown != m_page.TreeGeneration();
  m_quiet = true;
  if (rebuild) {
    m_treeShown = m_page.TreeGeneration();
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString::FromUTF8(m_page.ProductName()),
                                              CExtensionsDlg::kRootImage, CExtensionsDlg::kSelectedImage);
    const auto items = m_page.TreeItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
      m_tree->AppendItem(root, wxString::FromUTF8(items[i]), CExtensionsDlg::kModuleImage,
                         CExtensionsDlg::kSelectedImage, new ModuleItem(static_cast<int>(i)));
    }
    m_tree->Expand(root);
  }
  // The item of the module the page selected.
  const int selected = m_page.SelectedModule();
  const wxTreeItemId root = m_tree->GetRootItem();
  if (root.IsOk() && selected >= 0) {
    wxTreeItemIdValue cookie;
    int index = 0;
    for (wxTreeItemId child = m_tree->GetFirstChild(root, cookie); child.IsOk();
         child = m_tree->GetNextChild(root, cookie), ++index) {
      // Children are counted in the order they were appended, so a SelectedModule of 2 selects the
      // third child. An item already selected is left alone, and with -1 or an index past the last
      // child the selection stays as it is.
      if (index == selected && m_tree->GetSelection() != child) m_tree->SelectItem(child);
    }
  }
  m_quiet = false;
}

void CExtensionsPanel::ShowLists() {
  // The flag is cleared at the end and not put back to its earlier value, so ShowLists and
  // ShowTree must follow each other and not be nested.
  m_quiet = true;
  FillList(m_read, m_page.ReadRows());
  FillList(m_write, m_page.WriteRows());
  m_quiet = false;
}

// Redraws everything from the page. A call before CreateControls finds no tree and does nothing.
void CExtensionsPanel::ValuesToControls() {
  if (!m_tree) return;
  ShowTree();
  m_title->SetLabel(wxString::FromUTF8(m_page.Title()));
  ShowLists();
  m_grid->Redraw();
  const int top = m_page.Grid().TopRow();
  int lineX = 0, lineY = 0;
  m_grid->GetScrollPixelsPerUnit(&lineX, &lineY);
  // Scroll counts in scroll units, not rows, so the page's top row is turned into pixels first.
  // With rows of 20 pixels and a unit of 15, top row 6 gives 6 * 20 / 15 = 8. The -1 leaves the
  // horizontal position alone, and the test on lineY avoids a division by zero.
  if (lineY > 0) m_grid->Scroll(-1, top * m_grid->GetDefaultRowSize() / lineY);
}

}  // namespace kq10::ui
