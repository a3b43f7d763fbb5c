// The test-script interpreter every program's automation library shares.
// The script's lines (blank lines and lines starting with # skipped) run one
// per idle turn after start-up, each "<command> <rest>". Built in:
//   waitfor <path>      wait until a file exists
//   waitdialog <id>     wait until the modal dialog opened last has this
//                       window id ("none": until no modal dialog is open
//                       and the main window takes input again; "busy":
//                       until a progress window keeps the main window
//                       from taking input; "any": until a modal dialog,
//                       whatever its id, is open, as a message box is)
//   screenshot <path>   save a picture of the main window
//   stacking <path> <title>  once a window of that title is up, the window
//                       manager's stacking, bottom to top, "<title>|<owner>"
//   waitmenu            wait until a context menu is up
//   popup-dump <path>   the open context menu's items (a line each, "-" a
//                       separator, "none" without a menu), a picture <path>.png
//   key <keys>          a real key press through the display server, e.g.
//                       ctrl+S, shift+F10, menu, return, handled before the
//                       next line (real_keys.h)
//   sendkey <keys>      the same without waiting for its handling, so a menu
//                       or modal dialog it opens does not hold the script
//   toolkit-assert <text>  a failing toolkit assertion with that message, as
//                       a fault in the program's code would raise one
//   context-menu        a context menu of two items on the main window; the
//                       next line runs once the menu has ended
//   queueprobe start    from now on a timer queues an event at a time and
//                       notes the longest gap between two served
//   queueprobe <path>   "served=<count> longest=<ms> for=<ms>" since the start
// and the dialog steps, on the modal dialog open last (one opened by a
// command that must not hold the script's turn, e.g. posted from the event loop):
//   dialog-dump <path>         its title and controls ("<id> <kind> <text>"), a picture <path>.png
//   dialog-set <id> <text>     type into an edit, choose in a list or combo box
//                              (by text, or #N for the Nth entry), tick a check
//                              box, option or toggle button (1 or 0)
//   dialog-press <id>          press a button (1 is OK, 2 is Cancel as in the
//                              dialog templates)
//   dialog-click <id>          click the control through the display near its
//                              right end (a combo box's button: opens its list)
// Every other command is one of the start's commands: the program's own and
// those its automation library added. An unknown command is reported on stderr.
#pragma once

#include <wx/dialog.h>

#include "common/ui/script_hook.h"

// The entry of a program's automation library: registerCommands(commands)
// adds the library's commands to the program's, then the script starts.
#define QRV_AUTOMATION_ENTRY(registerCommands)                                              \
  extern "C" __attribute__((visibility("default"))) void qrv_automation_start(             \
      qrv::ScriptStart& start) {                                                            \
    registerCommands(*start.commands);                                                      \
    qrv::RunScript(start);                                                                  \
  }

namespace qrv {

// Reads the script and runs its lines from the event loop's idle turns.
void RunScript(const ScriptStart& start);

// The modal dialog opened last, which the dialog steps act on; nullptr without one.
wxDialog* LastModalDialog();

}  // namespace qrv
