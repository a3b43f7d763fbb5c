// The window of one list view: an XList filling the view over the shared
// frame (ItemListView) and the presenter of the node type. It takes the
// edit, create and move commands routed to the project window, answers
// their states, and shows the context menus with itself as owner.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>

#include "brellix/core/shell/catalogue.h"
#include "brellix/core/views/item_list_view.h"
#include "brellix/ui/views/xlist.h"

namespace blxui {

class CListViewWindow : public wxPanel {
 public:
  // What the window reads of the project for its menus and boxes.
  struct Parts {
    blx::Clipboard* clipboard;           // a paste's format on it
    const blx::ProjectRecords& records;  // the family
    blx::Notifier& notifier;
  };
  // The window of a view's presenter (null without one: the node type has
  // no list view), opening the editors given (none: the program's Cancel
  // and hex viewer). What the view changes in the project's window goes to
  // showChange.
  static CListViewWindow* Create(wxWindow* parent, std::unique_ptr<blx::views::ListPresenter> presenter,
                                 std::unique_ptr<blx::views::ViewDialogs> dialogs, const Parts& parts,
                                 std::function<void(const blx::WindowChange&)> showChange,
                                 const blx::shell::TextCatalogue& catalogue, unsigned codePage);
  // The list window goes first: it draws the view's model and unhooks from it.
  ~CListViewWindow() override;

  blx::views::ItemListView& View() { return *m_view; }
  XList* List() const { return m_list; }
  // Runs a routed command when the view takes it and it is enabled.
  bool RunCommand(int id);
  bool CommandEnabled(int id);

 private:
  CListViewWindow(wxWindow* parent, std::unique_ptr<blx::views::ListPresenter> presenter,
                  std::unique_ptr<blx::views::ViewDialogs> dialogs, const Parts& parts,
                  std::function<void(const blx::WindowChange&)> showChange, const blx::shell::TextCatalogue& catalogue,
                  unsigned codePage);
  bool ClipboardHasFormat();
  void ShowContextMenu(const wxPoint& screen);

  // The project's clipboard and records (its family), for the menus.
  blx::Clipboard* m_clipboard;
  const blx::ProjectRecords& m_records;
  const blx::shell::TextCatalogue& m_catalogue;
  blx::views::ListViewOwner m_owner;
  // The installed editors (made before the view, which refers to them).
  std::unique_ptr<blx::views::ViewDialogs> m_dialogs;
  std::unique_ptr<blx::views::ItemListView> m_view;
  XList* m_list = nullptr;
};

// The editors a view opens while none are installed (Cancel, and the hex
// viewer).
blx::views::ViewDialogs& ProgramViewDialogs();

}  // namespace blxui
