// Test automation of a program. When QRV_TEST_SCRIPT names a file, its
// lines (blank lines and lines starting with # skipped) run one per idle
// turn after start-up, each "<command> <rest>". Built in:
//   waitfor <path>      wait until a file exists
//   waitdialog <id>     wait until the modal dialog opened last has this
//                       window id ("none": until no modal dialog is open
//                       and the main window takes input again; "busy":
//                       until a progress window keeps the main window
//                       from taking input)
//   screenshot <path>   save a picture of the screen (imagemagick import)
// and the dialog steps, on the modal dialog open last (one opened by a
// command that must not hold the script's turn, e.g. posted from the event loop):
//   dialog-dump <path>         its title and controls ("<id> <kind> <text>"), a picture <path>.png
//   dialog-set <id> <text>     type into an edit, choose in a list or combo box
//                              (by text, or #N for the Nth entry), tick a check
//                              box, option or toggle button (1 or 0)
//   dialog-press <id>          press a button (1 is OK, 2 is Cancel as in the
//                              dialog templates)
// Every other command is the program's own, registered with Add before
// StartFromEnvironment. An unknown command is reported on stderr.
// Without the variable nothing of this runs.
#pragma once

#include <functional>
#include <string>

namespace qrv {

class ScriptHook {
 public:
  using Command = std::function<void(const std::string& rest)>;
  static void Add(const std::string& name, Command command);
  // False when no script is named. variable: the environment variable that
  // names it (a program started by another one under test may have its own).
  static bool StartFromEnvironment(const char* variable = "QRV_TEST_SCRIPT");
  static void Screenshot(const std::string& path);
};

}  // namespace qrv
