#include "host/ui/device_tree_window.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "common/ui/item_keys.h"
#include "common/ui/popup_menu.h"
#include "host/core/host_strings.h"
#include "host/ui/host_icons.h"
#include "host/ui/host_ids.h"

namespace qrv::host {
namespace {

// Image slots of the tree's image list.
enum TreeImage { kModuleImage = 0, kRootImage = 1, kEthernetImage = 3, kCardImage = 4, kBlxImage = 5 };

class WindowData : public wxTreeItemData {
 public:
  explicit WindowData(std::uintptr_t window) : m_window(window) {}
  std::uintptr_t Window() const { return m_window; }

 private:
  std::uintptr_t m_window;
};

// Icons 405 to 410 in that order: a module, the root, one unused, then the
// Ethernet, card and serial-module groups.
wxVector<wxBitmapBundle> TreeImages() {
  wxVector<wxBitmapBundle> images;
  for (const char* name : {"405-module", "406-network-type", "407-unused", "408-ethernet",
                           "409-communication-card", "410-blx"}) {
    images.push_back(HostIcon(name));
  }
  return images;
}

// The pictogram of the module's kind that its window shows on its tab;
// empty when the module brings none.
wxBitmapBundle WindowIcon(std::uintptr_t window) {
  auto* frame = reinterpret_cast<wxWindow*>(window);
  auto* book = frame ? dynamic_cast<wxAuiNotebook*>(frame->GetParent()) : nullptr;
  const int page = book ? book->GetPageIndex(frame) : wxNOT_FOUND;
  if (page == wxNOT_FOUND) return {};
  const wxBitmap tab = book->GetPageBitmap(static_cast<size_t>(page));
  return tab.IsOk() ? wxBitmapBundle(tab) : wxBitmapBundle();
}

}  // namespace

CDeviceTreeWnd::CDeviceTreeWnd(wxWindow* parent, std::function<void(wxWindow*)> activate)
    : wxPanel(parent, ID_VIEW_WORKSPACE), m_activate(std::move(activate)) {
  m_tree = new wxTreeCtrl(this, ID_DEVICE_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tree, 1, wxEXPAND);
  SetSizer(sizer);
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CDeviceTreeWnd::OnSelectionChanged, this);
  m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CDeviceTreeWnd::OnRightClick, this);
  m_tree->Bind(wxEVT_LEFT_DOWN, &CDeviceTreeWnd::OnLeftDown, this);
  BindItemKeys(*m_tree, {[this] { return ShowSelectedItemMenu(); }, {}});
  Rebuild();
}

void CDeviceTreeWnd::ResetTree() {
  m_model.Reset();
  Rebuild();
}

void CDeviceTreeWnd::AddModuleWindow(wxWindow* window, const wxString& networkType) {
  if (!window) return;
  if (m_model.AddModuleWindow(reinterpret_cast<std::uintptr_t>(window),
                              window->GetLabel().utf8_string(), networkType.utf8_string())) {
    Rebuild();
  }
}

void CDeviceTreeWnd::RenameModuleWindow(wxWindow* window, const wxString& text) {
  if (m_model.Rename(reinterpret_cast<std::uintptr_t>(window), text.utf8_string())) Rebuild();
}

void CDeviceTreeWnd::RemoveModuleWindow(wxWindow* window) {
  if (m_model.Remove(reinterpret_cast<std::uintptr_t>(window))) Rebuild();
}

wxWindow* CDeviceTreeWnd::FindWindowByText(const wxString& text) const {
  auto window = m_model.FindByText(text.utf8_string());
  return window ? reinterpret_cast<wxWindow*>(*window) : nullptr;
}

wxBitmapBundle CDeviceTreeWnd::IconOf(const std::string& text) const {
  const auto it = m_icons.find(text);
  return it != m_icons.end() ? it->second : HostIcon("405-module");
}

void CDeviceTreeWnd::Rebuild() {
  m_rebuilding = true;  // deleting and inserting items must not activate windows
  m_tree->DeleteAllItems();
  // Each module entry shows the kind its window shows; the plain module
  // icon (image 0) stands for a module that brings none.
  wxVector<wxBitmapBundle> images = TreeImages();
  std::map<std::uintptr_t, int> imageOf;
  m_icons.clear();
  for (TreeGroup group : {TreeGroup::Ethernet, TreeGroup::CommunicationCard, TreeGroup::Blx,
                          TreeGroup::Root}) {
    for (const TreeModuleItem& item : m_model.ItemsIn(group)) {
      const wxBitmapBundle own = WindowIcon(item.window);
      if (!own.IsOk()) continue;
      images.push_back(own);
      imageOf[item.window] = static_cast<int>(images.size()) - 1;
      m_icons[item.text] = own;
    }
  }
  m_tree->SetImages(images);
  wxTreeItemId root = m_tree->AddRoot(wxString::FromUTF8(HostString(IDS_NETWORK_TYPE)),
                                      kRootImage, kRootImage);
  const struct {
    TreeGroup group;
    int textId;
    int image;
  } groups[] = {{TreeGroup::Ethernet, IDS_ETHERNET, kEthernetImage},
                {TreeGroup::CommunicationCard, IDS_COMMUNICATION_CARD, kCardImage},
                {TreeGroup::Blx, IDS_BLX, kBlxImage}};
  auto addItems = [&](const wxTreeItemId& parent, TreeGroup group) {
    for (const TreeModuleItem& item : m_model.ItemsIn(group)) {
      const auto own = imageOf.find(item.window);
      const int image = own != imageOf.end() ? own->second : kModuleImage;
      m_tree->AppendItem(parent, wxString::FromUTF8(item.text), image, image,
                         new WindowData(item.window));
    }
  };
  for (const auto& g : groups) {
    wxTreeItemId parent =
        m_tree->AppendItem(root, wxString::FromUTF8(HostString(g.textId)), g.image, g.image);
    addItems(parent, g.group);
  }
  addItems(root, TreeGroup::Root);
  m_tree->ExpandAll();
  m_rebuilding = false;
}

void CDeviceTreeWnd::ActivateItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  auto* data = dynamic_cast<WindowData*>(m_tree->GetItemData(item));
  if (!data) return;  // the root and the groups stand for no window
  m_activate(reinterpret_cast<wxWindow*>(data->Window()));
  m_tree->SetFocus();
}

void CDeviceTreeWnd::OnSelectionChanged(wxTreeEvent& event) {
  if (!m_rebuilding) ActivateItem(event.GetItem());
}

void CDeviceTreeWnd::OnLeftDown(wxMouseEvent& event) {
  // A click on the selected item brings its window back to the front;
  // a click on another item is handled by the selection change.
  int flags = 0;
  wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
  if (hit.IsOk() && hit == m_tree->GetSelection()) ActivateItem(hit);
  event.Skip();
}

void CDeviceTreeWnd::OnRightClick(wxTreeEvent& event) {
  wxPoint where = m_tree->ScreenToClient(wxGetMousePosition());
  int flags = 0;
  wxTreeItemId hit = m_tree->HitTest(where, flags);
  if (!hit.IsOk() || !(flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMSTATEICON))) return;
  m_tree->SelectItem(hit);
  // Only the item's text offers the menu; its icon just selects it.
  if (!(flags & wxTREE_HITTEST_ONITEMLABEL)) return;
  ShowItemMenu(m_tree->GetPosition() + where);
  (void)event;
}

bool CDeviceTreeWnd::ShowSelectedItemMenu() {
  const wxTreeItemId selected = m_tree->GetSelection();
  wxRect text;
  if (!selected.IsOk() || !m_tree->GetBoundingRect(selected, text, true)) return false;
  ShowItemMenu(ScreenToClient(ItemMenuPoint(*m_tree, text)));
  return true;
}

void CDeviceTreeWnd::ShowItemMenu(const wxPoint& at) {
  wxMenu menu;
  menu.Append(ID_TREE_CONFIGURE, "Configure");
  // The command propagates to the main frame, which runs the dialog.
  PopupContextMenu(*this, menu, at);
}

}  // namespace qrv::host
