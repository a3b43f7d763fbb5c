// A second X client on the test's display, as a user's other programs and
// the window manager act on the program's windows: it finds the program's
// box, clicks a window's title bar, destroys a window (XDestroyWindow, as
// `xdotool windowclose` does) and reads what a window shows. Needs xdotool
// and xprop; the box is found through the window manager's list.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "automation/ui/other_client_picture.h"
#include "automation/ui/x_window_stack.h"

namespace qrv::test {

struct BoxAndOwner {
  std::string box, owner;  // window ids; empty when none came up
};

// Waits up to seconds for a window with an owner whose title begins with
// titlePrefix (a box, a dialog, a progress window) to be managed.
inline BoxAndOwner WaitForOwnedWindow(const std::string& titlePrefix, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    for (const xstack::StackedWindow& w : xstack::StackedWindows()) {
      if (!w.owner.empty() && xstack::IsWindowId(w.owner) && w.title.rfind(titlePrefix, 0) == 0)
        return {w.id, w.owner};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

// The managed windows, a line each: id, owner and title.
inline std::string WindowList() {
  std::string list;
  for (const xstack::StackedWindow& w : xstack::StackedWindows())
    list += w.id + " owner " + (w.owner.empty() ? "-" : w.owner) + " \"" + w.title + "\"\n";
  return list;
}

// Waits up to seconds for a window with an owner (a box) to be managed.
inline BoxAndOwner WaitForBox(int seconds) { return WaitForOwnedWindow("", seconds); }

// The id of a window of the display whose title is exactly title ("" none);
// found without a window manager.
inline std::string WindowNamed(const std::string& title) {
  return xstack::CommandOutput("xdotool search --name '^" + title +
                               "$' 2>/dev/null | head -1 | xargs -r printf '0x%x'");
}

inline void DestroyWindow(const std::string& id) {
  if (xstack::IsWindowId(id)) xstack::CommandOutput("xdotool windowclose " + id + " 2>&1");
}

// The windows on the screen that no window manager manages (override
// redirect: menus, lists popped up from a combo box, tooltips), as another
// client lists them: the root window's viewable children.
inline std::set<std::string> ShownPopups() {
  std::set<std::string> shown;
  std::istringstream children(xstack::CommandOutput("xwininfo -root -children 2>/dev/null"));
  for (std::string line; std::getline(children, line);) {
    std::istringstream words(line);
    std::string id;
    words >> id;
    if (!xstack::IsWindowId(id)) continue;
    const std::string info = xstack::CommandOutput("xwininfo -id " + id + " 2>/dev/null");
    // Drawn windows only: GTK also maps input-only helpers off the screen.
    if (info.find("Map State: IsViewable") != std::string::npos &&
        info.find("Override Redirect State: yes") != std::string::npos &&
        info.find("Class: InputOutput") != std::string::npos)
      shown.insert(id);
  }
  return shown;
}

// Keys typed on the display as a user types them (the X test extension),
// to the window that has the keyboard: xdotool's names, e.g. "F10 x".
inline void TypeKeys(const std::string& keys) { xstack::CommandOutput("xdotool key --delay 100 " + keys + " 2>&1"); }

// Waits up to seconds for a window that was not up before to pop up; its
// id, "" when none did.
inline std::string WaitForPopup(const std::set<std::string>& before, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    for (const std::string& id : ShownPopups())
      if (!before.count(id)) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return "";
}

// Types keys that should pop a window up (a menu, a list) until one that
// was not up before shows, at most tries times, 3 s apart: the program may
// not have the keyboard yet. Its id; "" when none showed.
inline std::string PopUpWithKeys(const std::string& keys, int tries) {
  const std::set<std::string> before = ShownPopups();
  for (int i = 0; i < tries; ++i) {
    TypeKeys(keys);
    if (std::string id = WaitForPopup(before, 3); !id.empty()) return id;
  }
  return "";
}

// The window's place on the screen, from its geometry as xdotool reads it.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};
inline ScreenArea AreaOf(const std::string& id) {
  ScreenArea area;
  if (!xstack::IsWindowId(id)) return area;
  const std::string geometry = xstack::CommandOutput("xdotool getwindowgeometry --shell " + id);
  auto value = [&geometry](const std::string& key) {
    const std::size_t at = geometry.find("\n" + key + "=");
    return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + key.size() + 2);
  };
  area = {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
  return area;
}

// The window's own area on the screen as the X server places it (xdotool's
// geometry of a framed window is off by the frame's title bar).
inline ScreenArea ClientArea(const std::string& id) {
  ScreenArea area;
  if (!xstack::IsWindowId(id)) return area;
  const std::string info = xstack::CommandOutput("xwininfo -id " + id + " 2>/dev/null");
  auto value = [&info](const std::string& key) {
    const std::size_t at = info.find(key);
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + key.size());
  };
  area = {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
  return area;
}

// A click in the middle of the window's title bar, which the window manager
// draws above the window's own area.
inline void ClickTitleBar(const std::string& id) {
  const ScreenArea area = AreaOf(id);
  if (area.width <= 0) return;
  const std::string extents = xstack::CommandOutput("xprop -id " + id + " _NET_FRAME_EXTENTS");
  int left = 0, right = 0, top = 20;
  if (const std::size_t eq = extents.find('='); eq != std::string::npos) {
    if (std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d", &left, &right, &top) != 3) top = 20;
  }
  const int x = area.x + area.width / 2, y = area.y - top / 2;
  xstack::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 2>&1");
}

// The close a user asks of the window manager: a click on the close button
// at the right end of the window's title bar (openbox sends the window its
// close request). Alt+F4 would go to the window that has the keyboard,
// which a progress window takes back while its work runs. Returns what was
// clicked where, for a report.
inline std::string ClickCloseButton(const std::string& id) {
  // Once the window manager has framed the window: on a loaded machine a
  // window the program shows next can come up first.
  std::string extents;
  for (int i = 0; i < 50; ++i) {
    extents = xstack::CommandOutput("xprop -id " + id + " _NET_FRAME_EXTENTS");
    if (extents.find('=') != std::string::npos &&
        xstack::CommandOutput("xwininfo -id " + id + " 2>/dev/null").find("IsViewable") != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const ScreenArea area = ClientArea(id);
  int leftBorder = 0, right = 0, top = 20;
  if (const std::size_t eq = extents.find('='); eq != std::string::npos) {
    if (std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d", &leftBorder, &right, &top) != 3) top = 20;
  }
  // The button's middle, inside the frame's border and padding.
  const int x = area.x + area.width + right - 11, y = area.y - top / 2;
  xstack::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 2>&1");
  return "close button clicked at " + std::to_string(x) + "," + std::to_string(y) + " of a window at " +
         std::to_string(area.x) + "," + std::to_string(area.y) + " " + std::to_string(area.width) + "x" +
         std::to_string(area.height) + ", " + extents;
}

// The first managed window without an owner: a program's main window.
inline std::string MainWindowId() {
  for (const xstack::StackedWindow& w : xstack::StackedWindows())
    if (w.owner.empty()) return w.id;
  return "";
}

// Rests the pointer on the tools along the left end of the window's top
// rows (its menu bar and toolbar), one place after another, until the
// toolkit pops a tooltip up for one: its window's id, "" when none showed.
inline std::string HoverForTooltip(const std::string& id) {
  const ScreenArea area = ClientArea(id);
  if (area.width <= 0) return "";
  for (int y = area.y + 5; y < area.y + 120; y += 8) {
    // From outside the window, so that the tool is entered anew.
    xstack::CommandOutput("xdotool mousemove 0 0 2>&1");
    const std::set<std::string> before = ShownPopups();
    xstack::CommandOutput("xdotool mousemove " + std::to_string(area.x + 14) + " " + std::to_string(y) +
                          " 2>&1; sleep 0.1; xdotool mousemove_relative 1 0 2>&1");
    if (std::string tip = WaitForPopup(before, 2); !tip.empty()) return tip;
  }
  return "";
}

// Whether the window manager still lists the window.
inline bool StillManaged(const std::string& id) {
  for (const xstack::StackedWindow& w : xstack::StackedWindows())
    if (w.id == id) return true;
  return false;
}

// What the screen shows where the window is, saved at path (a window
// covered by another shows that one); its mean brightness from 0 (black)
// to 1, or -1 when it could not be read.
inline double WindowPicture(const std::string& id, const std::string& path) {
  if (!xstack::IsWindowId(id)) return -1;
  return SaveOtherClientWindowPicture(std::strtoul(id.c_str(), nullptr, 16), path);
}

// Waits up to seconds for the owned window whose title begins with
// titlePrefix, keeps what it shows at picture and destroys it as another
// client would. False when no such window came up; *windows then lists
// the managed windows.
inline bool DestroyOwnedWindowWhenUp(const std::string& titlePrefix, int seconds, const std::string& picture,
                                     std::string* windows) {
  const BoxAndOwner up = WaitForOwnedWindow(titlePrefix, seconds);
  if (up.box.empty()) {
    *windows = WindowList();
    return false;
  }
  WindowPicture(up.box, picture);
  DestroyWindow(up.box);
  return true;
}

// What the program printed once it saw its window destroyed by another
// client holds no toolkit warning: GTK let go of the window's widgets in its
// own order, and the program used none of them.
inline void ExpectNoToolkitWarningAfterTheLoss(const std::string& errors) {
  const std::size_t loss = errors.find("was destroyed by another client");
  ASSERT_NE(loss, std::string::npos) << "the window was not destroyed:\n" << errors;
  EXPECT_EQ(errors.find("unexpectedly destroyed"), std::string::npos) << "GDK saw the window go first:\n" << errors;
  const std::string after = errors.substr(loss);
  for (const char* warning : {"Gtk-CRITICAL", "Gtk-WARNING", "Gdk-CRITICAL", "Gdk-WARNING", "GLib-GObject-WARNING",
                              "GLib-GObject-CRITICAL", "GLib-CRITICAL", "X Window System error"})
    EXPECT_EQ(after.find(warning), std::string::npos) << warning << "\n" << errors;
}

}  // namespace qrv::test
