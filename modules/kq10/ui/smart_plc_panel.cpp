/*
 * Connects the rule editor, the rule list and three grids to the page objects that hold their
 * data. In the editor, a user's action first copies the controls into m_alarm and then calls the
 * page's handler, so handlers work on current values. The way back is ValuesToControls, which
 * refills the lists that depend on a row's device, sets the values and rebuilds the rule list. The
 * grid tabs work on a RuleGrid model through an adapter, so their panel only redraws.
 * CSmartPLCPanel puts the four tabs together and starts each page once its controls exist.
 */
#include "modules/kq10/ui/smart_plc_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ui/grid_adapter.h"
#include "common/ui/tab_sheet.h"
#include "common/ui/text_limit.h"
#include "modules/kq10/core/if_then_rule.h"
#include "modules/kq10/core/smart_plc_strings.h"
#include "common/ui/field_leave.h"

namespace kq10::ui {

namespace {

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// A row's controls have no ids of their own in a table: each is the row's device id plus a fixed
// offset. BuildRow, FillLists and Values use the same scheme, so an offset must change for all of
// them at once.
int ValueBoxId(int row) { return CAlarmDlg::kDeviceIds[row] + CAlarmDlg::kValueOffset; }

// A list as wide as the widest item it may ever hold, so that no item shows
// cut ("Tog..." for "Toggle") whichever device the row takes later.
void FitToWidest(wxChoice* list, const std::vector<std::string>& items) {
  // The items are put in only to let the toolkit measure them. The list is empty again on return,
  // and FillLists gives it its real items.
  wxArrayString all;
  for (const std::string& item : items) all.Add(Utf8(item));
  list->Set(all);
  list->InvalidateBestSize();
  const int widest = list->GetBestSize().x;
  list->Clear();
  // Taking the larger of the two widths means a list never becomes narrower than the minimum it
  // already had.
  list->SetMinSize(wxSize(std::max(list->GetMinSize().x, widest), -1));
}

// Every number and operator a row of its kind lists for any device.
void FitRowLists(wxChoice* numbers, wxChoice* operators, bool condition) {
  const int devices = static_cast<int>(condition ? ConditionDeviceItems().size()
                                                 : ActionDeviceItems().size());
  int most = 0;
  std::vector<std::string> ops;
  // The loop counts positions in the device list and starts at 1, so the first entry is not asked
  // for its choices.
  for (int device = 1; device < devices; ++device) {
    const OperandChoices c = condition ? ConditionChoices(device) : ActionChoices(device);
    most = std::max(most, c.numbers);
    ops.insert(ops.end(), c.operators.begin(), c.operators.end());
  }
  // Numbers run from 0 to count - 1, so the largest one stands for the widest: with most = 256 the
  // list is fitted to "255". If no device has numbers, the inner max turns -1 into "0".
  FitToWidest(numbers, {std::to_string(std::max(most - 1, 0))});
  FitToWidest(operators, ops);
}

}  // namespace

CAlarmPanel::CAlarmPanel(wxWindow* parent, CAlarmDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_alarm(page) {
  // Zeros would make FillLists take device 0 as already filled and leave that row's number and
  // operator lists empty.
  m_filledDevice.fill(-1);
}

void CAlarmPanel::BuildRow(wxWindow* box, wxSizer* rows, int row) {
  const int id = CAlarmDlg::kDeviceIds[row];
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  auto* device = new wxChoice(box, id, wxDefaultPosition, wxSize(70, -1));
  for (const std::string& item :
       CAlarmDlg::IsConditionRow(row) ? ConditionDeviceItems() : ActionDeviceItems())
    device->Append(Utf8(item));
  line->Add(device, 0, wxRIGHT, 4);
  auto* numbers = new wxChoice(box, id + CAlarmDlg::kNumberOffset, wxDefaultPosition, wxSize(70, -1));
  auto* operators = new wxChoice(box, id + CAlarmDlg::kOperatorOffset, wxDefaultPosition, wxSize(80, -1));
  // Must come before the lists get their real items, since fitting empties them.
  FitRowLists(numbers, operators, CAlarmDlg::IsConditionRow(row));
  line->Add(numbers, 0, wxRIGHT, 4);
  line->Add(operators, 0, wxRIGHT, 4);
  // A signed number: five whole digits, decimals the page drops.
  wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
  digits.SetCharIncludes("0123456789-.");
  auto* value = new wxTextCtrl(box, ValueBoxId(row), "", wxDefaultPosition, wxSize(70, -1), 0, digits);
  qrv::LimitTextChars(value, 11);
  line->Add(value);
  rows->Add(line, 0, wxBOTTOM, 3);

  device->Bind(wxEVT_CHOICE, [this, row](wxCommandEvent&) {
    Forward([this, row] { m_alarm.OnSelchangeDevice(row); });
  });
  // The boxes are read first because the page's handler works on the row's stored value, not on
  // the control. Skip() lets the text control do its own focus handling, which it needs for the
  // caret.
  value->Bind(wxEVT_SET_FOCUS, [this, row](wxFocusEvent& e) {
    ControlsToValues();
    m_alarm.OnSetfocusValue(row);
    e.Skip();
  });
  qrv::BindLeaveCheck(*value, [this, row] {
    ControlsToValues();
    m_alarm.OnKillfocusValue(row);
  });
}

void CAlarmPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* editor = new wxBoxSizer(wxVERTICAL);
  editor->Add(new wxCheckBox(this, CAlarmDlg::IDC_ENABLE, "Enable"), 0, wxBOTTOM, 4);

  auto* ifGroup = new wxStaticBoxSizer(wxVERTICAL, this, "IF");
  // Rows 0 to 3 are conditions and the rows from 4 up are actions. This split has to agree with
  // IsConditionRow, by which BuildRow picks the device items.
  for (int row = 0; row < 4; ++row) BuildRow(ifGroup->GetStaticBox(), ifGroup, row);
  auto* relation = new wxBoxSizer(wxHORIZONTAL);
  relation->Add(new wxStaticText(ifGroup->GetStaticBox(), wxID_ANY, "Relation between conditions"),
                0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* relationChoice = new wxChoice(ifGroup->GetStaticBox(), CAlarmDlg::IDC_RELATION);
  relationChoice->Append("OR");
  relationChoice->Append("AND");
  relation->Add(relationChoice);
  ifGroup->Add(relation, 0, wxTOP, 2);
  editor->Add(ifGroup, 0, wxEXPAND | wxBOTTOM, 4);

  auto* thenGroup = new wxStaticBoxSizer(wxVERTICAL, this, "THEN");
  for (int row = 4; row < CAlarmDlg::kEditorRows; ++row)
    BuildRow(thenGroup->GetStaticBox(), thenGroup, row);
  editor->Add(thenGroup, 0, wxEXPAND | wxBOTTOM, 4);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const char*> editorButtons[] = {{CAlarmDlg::IDC_ADD, "Add"},
                                                       {CAlarmDlg::IDC_MODIFY, "Modify"},
                                                       {CAlarmDlg::IDC_CLEAR, "Clear"},
                                                       {CAlarmDlg::IDC_DELETE, "Delete"}};
  for (const auto& [id, label] : editorButtons) buttons->Add(new wxButton(this, id, label), 0, wxRIGHT, 4);
  editor->Add(buttons);
  top->Add(editor, 0, wxALL, 6);

  auto* listSide = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, CAlarmDlg::IDC_LIST, wxDefaultPosition, wxSize(420, 300),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn(Utf8(SmartPlcText(IDS_COL_NO)), wxLIST_FORMAT_LEFT, 40);
  m_list->AppendColumn(Utf8(SmartPlcText(IDS_COL_ENABLE)), wxLIST_FORMAT_CENTRE, 50);
  m_list->AppendColumn(Utf8(SmartPlcText(IDS_COL_IF)), wxLIST_FORMAT_LEFT, 155);
  m_list->AppendColumn(Utf8(SmartPlcText(IDS_COL_THEN)), wxLIST_FORMAT_LEFT, 155);
  listSide->Add(m_list, 1, wxEXPAND | wxBOTTOM, 4);
  auto* moves = new wxBoxSizer(wxHORIZONTAL);
  moves->Add(new wxButton(this, CAlarmDlg::IDC_UP, "Up"), 0, wxRIGHT, 4);
  moves->Add(new wxButton(this, CAlarmDlg::IDC_DOWN, "Down"));
  listSide->Add(moves);
  top->Add(listSide, 1, wxEXPAND | wxALL, 6);
  SetSizer(top);

  const std::pair<int, void (CAlarmDlg::*)()> handlers[] = {
      {CAlarmDlg::IDC_ADD, &CAlarmDlg::OnAdd},     {CAlarmDlg::IDC_MODIFY, &CAlarmDlg::OnModify},
      {CAlarmDlg::IDC_CLEAR, &CAlarmDlg::OnClear}, {CAlarmDlg::IDC_DELETE, &CAlarmDlg::OnDelete},
      {CAlarmDlg::IDC_UP, &CAlarmDlg::OnUp},       {CAlarmDlg::IDC_DOWN, &CAlarmDlg::OnDown}};
  for (const auto& [id, handler] : handlers) {
    // The init-capture copies the member pointer into the lambda. A structured binding cannot be
    // captured by its plain name in C++17, and the copy also outlives the local handlers table.
    Bind(wxEVT_BUTTON, [this, handler = handler](wxCommandEvent&) {
      Forward([this, handler] { (m_alarm.*handler)(); });
    }, id);
  }
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    // FillRuleList selects the marked row itself, which raises this same event. Without the guard,
    // a refill would call the page back as if the user had clicked.
    if (m_filling) return;
    const long row = e.GetIndex();
    Forward([this, row] { m_alarm.OnClickRuleList(static_cast<int>(row)); });
  });
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
    // When the selection moves from one row to another, the old row's deselection may arrive with
    // the new row already selected. Only when nothing is left selected is the page told -1.
    if (m_filling || m_list->GetSelectedItemCount() > 0) return;
    Forward([this] { m_alarm.OnClickRuleList(-1); });
  });
  // Shown or hidden with its tab: the list is read again.
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    e.Skip();
    m_alarm.OnShowWindow();
  });
}

// The values move only towards the page here; the controls are not refreshed afterwards. The body
// can stay in this .cpp because the header only declares it, but a call from another source file
// would not link.
template <class Handler>
void CAlarmPanel::Forward(Handler handler) {
  ControlsToValues();
  handler();
}

// Refills a row's number and operator lists only when its device differs from the one they were
// last filled for. m_filledDevice remembers that device, so code that changes these lists
// elsewhere must also reset the entry.
void CAlarmPanel::FillLists(int row) {
  const int id = CAlarmDlg::kDeviceIds[row];
  const RuleEditorRow& r = m_alarm.Row(row);
  if (m_filledDevice[row] == r.device) return;
  m_filledDevice[row] = r.device;
  const OperandChoices choices = m_alarm.RowChoices(row);
  if (auto* numbers = Controls().Find<wxChoice>(id + CAlarmDlg::kNumberOffset)) {
    wxArrayString items;
    // Each number stands at the position equal to its value: choices.numbers = 8 gives "0" to "7",
    // and 0 leaves the list empty.
    for (int n = 0; n < choices.numbers; ++n) items.Add(wxString::Format("%d", n));
    numbers->Set(items);
  }
  if (auto* operators = Controls().Find<wxChoice>(id + CAlarmDlg::kOperatorOffset)) {
    wxArrayString items;
    for (const std::string& op : choices.operators) items.Add(Utf8(op));
    operators->Set(items);
  }
}

void CAlarmPanel::FillRuleList() {
  // The list does not exist until CreateControls has run.
  if (!m_list) return;
  // Set before the first change to the list, because deleting and selecting rows can both send
  // events, and cleared only after the mark is restored.
  m_filling = true;
  m_list->DeleteAllItems();
  const auto& rows = m_alarm.ListRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const long item = m_list->InsertItem(static_cast<long>(i), Utf8(rows[i].no));
    m_list->SetItem(item, 1, Utf8(rows[i].enable));
    m_list->SetItem(item, 2, Utf8(rows[i].ifText));
    m_list->SetItem(item, 3, Utf8(rows[i].thenText));
  }
  const int mark = m_alarm.SelectionMark();
  // Deleting the rows lost the selection, so it is restored from the page. A mark of -1, or one
  // past the last row, leaves nothing selected.
  if (mark >= 0 && mark < m_list->GetItemCount()) {
    m_list->SetItemState(mark, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  m_filling = false;
}

// The value boxes hold typed numbers in UTF-8, moved beside the table.
std::vector<qrv::BoundValue> CAlarmPanel::Values() {
  // The entries point straight into the page's editor and rows, so writing through them changes
  // the page. The table is built anew for each transfer and serves both directions, which keeps
  // reading and showing in step.
  std::vector<qrv::BoundValue> values{{CAlarmDlg::IDC_ENABLE, &m_alarm.m_editor.enable},
                                      {CAlarmDlg::IDC_RELATION, &m_alarm.m_editor.relation}};
  for (int row = 0; row < CAlarmDlg::kEditorRows; ++row) {
    const int id = CAlarmDlg::kDeviceIds[row];
    RuleEditorRow& r = m_alarm.Row(row);
    values.push_back({id, &r.device});
    values.push_back({id + CAlarmDlg::kNumberOffset, &r.number});
    values.push_back({id + CAlarmDlg::kOperatorOffset, &r.op});
  }
  return values;
}

// The order matters: Set() in FillLists drops a list's selection, so the lists are filled first
// and the chosen number and operator are put in after. The value boxes are not in Values() and are
// copied separately.
void CAlarmPanel::ValuesToControls() {
  const qrv::ControlBinder& c = Controls();
  // A row's number and operator lists follow its device.
  for (int row = 0; row < CAlarmDlg::kEditorRows; ++row) FillLists(row);
  c.Put(Values());
  for (int row = 0; row < CAlarmDlg::kEditorRows; ++row)
    c.SetText(ValueBoxId(row), Utf8(m_alarm.Row(row).value));
  FillRuleList();
}

// Reads back what ValuesToControls shows, except the rule list, which the page owns. It does not
// check the input and always returns true. A value box that is not found leaves its row's value as
// it was.
bool CAlarmPanel::ControlsToValues() {
  const qrv::ControlBinder& c = Controls();
  c.Take(Values());
  for (int row = 0; row < CAlarmDlg::kEditorRows; ++row) {
    if (auto* value = c.Find<wxTextCtrl>(ValueBoxId(row)))
      m_alarm.Row(row).value = value->GetValue().utf8_string();
  }
  return true;
}

RuleGridPanel::RuleGridPanel(wxWindow* parent, RuleTabPage& page, RuleGrid& grid, int gridId,
                             fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_model(grid), m_gridId(gridId) {}

void RuleGridPanel::CreateControls() {
  m_grid = new qrv::grid::GridAdapter(this, m_gridId, m_model, [this](int id, const std::string& text) {
    MessageBox(id, text, fw::BoxStyle::Ok);
  });
  // Rows are 20 pixels high, and the minimum height below counts on the same 20. With a heading of
  // 24 and 16 rows it would be 24 + 320 + 8 = 352, so change both numbers together.
  m_grid->SetDefaultRowSize(20, true);
  int width = m_model.sideWidth + 20;
  for (int c = 0; c < m_model.Columns(); ++c) width += m_model.ColumnWidth(c);
  m_grid->SetMinSize(wxSize(width, m_model.headingHeight + 20 * RuleGrid::kRows + 8));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 6);
  SetSizer(top);
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    // An edit still open when the tab is hidden is dropped, not stored.
    if (!e.IsShown()) m_model.CancelEdit();
    e.Skip();
  });
}

// The model holds the cell values, so there is nothing to copy, and a redraw shows its present
// state. Before CreateControls there is no grid and the call does nothing.
void RuleGridPanel::ValuesToControls() {
  if (m_grid) m_grid->Redraw();
}

CSmartPLCPanel::CSmartPLCPanel(wxWindow* parent, CSmartPLCDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_plc(page), m_sheet(sheet) {}

void CSmartPLCPanel::CreateControls() {
  auto* tabs = new qrv::CTabSheet(this, CSmartPLCDlg::IDC_TAB);
  tabs->AddPage(SmartPlcText(IDS_TAB_IF_THEN), [this](wxWindow* parent) -> wxWindow* {
    auto* panel = new CAlarmPanel(parent, m_plc.IfThen(), m_sheet);
    panel->CreateControls();
    // Laid out in the room it asks for until the tabs size it: at the few
    // pixels a new window has, its check box went on the screen with no
    // height and the toolkit warned.
    panel->SetSize(panel->GetBestSize());
    m_plc.IfThen().OnInitDialog();
    return panel;
  }, CAlarmDlg::kDialogId);
  auto grid = [this](RuleTabPage& page, RuleGrid& model, int gridId) {
    // Returns a function that builds the tab's window when the tab sheet calls it. page and model
    // refer to objects reached through m_plc, not to locals, while gridId is copied because it
    // ends with this call.
    return [this, &page, &model, gridId](wxWindow* parent) -> wxWindow* {
      auto* panel = new RuleGridPanel(parent, page, model, gridId, m_sheet);
      // The controls are created before OnInitDialog, so the page starts with its grid already in
      // place.
      panel->CreateControls();
      page.OnInitDialog();
      return panel;
    };
  };
  tabs->AddPage(SmartPlcText(IDS_TAB_TIMER),
                grid(m_plc.Timer(), m_plc.Timer().Grid(), CTimerDlg::IDC_GRID), CTimerDlg::kDialogId);
  tabs->AddPage(SmartPlcText(IDS_TAB_COUNTER),
                grid(m_plc.Counter(), m_plc.Counter().Grid(), CCounterDlg::IDC_GRID),
                CCounterDlg::kDialogId);
  tabs->AddPage(SmartPlcText(IDS_TAB_RTC), grid(m_plc.Rtc(), m_plc.Rtc().Grid(), CRTDlg::IDC_GRID),
                CRTDlg::kDialogId);
  tabs->Show();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tabs, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);
}

}  // namespace kq10::ui
