// The toolkit's own menus and dialogs, which no wx window of ours drives: a
// context menu, a message box or chooser (its buttons are no windows of
// ours, only its answer can be given), a print or page set-up dialog that
// runs a loop of its own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// GTK's dialog response ids (GtkResponseType).
enum class DialogResponse : int {
  Accept = -3,       // a file chooser's Save or Open
  DeleteEvent = -4,  // the close box
  Ok = -5,
  Cancel = -6,
  Yes = -8,
  No = -9,
};

// A menu (a context menu, a drop-down's) shown in a window of its own now.
bool PopupMenuUp();

// The first such menu: its shown items' labels, top to bottom, as the
// toolkit keeps them (with their mnemonic marks; none for a separator or an
// item without one), and its window's place on the screen when it has one.
struct ShownMenu {
  std::vector<std::optional<std::string>> labels;
  bool placed = false;
  int x = 0, y = 0, width = 0, height = 0;
  // Each shown item's middle on the screen, as labels (placed only).
  std::vector<std::pair<int, int>> middles;
};
std::optional<ShownMenu> FirstPopupMenuShown();

// The visible modal GTK dialogs, in the toolkit's list of its top-level
// windows.
std::vector<GtkWidget*> ModalDialogsShown();

// A GTK dialog (a native box among them) answered as its button would.
void AnswerDialog(GtkWidget* dialog, DialogResponse response);

// How deep GTK's main loops are nested now.
unsigned MainLoopLevel();

}  // namespace qrv::toolkit
