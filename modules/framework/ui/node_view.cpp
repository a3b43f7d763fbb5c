/*
 * Draws a module's devices as icons on a bus line and turns mouse and key input on them into
 * selecting a node or opening its property sheet. The canvas receives the window events, converts
 * device pixels to logical units and asks the view; the view reads the document's node table and
 * keeps no copy of it. Selection lives in the records' selected flag, so a change only needs the
 * flag written and a repaint. OnDraw stores the slots it lays out in m_slots, and hit testing uses
 * those slots, so a hit test needs a draw before it. Opening goes from the double click through
 * OpenNode to a modal sheet, and the canvas is repainted once that sheet has closed.
 */
#include "modules/framework/ui/node_view.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

#include "common/core/app/host_services.h"
#include "common/core/net/ipv4_text.h"
#include "common/ui/item_keys.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/pages/property_sheet_model.h"
#include "modules/framework/ui/child_frame.h"
#include "modules/framework/ui/module_language.h"
#include "platform/paths.h"

namespace fw::ui {
namespace {

// The module's icon from the program folder's Icons/; invalid when missing.
wxBitmap LoadModuleIcon(const std::string& moduleName) {
  // OnDraw loads the icon anew on each draw, so the handlers are looked up first; adding them
  // unasked would pile up duplicates.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxString path =
      wxString::FromUTF8(platform::ProgramFolder() + "/Icons/" + moduleName + ".ico");
  if (!wxFileExists(path)) return wxBitmap();
  wxLogNull quiet;  // a broken file only means no icon
  wxImage image(path, wxBITMAP_TYPE_ICO);
  if (!image.IsOk()) return wxBitmap();
  // OnDraw counts on 48 units: the drop line hangs at iconX + 24, the icon's middle, and an icon
  // drawn from rowTop + 30 ends at rowTop + 78, just above the first label at rowTop + 80.
  if (image.GetWidth() != 48 || image.GetHeight() != 48) image.Rescale(48, 48);
  return wxBitmap(image);
}

// The text shortened with an ellipsis where it does not fit, and only where
// the DC measures one: Print Preview at a small zoom measures "..." as no
// width, which wx asserts on; there the text goes out whole.
wxString FitLabel(const wxString& text, wxDC& dc, int width) {
  if (dc.GetTextExtent(text).x <= width || dc.GetTextExtent("...").x <= 0) return text;
  return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, width);
}

// The box is 80 units wide and starts 18 left of the icon, so its middle is x + 22, close to the
// icon's own middle at x + 24. Text is aligned to the top; callers may therefore pass boxes 20
// high that overlap while the lines stand 15 apart.
void DrawCentred(wxDC& dc, const std::string& text, int x, int top, int bottom) {
  const wxRect box(x - 18, top, 80, bottom - top);
  dc.DrawLabel(FitLabel(wxString::FromUTF8(text), dc, box.width), box, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
}

}  // namespace

NodeCanvas::NodeCanvas(wxWindow* parent, NodeView& view)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
  SetBackgroundColour(*wxWHITE);
  // A horizontal rate of 0 turns sideways scrolling off; the layout is fitted to the client width
  // and only grows downwards.
  SetScrollRate(0, 10);
  Bind(wxEVT_PAINT, &NodeCanvas::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &NodeCanvas::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &NodeCanvas::OnLeftDouble, this);
  Bind(wxEVT_MOTION, &NodeCanvas::OnMotion, this);
  Bind(wxEVT_KEY_DOWN, &NodeCanvas::OnKey, this);
  qrv::BindItemKeys(*this, {{}, [this] { return m_view.OpenSelected(); }});
  Bind(wxEVT_MENU, &NodeCanvas::OnTestOpenNode, this, qrv::ID_MODULE_TEST_OPEN_NODE);
  // The count goes back in the event itself, so the sender reads it after processing the event; it
  // is 0 without a document or core.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    ModuleDocument* module = m_view.Doc();
    event.SetInt(module && module->Core() ? static_cast<int>(module->Core()->Nodes().Count()) : 0);
  }, qrv::ID_MODULE_TEST_NODE_COUNT);
  // Answers with "x y" in screen coordinates, or an empty string when the node has no place in the
  // view.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    wxPoint at;
    const wxPoint screen = NodeMiddle(event.GetInt(), at) ? ClientToScreen(at) : wxDefaultPosition;
    event.SetString(screen == wxDefaultPosition ? wxString() : wxString::Format("%d %d", screen.x, screen.y));
  }, qrv::ID_MODULE_TEST_NODE_POINT);
}

double NodeCanvas::Scale() const {
  // Painting and mouse conversion share this factor, which keeps hits in line with what is drawn.
  // A window that reports no DPI counts as 96.
  return fw::NodeViewScale(GetDPI().y > 0 ? GetDPI().y : 96);
}

// The scroll offset is in device pixels, so it is added before dividing by the scale. At scale
// 1.5, scrolled down 30 pixels, a click at (150, 120) becomes (150, 150) and then (100, 100).
wxPoint NodeCanvas::LogicalPoint(const wxPoint& devicePoint) const {
  const wxPoint unscrolled = CalcUnscrolledPosition(devicePoint);
  const double scale = Scale();
  return wxPoint(static_cast<int>(unscrolled.x / scale), static_cast<int>(unscrolled.y / scale));
}

void NodeCanvas::HideToolTip() {
  // OnMotion sets a tooltip only when the text differs from this one; left uncleared, the same
  // node would get no tooltip on the next move.
  m_tipText.clear();
  UnsetToolTip();
}

void NodeCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  // OnDraw works in logical units throughout; the scroll origin and the scale are both set on the
  // DC before it runs.
  dc.SetUserScale(Scale(), Scale());
  m_view.OnDraw(&dc);
}

void NodeCanvas::OnLeftDown(wxMouseEvent& event) {
  // The view takes the keyboard, so the keys go on from the node clicked.
  SetFocus();
  // A click beside the nodes gives index -1, which clears the selection.
  m_view.SelectAt(LogicalPoint(event.GetPosition()));
  event.Skip();
}

void NodeCanvas::OnLeftDouble(wxMouseEvent& event) {
  m_view.OpenAt(LogicalPoint(event.GetPosition()));
}

void NodeCanvas::OnKey(wxKeyEvent& event) {
  ModuleDocument* module = m_view.Doc();
  const int count = module && module->Core() ? module->Core()->Nodes().Count() : 0;
  const int selected = m_view.SelectedNode();
  int next = -1;
  // A key with a modifier becomes 0 and so falls to the default case, which passes it on.
  switch (event.GetModifiers() == wxMOD_NONE ? event.GetKeyCode() : 0) {
    // With nothing selected, Left starts at the last node, while Right gets -1 + 1 = 0, the first.
    case WXK_LEFT: next = selected < 0 ? count - 1 : selected - 1; break;
    case WXK_RIGHT: next = selected + 1; break;
    case WXK_HOME: next = 0; break;
    case WXK_END: next = count - 1; break;
    default: event.Skip(); return;
  }
  // The selection stops at both ends instead of wrapping: of 3 nodes, Right on node 2 gives 3 and
  // Left on node 0 gives -1, and both are ignored. An empty table lets no index through.
  if (next >= 0 && next < count) m_view.SelectNode(next);
}

bool NodeCanvas::NodeMiddle(int index, wxPoint& at) {
  // A user clicks what is on the screen: paint what is pending first (the
  // view hit-tests the nodes as last drawn).
  Update();
  const double scale = Scale();
  const int width = static_cast<int>(GetClientSize().x / scale);
  // Only the nodes up to the wanted one are laid out, which makes its slot the last in the list.
  const std::vector<fw::NodeSlot> slots = fw::LayoutNodes(index + 1, width);
  if (index < 0 || slots.size() <= static_cast<std::size_t>(index)) return false;
  const fw::ViewRect& area = slots.back().area;
  const wxPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  if (m_view.NodeAt(middle) != index) {
    // A window that came up a moment ago may not have been painted yet
    // (the toolkit had no expose for it): lay the nodes out as its paint
    // will, so the click finds what the user is about to see.
    wxBitmap offscreen(std::max(1, GetClientSize().x), std::max(1, GetClientSize().y));
    // The picture is thrown away; the draw is done for its side effect of filling m_slots.
    wxMemoryDC dc(offscreen);
    DoPrepareDC(dc);
    dc.SetUserScale(scale, scale);
    m_view.OnDraw(&dc);
  }
  // The reverse of LogicalPoint: scale first, then take off the scroll position. The point can lie
  // outside the client area when the node is scrolled out of sight.
  at = CalcScrolledPosition(wxPoint(static_cast<int>((area.left + area.right) / 2 * scale),
                                    static_cast<int>((area.top + area.bottom) / 2 * scale)));
  return true;
}

void NodeCanvas::OnTestOpenNode(wxCommandEvent& event) {
  const int index = event.GetInt();
  wxPoint at;
  if (!NodeMiddle(index, at)) {
    std::fprintf(stderr, "view-dclick: the view is too narrow for node %d\n", index);
    return;
  }
  // What the toolkit sends for a double click: down, up, double, up.
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(at);
    mouse.SetEventObject(this);
    mouse.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
    // Events are handled before this returns. If the double click opens a sheet, the last button
    // up is sent only after that modal sheet has closed.
    GetEventHandler()->ProcessEvent(mouse);
  }
}

void NodeCanvas::OnMotion(wxMouseEvent& event) {
  const int node = m_view.NodeAt(LogicalPoint(event.GetPosition()));
  const std::string text = node < 0 ? std::string() : m_view.ToolTipFor(node);
  // The tooltip is touched only when its text changes, not on every mouse move.
  if (text != m_tipText) {
    m_tipText = text;
    if (text.empty()) {
      UnsetToolTip();
    } else {
      SetToolTip(wxString::FromUTF8(text));
    }
  }
  event.Skip();
}

bool NodeView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = HostParentFrame();
  ModuleDocument* module = Doc();
  if (!parent || !module) return false;
  auto* frame = new CChildFrame(doc, this, parent, module->Profile().name);
  m_canvas = new NodeCanvas(frame, *this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  frame->SetSizer(sizer);
  SetFrame(frame);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Refresh(); }, ID_MODULE_REFRESH);
  frame->Show(true);
  return true;
}

bool NodeView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
    // The canvas is a child of the frame and goes with it; the null pointer makes later updates
    // skip the repaint.
    m_canvas = nullptr;
  }
  return true;
}

int NodeView::LogicalClientWidth() const {
  if (!m_canvas) return 0;
  return static_cast<int>(m_canvas->GetClientSize().x / m_canvas->Scale());
}

void NodeView::OnDraw(wxDC* dcPointer) {
  ModuleDocument* module = Doc();
  if (!dcPointer || !module || !module->Core()) return;
  wxDC& dc = *dcPointer;
  fw::NodeTable& nodes = module->Core()->Nodes();
  const int width = LogicalClientWidth();
  // Slot i belongs to node i of the table. The width comes from the canvas whatever DC is passed,
  // so a printout or preview breaks its rows where the window does.
  m_slots = fw::LayoutNodes(nodes.Count(), width);
  if (m_slots.empty()) return;  // too narrow, or nothing found

  const wxPen bus(*wxBLACK, 2);
  const wxPen red(*wxRED, 2);
  dc.SetPen(bus);
  dc.DrawLine(fw::kBusMargin, 150, width - fw::kBusMargin, 150);
  const wxBitmap icon = LoadModuleIcon(module->Profile().name);
  // The desktop's font, as everywhere in the program, small enough for the
  // three label lines 15 units apart.
  wxFont labels = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  labels.SetPixelSize(wxSize(0, 13));
  dc.SetFont(labels);
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const fw::NodeSlot& slot = m_slots[i];
    const fw::NodeRecord& node = nodes[static_cast<int>(i)];
    if (slot.startsRow) {
      // The node before may have left the red pen selected.
      dc.SetPen(bus);
      const int joinX = slot.joinAtRight ? width - fw::kBusMargin : fw::kBusMargin;
      dc.DrawLine(joinX, slot.rowTop, joinX, slot.BusY());
      dc.DrawLine(fw::kBusMargin, slot.BusY(), width - fw::kBusMargin, slot.BusY());
    }
    if (icon.IsOk()) dc.DrawBitmap(icon, slot.iconX, slot.rowTop + 30, true);
    const bool selected = node.selected == 1;
    // Only the solid mode fills the text background, which is what makes the selected labels stand
    // out.
    dc.SetBackgroundMode(selected ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
    const fw::NodeColour back = SelectedBackground();
    dc.SetTextBackground(selected ? wxColour(back.red, back.green, back.blue) : *wxWHITE);
    dc.SetTextForeground(selected ? *wxWHITE : *wxBLACK);
    DrawCentred(dc, fw::NodeIndexText(static_cast<int>(i)), slot.iconX, slot.rowTop + 80,
                slot.rowTop + 100);
    DrawCentred(dc, NodeSubLabel(node), slot.iconX, slot.rowTop + 95,
                slot.rowTop + 115);
    DrawCentred(dc, node.NodeName(), slot.iconX, slot.rowTop + 110, slot.rowTop + 130);
    const int dropX = slot.iconX + 24;
    if (node.present == 1) {
      dc.SetPen(bus);
      dc.DrawLine(dropX, slot.rowTop + 130, dropX, slot.BusY());
    } else {
      // Broken drop: the device did not answer the last search.
      dc.SetPen(red);
      dc.DrawLine(dropX, slot.rowTop + 130, dropX, slot.rowTop + 148);
      // A short slash across the drop line, from 6 units right of it to 8 left.
      dc.DrawLine(slot.iconX + 30, slot.rowTop + 136, slot.iconX + 16, slot.rowTop + 144);
    }
  }
  dc.SetPen(wxNullPen);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  UpdateScrollSize(fw::RowBreaks(m_slots));
}

void NodeView::UpdateScrollSize(int rowBreaks) {
  // Two inches a row: the height the layout gives each row plus room below.
  const int height = static_cast<int>((rowBreaks + 1) * 192 * m_canvas->Scale());
  const wxSize virtualSize(m_canvas->GetClientSize().x, height);
  // This runs inside a paint, so the size is set only when it changed; setting it each time could
  // keep causing new paints. With rowBreaks 2 and scale 1.5 the height is 3 * 192 * 1.5 = 864
  // pixels.
  if (m_canvas->GetVirtualSize() != virtualSize) m_canvas->SetVirtualSize(virtualSize);
}

void NodeView::OnUpdate(wxView*, wxObject*) {
  if (m_canvas) m_canvas->Refresh();
}

int NodeView::NodeAt(const wxPoint& logical) const {
  // The slots may be older than the node table after a search, until the next paint. Callers that
  // index the table need their own range check, as in ToolTipFor.
  return fw::HitTestNodes(m_slots, logical.x, logical.y);
}

std::string NodeView::ToolTipFor(int index) const {
  ModuleDocument* module = Doc();
  if (!module || !module->Core() || index < 0 || index >= module->Core()->Nodes().Count()) {
    return {};
  }
  const fw::NodeRecord& node = module->Core()->Nodes()[index];
  return fw::NodeToolTip(node.NodeName(), node.IpAddress(), node.header.Mac());
}

void NodeView::SelectAt(const wxPoint& logical) { SelectNode(NodeAt(logical)); }

void NodeView::OpenAt(const wxPoint& logical) { OpenNode(NodeAt(logical)); }

int NodeView::SelectedNode() const {
  ModuleDocument* module = Doc();
  if (!module || !module->Core()) return -1;
  const fw::NodeTable& nodes = module->Core()->Nodes();
  for (int i = 0; i < nodes.Count(); ++i)
    if (nodes[i].selected == 1) return i;
  return -1;
}

void NodeView::SelectNode(int index) {
  ModuleDocument* module = Doc();
  if (!module || !module->Core()) return;
  fw::NodeTable& nodes = module->Core()->Nodes();
  // Leaves at most one node flagged; an index outside the table, such as -1, clears them all.
  for (int i = 0; i < nodes.Count(); ++i) nodes[i].selected = i == index ? 1 : 0;
  if (m_canvas) m_canvas->Refresh();
}

bool NodeView::OpenSelected() {
  const int selected = SelectedNode();
  if (selected < 0) return false;
  OpenNode(selected);
  return true;
}

void NodeView::OpenNode(int index) {
  ModuleDocument* module = Doc();
  if (!module || !module->Core()) return;
  // Clears the login password and flag even when no node is hit; reads the
  // node's blocks and reports 905 itself when that fails.
  if (module->Core()->OpenNode(index)) ShowPropertySheet(index);
  if (m_canvas) m_canvas->Refresh();
}

void NodeView::ShowPropertySheet(int index) {
  // Not checked for null here: OpenNode has already made sure of the document and its core.
  fw::ModuleDocumentCore& core = *Doc()->Core();
  std::vector<SheetPage> pages = MakePages(core);
  for (SheetPage& entry : pages) entry.page->SetDocument(&core);
  const std::string title = core.Nodes()[index].NodeName();
  // Must come before the sheet is built, because the pages are moved into it.
  const std::size_t start = StartPage(core, pages);
  // The tooltip of the node clicked would stay over the sheet.
  if (m_canvas) m_canvas->HideToolTip();
  PropertySheet sheet(GetFrame(), title, std::move(pages), Doc()->Ui());
  sheet.SetStartPage(start);
  // Called again whenever the sheet updates its Apply button, so the notice can change while the
  // sheet is open; no value hides its row. Holding core by reference works because the sheet is a
  // local that ends with this method.
  sheet.SetLockNotice([&core]() -> std::optional<std::string> {
    const auto notice = fw::LockedDeviceNotice(&core);
    if (!notice) return std::nullopt;
    return CurrentModuleLanguage().StringOr(notice->id, notice->text);
  });
  sheet.ShowModal();
  // Reached however the sheet was closed, Cancel included.
  core.Nodes().SetCurrentIndex(index);
  core.Nodes()[index].selected = 1;
}

std::string NodeView::NodeSubLabel(const fw::NodeRecord& node) const {
  return qrv::Ipv4Text(node.IpAddress());
}

void NodeView::Refresh() {
  ModuleDocument* module = Doc();
  if (!module || !module->Core()) return;
  module->Core()->SearchModules();
  // Only marks the canvas for painting; the new devices get their slots when OnDraw next runs.
  if (m_canvas) m_canvas->Refresh();
}

}  // namespace fw::ui
