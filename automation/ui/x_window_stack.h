// What the window manager says of the display's windows, read with xprop:
// whether one runs, and its managed windows bottom to top with their titles
// and owners. Shared by the test script's "stacking" step and the tests
// that start a window manager themselves.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qrv::xstack {

// What a command prints, or "" when it cannot run.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline bool WindowManagerRunning() {
  return CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find('#') != std::string::npos;
}

// The quoted value of an xprop line.
inline std::string Quoted(const std::string& text) {
  const std::size_t open = text.find('"'), close = text.rfind('"');
  return open != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : "";
}

// A window id as xprop prints it ("0x1a00004"): only such a text goes back
// into a command line.
inline bool IsWindowId(const std::string& id) {
  if (id.size() < 3 || id.size() > 18 || id.compare(0, 2, "0x") != 0) return false;
  return id.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
}

struct StackedWindow {
  std::string id, title, owner;  // owner: the owner's window id ("" without one)
};

// The managed windows, bottom to top.
inline std::vector<StackedWindow> StackedWindows() {
  std::vector<StackedWindow> windows;
  const std::string stack = CommandOutput("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
  const std::size_t hash = stack.find('#');
  if (hash == std::string::npos) return windows;
  std::istringstream ids(stack.substr(hash + 1));
  for (std::string id; ids >> id;) {
    if (!id.empty() && id.back() == ',') id.pop_back();
    if (!IsWindowId(id)) continue;
    StackedWindow w{id, Quoted(CommandOutput("xprop -id " + id + " _NET_WM_NAME 2>/dev/null")), ""};
    const std::string owner = CommandOutput("xprop -id " + id + " WM_TRANSIENT_FOR 2>/dev/null");
    const std::size_t at = owner.find("# ");
    if (at != std::string::npos) {
      w.owner = owner.substr(at + 2);
      while (!w.owner.empty() && (w.owner.back() == '\n' || w.owner.back() == ' ')) w.owner.pop_back();
    }
    windows.push_back(w);
  }
  return windows;
}

}  // namespace qrv::xstack
