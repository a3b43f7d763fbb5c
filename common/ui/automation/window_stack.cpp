/*
 * Records the stacking of the managed windows in a text file, one line per window with its title
 * and its owner's title. A timer polls xprop every 100 ms on the event loop, which waits while the
 * commands run. Once a window with the wanted title is listed, or the tries run out, the timer
 * writes the file and deletes itself, so nobody else may hold or delete it.
 */
#include "common/ui/automation/window_stack.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "platform/file_util.h"

namespace qrv {
namespace {

std::string CommandOutput(const std::string& command) {
  std::string out;
  // A command that cannot be started gives an empty text, which the callers read like a missing
  // property.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The quoted value of an xprop line, or the window id after "# ".
std::string Quoted(const std::string& text) {
  const std::size_t open = text.find('"'), close = text.rfind('"');
  return open != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : "";
}

struct Managed {
  std::string id, title, owner;
};

std::vector<Managed> StackedWindows() {
  std::vector<Managed> windows;
  const std::string stack = CommandOutput("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
  const std::size_t hash = stack.find('#');
  if (hash == std::string::npos) return windows;
  std::istringstream ids(stack.substr(hash + 1));
  for (std::string id; ids >> id;) {
    // xprop lists ids as "0x1a, 0x2b", so the first token is "0x1a,"; with the comma left on, no
    // owner id would match it.
    if (!id.empty() && id.back() == ',') id.pop_back();
    Managed w{id, Quoted(CommandOutput("xprop -id " + id + " _NET_WM_NAME 2>/dev/null")), ""};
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

class StackWriter : public wxTimer {
 public:
  StackWriter(std::string path, std::string title) : m_path(std::move(path)), m_title(std::move(title)) {
    Start(100);
  }

  void Notify() override {
    if (CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find('#') == std::string::npos) {
      Finish("no window manager\n");
      return;
    }
    std::vector<Managed> windows = StackedWindows();
    bool found = false;
    for (const Managed& w : windows) found = found || w.title == m_title;
    // Only ticks without the title count; the 50th writes the list as it stands.
    if (!found && ++m_ticks < 50) return;
    std::map<std::string, std::string> titles;
    for (const Managed& w : windows) titles[w.id] = w.title;
    std::string text;
    for (const Managed& w : windows) {
      const auto owner = titles.find(w.owner);
      // A window owned by Main gives "Box|Main", one without an owner "Main|", and one whose owner
      // is not in the list "Box|?".
      text += w.title + "|" + (owner != titles.end() ? owner->second : w.owner.empty() ? "" : "?") + "\n";
    }
    Finish(text);
  }

 private:
  void Finish(const std::string& text) {
    Stop();
    platform::WriteFileAtomic(m_path, text.data(), text.size());
    // Notify is still running on this object, so the deletion waits for the event loop.
    wxTheApp->CallAfter([this] { delete this; });
  }

  std::string m_path, m_title;
  int m_ticks = 0;
};

}  // namespace

void WriteWindowStack(const std::string& path, const std::string& title) { new StackWriter(path, title); }

}  // namespace qrv
