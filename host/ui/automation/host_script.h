// Quorvin's automation library (libQuorvinAutomation.so), loaded by the
// program only when QRV_TEST_SCRIPT names a script (host/ui/test_control.h).
// Its commands, besides the shared ones of automation/ui/script_runner.h
// and those the program's own code registers:
//   open <code>            open the module of a code
//   configure <name>...    run Configure and tick these modules, then OK
//   activate <name>        bring a module window to the front
//   close <name>           close a module window
//   new                    File New
//   state-roundtrip <name> store a module's state (10902) and hand it back (10901)
//   output <text>          a module's output notice
//   dump <path>            write the frame's state (open list, tree, output...)
//   quit                   close the main window
//   logout                 the session's end, as a logout tells the program
// Commands registered by the link code (link_script.cpp):
//   adapters <name>=<ip>...  the network adapters the program sees from now on
//   link-commands <path>     write whether 15300, 15250 and 15251 are enabled
//   dialog <id> <step>       queue a step for the modal dialog of that id, run
//                            once it is up: choose <ctrl> <index>, select
//                            <ctrl> <entry text>, pick <ctrl>
//                            <index> (list box), type <ctrl> <a.b.c.d>, enter
//                            <edit> <text>, tick <check box> <0|1>, click
//                            <ctrl|ok|cancel>, tab <book ctrl> <index>,
//                            cell <grid> <column> <row>, cell-choose <grid>
//                            <column> <row> <item> (from a drop-down cell),
//                            keys <ctrl> <text> (Ctrl+A, the text and Tab
//                            typed key by key), click-keys <ctrl> <part>
//                            <keys> (a real click into the control's edit
//                            number part, e.g. an IP control's octet, then
//                            the keys, {tab} {backtab} {bs} among them, and
//                            Tab), cell-keys <grid> <column>
//                            <row> <text> <return|escape|tab> (a real click
//                            on the cell, the text and the key), press
//                            <down|up|return|escape|tab> <count> (to the
//                            focus), time <picker> <h> <m> <s>,
//                            check <list> <row> <0|1> (a row's check box),
//                            dump <path>, screenshot <path>, until
//                            <id>.<field>=<value>, changes <id>.<field>
//                            (later steps wait for that line of the dump,
//                            or for it to change); a module's
//                            message box answers to the id 12322
//   dialogs-done <path>      write the file once the queued dialog steps have
//                            run and no modal dialog is up
// Command of the module windows (view_script.cpp):
//   view-dclick <index>      double-click node <index> of the active module's view
// Commands of the main frame's menus and input (frame_script.cpp) and of the
// About box and the Language menu (dialog_script.cpp): see there.
#pragma once

#include <string>

#include "host/ui/test_control.h"
#include "platform/file_util.h"

class wxWindow;

namespace qrv::host {

// Each file's commands, added to the program's for the script.
void AddHostCommands(ScriptHook::Commands& commands);
void AddLinkCommands(ScriptHook::Commands& commands);
void AddFrameCommands(ScriptHook::Commands& commands);
void AddViewCommands(ScriptHook::Commands& commands);
// The nodes of a module window's node view (0 without one).
int NodeCount(wxWindow* moduleWindow);
void AddDialogCommands(ScriptHook::Commands& commands);
// The input contract's commands (contract_script.cpp).
void AddContractWalk(ScriptHook::Commands& commands);

// What a script step writes out (a dump, a state), replaced whole.
inline void WriteText(const std::string& path, const std::string& text) {
  platform::WriteFileAtomic(path, text.data(), text.size());
}

// A command on the main frame, added to commands.
inline void AddFrameCommand(ScriptHook::Commands& commands, const std::string& name,
                            TestControl::Command command) {
  commands[name] = TestControl::OnMainFrame(std::move(command));
}

}  // namespace qrv::host
