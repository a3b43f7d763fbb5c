/*
 * Joins a list control to the view model that decides what it does. The control's callbacks and
 * the window's menu events go to the view, which answers with commands, enabled states and the
 * kind of context menu to open. The window adds what the view is not given directly: whether the
 * clipboard holds a format the view can paste. Construction runs in a fixed order, since the
 * control is built on the view's list.
 */
#include "brellix/ui/views/list_view_window.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "brellix/ui/shell/context_menu.h"
#include "common/ui/box_owner.h"
#include "common/ui/byte_view_ctrl.h"
#include "common/ui/byte_view_dlg.h"
#include "brellix/ui/views/view_art.h"

namespace blxui {

using namespace blx::views;
namespace views = blx::views;  // the view's own commands, apart from the menus'

namespace {

// What a view gets while no editors are installed: Cancel to every editor,
// and the hex viewer.
class ProgramDialogs : public CancelDialogs {
 public:
  void HexView(const std::vector<std::uint8_t>& bytes) override {
    qrv::CHexEditDlg dialog(qrv::BoxOwner());  // above the window it was opened from
    dialog.View()->SetData(bytes.data(), static_cast<int>(bytes.size()));
    dialog.ShowModal();
  }
};

}  // namespace

// One shared object for the views created without dialogs of their own; it lives until the program
// ends, so a view may keep the reference.
ViewDialogs& ProgramViewDialogs() {
  static ProgramDialogs dialogs;
  return dialogs;
}

CListViewWindow* CListViewWindow::Create(wxWindow* parent, std::unique_ptr<ListPresenter> presenter,
                                         std::unique_ptr<ViewDialogs> dialogs, const Parts& parts,
                                         std::function<void(const blx::WindowChange&)> showChange,
                                         const blx::shell::TextCatalogue& catalogue, unsigned codePage) {
  // No presenter means no view for this request, so callers must be ready for null.
  if (!presenter) return nullptr;
  return new CListViewWindow(parent, std::move(presenter), std::move(dialogs), parts, std::move(showChange), catalogue,
                             codePage);
}

CListViewWindow::CListViewWindow(wxWindow* parent, std::unique_ptr<ListPresenter> presenter,
                                 std::unique_ptr<ViewDialogs> dialogs, const Parts& parts,
                                 std::function<void(const blx::WindowChange&)> showChange,
                                 const blx::shell::TextCatalogue& catalogue, unsigned codePage)
    : wxPanel(parent, wxID_ANY),
      m_clipboard(parts.clipboard),
      m_records(parts.records),
      m_catalogue(catalogue),
      m_owner{parts.notifier, std::move(showChange)},
      m_dialogs(std::move(dialogs)) {
  // Read before the presenter is moved into the view below; after that the pointer is empty.
  const ViewTraits traits = presenter->Traits();
  m_view =
      std::make_unique<ItemListView>(&m_owner, std::move(presenter), m_dialogs ? *m_dialogs : ProgramViewDialogs());
  m_list = new XList(this, traits.listId, m_view->List(), codePage);
  // These two node types get a pair of icons, the first for Tx and the second for Rx; other views
  // have a single one.
  if (traits.nodeType == 19 || traits.nodeType == 20) m_list->SetRowIcons({ViewIcon(kIconHistoryTx), ViewIcon(kIconHistoryRx)});
  else m_list->SetRowIcons({ViewIcon(traits.iconId)});
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND);
  SetSizer(sizer);

  m_list->onDoubleClick = [this](int row, int column) { m_view->OnDoubleClick(row, column); };
  m_list->onKeyDown = [this](int key) { m_view->OnKeyDown(key); };
  m_list->onItemChanged = [this](int row, bool selected) { m_view->OnItemChanged(row, selected); };
  m_list->onContextMenu = [this](const wxPoint& screen) { ShowContextMenu(screen); };

  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    // A command the view does not handle is skipped, so it travels on to the parent windows.
    if (!RunCommand(event.GetId())) event.Skip();
  });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    const int id = event.GetId();
    // Three cases: the view's own commands follow its state, the editing and moving commands it
    // lacks are turned off, and the rest are left to the parents.
    if (m_view->Handles(id)) event.Enable(CommandEnabled(id));
    // The view's commands that this view has no handler for are off, as
    // command routing leaves a command without a handler.
    else if (id == views::kCmdCopy || id == views::kCmdCut || id == views::kCmdPaste || id == views::kCmdDelete ||
             (id >= views::kCmdMoveUp && id <= views::kCmdMoveBottom))
      event.Enable(false);
    else event.Skip();
  });

  // The parent's width is used because the sizer has not laid out this new panel yet.
  const int width = parent->GetClientSize().x;
  m_view->OnInitialUpdate(width, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
}

CListViewWindow::~CListViewWindow() {
  // The base window would destroy its children only after the members, so
  // the list would outlive the model it holds (the view's).
  DestroyChildren();
}

bool CListViewWindow::ClipboardHasFormat() {
  // An empty name means this view has nothing it can paste, and the clipboard is then not asked at
  // all.
  const std::string format = blx::ClipboardFormatName(m_view->Traits().pasteType);
  return !format.empty() && m_clipboard && m_clipboard->GetData(format).has_value();
}

bool CListViewWindow::CommandEnabled(int id) {
  // The clipboard is read only for Paste. Update events come often, and the other commands do not
  // depend on its content.
  return m_view->IsEnabled(id, id == views::kCmdPaste && ClipboardHasFormat());
}

bool CListViewWindow::RunCommand(int id) {
  if (!m_view->Handles(id)) return false;
  // A handled command that is disabled is dropped, yet true is returned, so no parent window runs
  // it instead.
  if (CommandEnabled(id)) m_view->OnCommand(id);
  return true;
}

void CListViewWindow::ShowContextMenu(const wxPoint& screen) {
  const ContextChoice choice = m_view->ContextMenu();
  // The default position means the menu was not opened at a mouse point, as from the keyboard; it
  // then opens near the panel's top left corner. Otherwise the screen point is turned into panel
  // coordinates.
  const wxPoint at = screen == wxDefaultPosition ? wxPoint(10, 10) : ScreenToClient(screen);
  // The view chooses between the list's menu and the tree's; with any other kind no menu opens.
  if (choice.kind == ContextChoice::kList)
    ShowListContextMenu(m_records.Family(), m_catalogue, choice.command, this, at);
  else if (choice.kind == ContextChoice::kTree)
    ShowTreeContextMenu(m_clipboard, m_records.Family(), m_catalogue, choice.command, this, at);
}

}  // namespace blxui
