// Test automation of the host, on the shared hook of common/ui/script_hook.h.
// When QRV_TEST_SCRIPT names a file, the
// program runs its lines one per idle turn after start-up:
//   open <code>            open the module of a code
//   configure <name>...    run Configure and tick these modules, then OK
//   activate <name>        bring a module window to the front
//   close <name>           close a module window
//   new                    File New
//   state-roundtrip <name> store a module's state (10902) and hand it back (10901)
//   waitfor <path>         wait until a file exists
//   output <text>          a module's output notice
//   dump <path>            write the frame's state (open list, tree, output...)
//   screenshot <path>      save a picture of the main window alone
//   quit                   close the main window
// Commands registered by the link code (link_script.cpp):
//   adapters <name>=<ip>...  the network adapters the program sees from now on
//   link-commands <path>     write whether 15300, 15250 and 15251 are enabled
//   dialog <id> <step>       queue a step for the modal dialog of that id, run
//                            once it is up: choose <ctrl> <index>, select
//                            <ctrl> <entry text>, pick <ctrl>
//                            <index> (list box), type <ctrl> <a.b.c.d>, enter
//                            <edit> <text>, tick <check box> <0|1>, click
//                            <ctrl|ok|cancel>, tab <book ctrl> <index>,
//                            dump <path>, screenshot <path>; a module's
//                            message box answers to the id 12322
//   dialogs-done <path>      write the file once the queued dialog steps have
//                            run and no modal dialog is up
// Command of the module windows (view_script.cpp):
//   view-dclick <index>      double-click node <index> of the active module's view
// Without the variable nothing of this runs.
#pragma once

#include <functional>
#include <string>

namespace qrv::host {

class CMainFrame;

class TestControl {
 public:
  static void StartFromEnvironment();
  // Further script commands, registered by the code they drive.
  using Command = std::function<void(CMainFrame& frame, const std::string& rest)>;
  static void AddCommand(const std::string& name, Command command);
};

}  // namespace qrv::host
