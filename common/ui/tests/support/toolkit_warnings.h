// The toolkit's complaints in what a program printed: GTK's and GLib's
// warnings and criticals. Each is a fault of ours (a widget laid out before
// it has a size, a bad cast), so a program test fails on any of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qrv::test {

inline void ExpectNoToolkitWarning(const std::string& errorOutput) {
  for (const char* warning : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-GObject-WARNING", "GLib-GObject-CRITICAL"})
    EXPECT_EQ(errorOutput.find(warning), std::string::npos) << errorOutput;
}

}  // namespace qrv::test
