/*
 * Shows a monitor's address list and value list side by side above a toggle button that starts and
 * stops the monitor. The panel gives itself to the page as its timer, and each tick lets the page
 * work and then redraws both grids. Menu choices and Ctrl keys on the address grid meet in
 * ClipboardCommand, which carries rows as bytes in the format named by the monitor kind. Both ways
 * first hand the grid's selection to the address list, because the list itself does the cutting,
 * copying and pasting.
 */
#include "modules/framework/ui/device_monitor_panel.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "common/ui/item_keys.h"
#include "common/ui/popup_menu.h"
#include "common/ui/tab_sheet.h"
#include "common/ui/grid_adapter.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw::ui {

namespace {

// Counts a row as selected only when its block starts at the station column or left of it; a block
// further right adds nothing. A block over rows 2 to 4 gives 2, 3, 4. The rows follow the order of
// the blocks, which need not be ascending.
std::vector<int> SelectedRows(wxGrid& grid) {
  std::vector<int> rows;
  for (const wxGridBlockCoords& block : grid.GetSelectedBlocks()) {
    if (block.GetLeftCol() > MonitorAddressGrid::kStation) continue;
    for (int r = block.GetTopRow(); r <= block.GetBottomRow(); ++r) rows.push_back(r);
  }
  return rows;
}

}  // namespace

DeviceMonitorPanel::DeviceMonitorPanel(wxWindow* parent, DeviceMonitorPage& page,
                                       MonitorAddressGrid& addresses, MonitorValueGrid& values,
                                       PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet),
      m_monitor(page),
      m_addresses(addresses),
      m_values(values) {
  page.SetTimerSite(this);
}

// OnDestroy runs while the page still has its timer. The pointer is cleared afterwards because the
// page is only referenced here and must not keep a pointer to a window that is gone.
DeviceMonitorPanel::~DeviceMonitorPanel() {
  m_monitor.OnDestroy();
  m_monitor.SetTimerSite(nullptr);
}

void DeviceMonitorPanel::CreateControls() {
  const MonitorKind& kind = m_monitor.Kind();
  auto message = [this](int id, const std::string& text) { MessageBox(id, text, fw::BoxStyle::Ok); };
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  m_addressGrid = new GridAdapter(this, kind.addressGridId, m_addresses, message);
  m_valueGrid = new GridAdapter(this, kind.valueGridId, m_values, message);
  m_addressGrid->SetMinSize(wxSize(320, 300));
  m_valueGrid->SetMinSize(wxSize(kind.words ? 440 : 330, 300));
  grids->Add(m_addressGrid, 1, wxEXPAND | wxALL, 4);
  grids->Add(m_valueGrid, 1, wxEXPAND | wxALL, 4);
  m_start = new wxToggleButton(this, kind.startBoxId, m_monitor.StartCaption());
  top->Add(grids, 1, wxEXPAND);
  top->Add(m_start, 0, wxALL, 8);
  SetSizer(top);

  m_start->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
    m_monitor.OnStartStop(m_start->GetValue());
    // The button is set again from Running(), so if the page did not start, it comes back up.
    ValuesToControls();
  });
  tick = [this] {
    m_monitor.OnTimer();
    ValuesToControls();
  };
  m_values.scrollTo = [this](int row) { m_valueGrid->MakeCellVisible(row, 0); };
  m_addressGrid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
    m_addresses.DoubleClick(event.GetCol(), event.GetRow());
  });
  // Bound after the adapter's own keys, so it runs first: the lists travel
  // in their own clipboard format, the selection decides the rows.
  m_addressGrid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // Passed on for every key, before the test below, so the selection is also current when the
    // event goes on to the adapter.
    m_addresses.SetSelectedRows(SelectedRows(*m_addressGrid));
    const int command = code == 'X' ? IDS_MON_MENU_CUT
                        : code == 'C' ? IDS_MON_MENU_COPY
                        : code == 'V' ? IDS_MON_MENU_PASTE
                                      : 0;
    // Other keys, and all keys while the list is not editable, go on to the adapter's handlers. A
    // clipboard key that is taken is not skipped, so the adapter does not act on it a second time.
    if (!event.ControlDown() || !m_addresses.Editable() || command == 0) {
      event.Skip();
      return;
    }
    ClipboardCommand(command);
  });
  m_addressGrid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { ShowAddressMenu(); });
  m_addressGrid->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [this](wxGridEvent&) { ShowAddressMenu(); });
  // The keys: the menu at the cursor's cell, Return as a double click there.
  qrv::BindItemKeys(*m_addressGrid,
                    {[this] {
                       // The helper's point is in screen coordinates, while the menu wants one
                       // relative to the grid.
                       ShowAddressMenu(m_addressGrid->ScreenToClient(qrv::GridCursorMenuPoint(*m_addressGrid)));
                       return true;
                     },
                     [this] {
                       // Return does not count as a double click while a cell is being edited or
                       // the list is not editable.
                       if (!m_addresses.Editable() || m_addresses.Editing()) return false;
                       m_addresses.DoubleClick(m_addressGrid->GetGridCursorCol(), m_addressGrid->GetGridCursorRow());
                       return true;
                     }});
}

void DeviceMonitorPanel::ShowAddressMenu(const wxPoint& at) {
  m_addresses.SetSelectedRows(SelectedRows(*m_addressGrid));
  bool pasteable = false;
  {
    // The inner block closes the clipboard before the menu opens: ClipboardCommand opens it again
    // for itself, and a menu left open would otherwise keep other programs from using it.
    wxClipboardLocker lock;
    pasteable = !!lock && wxTheClipboard->IsSupported(wxDataFormat(m_monitor.Kind().clipboardFormat));
  }
  const auto items = m_addresses.ContextMenu(pasteable);
  if (items.empty()) return;
  wxMenu menu;
  for (const auto& item : items) menu.Append(item.id, wxString::FromUTF8(item.text));
  const int chosen = qrv::ContextMenuChoice(*m_addressGrid, menu, at);
  if (chosen != wxID_NONE) ClipboardCommand(chosen);
}

void DeviceMonitorPanel::ClipboardCommand(int command) {
  const wxDataFormat format(m_monitor.Kind().clipboardFormat);
  wxClipboardLocker lock;
  // Nothing has been cut yet, so when the clipboard cannot be opened the list stays as it was.
  if (!lock) return;
  if (command == IDS_MON_MENU_PASTE) {
    wxCustomDataObject data(format);
    if (wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(data)) {
      const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
      m_addresses.Paste(std::vector<std::uint8_t>(bytes, bytes + data.GetSize()));
    }
    return;
  }
  if (command != IDS_MON_MENU_CUT && command != IDS_MON_MENU_COPY) return;
  const auto body =
      command == IDS_MON_MENU_CUT ? m_addresses.CutSelected() : m_addresses.CopySelected();
  // The clipboard takes ownership of the object, so it is made with new and not deleted here. Its
  // SetData copies the bytes, so body may end with this method.
  auto* data = new wxCustomDataObject(format);
  data->SetData(body.size(), body.data());
  wxTheClipboard->SetData(data);
}

void DeviceMonitorPanel::ValuesToControls() {
  // The button is the last control made, so once it is set both grids exist too.
  if (!m_start) return;
  m_start->SetValue(m_monitor.Running());
  m_start->SetLabel(m_monitor.StartCaption());
  m_addressGrid->Redraw();
  m_valueGrid->Redraw();
  ApplyControlStates();
}

std::function<wxWindow*(wxWindow*)> DeviceMonitorTab(DeviceMonitorPage& page, MonitorAddressGrid& addresses,
                                                     MonitorValueGrid& values, PropertySheet& sheet) {
  // The page, both lists and the sheet are captured by reference and must outlive the factory and
  // the panels it makes. The controls come before the record is loaded, since ValuesToControls
  // does nothing without them.
  return [&page, &addresses, &values, &sheet](wxWindow* parent) -> wxWindow* {
    auto* panel = new DeviceMonitorPanel(parent, page, addresses, values, sheet);
    panel->CreateControls();
    page.LoadFromRecord();
    panel->Bind(qrv::QRV_EVT_TAB_PAGE_LEAVE, [panel, &page](wxCommandEvent&) {
      page.OnTabPageLeave();
      panel->UpdateData(false);
    });
    return panel;
  };
}

}  // namespace fw::ui
