// The toolkit's own boxes and dialogs, which no wx window of ours drives: a
// message box or chooser (its buttons are no windows of ours, only its
// answer can be given) and a print or page set-up dialog that runs a loop of
// its own. The calls into the toolkit are the toolkit room's
// (common/ui/toolkit/automation).
#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

#include "common/ui/toolkit/automation/toolkit_dialogs.h"

namespace qrv::explore {

// GTK's dialog response ids (GtkResponseType).
using GtkResponse = toolkit::DialogResponse;

// A toolkit message box, file or folder chooser.
bool IsNativeBox(wxWindow* window);
// Whether it asks a question (Yes / No) rather than taking OK / Cancel.
bool IsMessageBox(wxWindow* window);

// The native box up now (a toolkit message box runs a loop of its own, so
// it is no wx modal dialog); nullptr without one.
wxWindow* NativeBoxUp();

// A modal dialog of the toolkit's own that no wx window stands for (a print
// or page set-up dialog); nullptr without one.
void* ToolkitDialogUp();

// A context menu (or a drop-down's menu) up now: it holds the keyboard and
// mouse until an item is picked or it is left.
bool PopupMenuUp();

// The context menu up now: its items' labels, top to bottom, without the
// mnemonic marks ("-" for a separator), and its place on the screen; empty
// without one.
struct ShownPopupMenu {
  std::vector<std::string> labels;
  wxRect area;
};
ShownPopupMenu PopupMenuShown();

// Answers a toolkit dialog (a GtkDialog) or a native box.
void Respond(void* dialog, GtkResponse response);
void AnswerNative(wxWindow* box, GtkResponse response);

}  // namespace qrv::explore
