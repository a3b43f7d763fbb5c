// Test automation of the host. When QRV_TEST_SCRIPT names a file, the
// program runs its lines one per idle turn after start-up:
//   open <code>            open the module of a code
//   configure <name>...    run Configure and tick these modules, then OK
//   activate <name>        bring a module window to the front
//   close <name>           close a module window
//   new                    File New
//   output <text>          a module's output notice
//   dump <path>            write the frame's state (open list, tree, output...)
//   screenshot <path>      save a picture of the screen (imagemagick import)
//   quit                   close the main window
// Without the variable nothing of this runs.
#pragma once

namespace qrv::host {

class TestControl {
 public:
  static void StartFromEnvironment();
};

}  // namespace qrv::host
