// The toolkit's complaints in what a program printed: GTK's warnings and
// criticals, and GLib's object warnings. Each is a fault of ours (a widget
// laid out before it has a size, a bad cast), so a program test fails on
// any of them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace qrv::test {

inline void ExpectNoneOf(const std::string& errorOutput, std::initializer_list<const char*> warnings) {
  for (const char* warning : warnings) EXPECT_EQ(errorOutput.find(warning), std::string::npos) << errorOutput;
}

// GTK's own: a widget laid out or drawn wrongly.
inline void ExpectNoGtkWarning(const std::string& errorOutput) {
  ExpectNoneOf(errorOutput, {"Gtk-CRITICAL", "Gtk-WARNING"});
}

inline void ExpectNoToolkitWarning(const std::string& errorOutput) {
  ExpectNoGtkWarning(errorOutput);
  ExpectNoneOf(errorOutput, {"GLib-GObject-WARNING", "GLib-GObject-CRITICAL"});
}

}  // namespace qrv::test
