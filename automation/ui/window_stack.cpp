/*
 * Polls the window stack every 100 ms and writes it to a file once, from a timer object that owns
 * itself. WriteWindowStack returns before anything is written; each way out goes through Finish,
 * which ends the polling and the object.
 */
#include "automation/ui/window_stack.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <map>
#include <vector>

#include "automation/ui/x_window_stack.h"
#include "platform/file_util.h"

namespace qrv {
namespace {

class StackWriter : public wxTimer {
 public:
  StackWriter(std::string path, std::string title) : m_path(std::move(path)), m_title(std::move(title)) {
    Start(100);
  }

  void Notify() override {
    if (!xstack::WindowManagerRunning()) {
      Finish("no window manager\n");
      return;
    }
    std::vector<xstack::StackedWindow> windows = xstack::StackedWindows();
    bool found = false;
    for (const xstack::StackedWindow& w : windows) found = found || w.title == m_title;
    // The 50th tick without the title falls through and writes the stack as it is.
    if (!found && ++m_ticks < 50) return;
    std::map<std::string, std::string> titles;
    for (const xstack::StackedWindow& w : windows) titles[w.id] = w.title;
    std::string text;
    for (const xstack::StackedWindow& w : windows) {
      // An owner that is not in the stack gives "?", no owner gives an empty text.
      const auto owner = titles.find(w.owner);
      text += w.title + "|" + (owner != titles.end() ? owner->second : w.owner.empty() ? "" : "?") + "\n";
    }
    Finish(text);
  }

 private:
  void Finish(const std::string& text) {
    Stop();
    platform::WriteFileAtomic(m_path, text.data(), text.size());
    // Notify is still running on this object, so the delete waits for the event loop.
    wxTheApp->CallAfter([this] { delete this; });
  }

  std::string m_path, m_title;
  int m_ticks = 0;
};

}  // namespace

void WriteWindowStack(const std::string& path, const std::string& title) { new StackWriter(path, title); }

}  // namespace qrv
