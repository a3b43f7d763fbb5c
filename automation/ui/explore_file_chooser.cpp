#include "automation/ui/explore_file_chooser.h"

#include <sys/stat.h>
#include <wx/app.h>
#include <wx/timer.h>

#include "automation/core/saved_files.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "common/ui/toolkit/automation/file_chooser.h"

namespace qrv::explore {
namespace {

GtkWidget* Widget(void* dialog) { return static_cast<GtkWidget*>(dialog); }

// The toolkit goes to another folder and selects a file there once it has
// read that folder: the chooser is accepted once it has the file (else
// cancelled after a second), as a user clicks Save or Open once the file
// is shown. A save's answer is checked by the toolkit (the folder looked
// up) before the chooser goes: the walk waits for it (two seconds at most).
// One at a time: a later choice replaces one still waiting.
class AcceptWhenChosen : public wxTimer {
 public:
  static void Start(void* chooser, const std::string& path) {
    if (s_waiting) s_waiting->Done();
    s_waiting = new AcceptWhenChosen(chooser, path);
  }
  static bool Waiting() { return s_waiting != nullptr; }

  void Notify() override {
    // Gone: answered (by this, the walk's next step or the program's end).
    if (ToolkitDialogUp() != m_chooser || ++m_ticks > 2 * kMostTicks) return Done();
    if (m_answered) return;
    const bool chosen = toolkit::ChosenFile(Widget(m_chooser)) == m_path;
    if (!chosen && m_ticks < kMostTicks) return;
    // Never a file the walk did not choose: a chooser that did not take it is cancelled.
    m_answered = true;
    Respond(m_chooser, chosen ? GtkResponse::Accept : GtkResponse::Cancel);
  }

 private:
  static constexpr int kTickMs = 10;
  static constexpr int kMostTicks = 100;

  AcceptWhenChosen(void* chooser, std::string path) : m_chooser(chooser), m_path(std::move(path)) {
    wxTimer::Start(kTickMs);
  }
  void Done() {
    Stop();
    if (s_waiting == this) s_waiting = nullptr;
    wxTheApp->CallAfter([this] { delete this; });
  }

  static inline AcceptWhenChosen* s_waiting = nullptr;
  void* m_chooser;
  std::string m_path;
  int m_ticks = 0;
  bool m_answered = false;
};

}  // namespace

bool IsFileChooser(void* dialog) { return toolkit::IsFileChooser(Widget(dialog)); }

bool ChooserSaves(void* chooser) { return toolkit::ChooserSaves(Widget(chooser)); }

std::string WalkFileFor(void* chooser, int step, int variant, std::vector<std::string>& saved) {
  const std::string folder = WalkFolder();
  if (folder.empty()) return "";
  if (ChooserSaves(chooser)) {
    const std::string path = NewFilePath(folder, toolkit::ChooserFilterName(Widget(chooser)), step);
    if (!InFolder(folder, path)) return "";
    saved.push_back(path);
    return path;
  }
  // Those saved files still there (a save the program refused left none)
  // that the chooser's filter shows.
  const std::string extension = FilterExtension(toolkit::ChooserFilterName(Widget(chooser)));
  std::vector<std::string> there;
  for (const std::string& path : saved) {
    struct stat file {};
    const bool shown = path.size() >= extension.size() &&
                       path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    if (shown && InFolder(folder, path) && stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode))
      there.push_back(path);
  }
  return there.empty() ? "" : there[static_cast<std::size_t>(variant) % there.size()];
}

bool ChooserAnswering() { return AcceptWhenChosen::Waiting(); }

void AcceptFile(void* chooser, const std::string& path) {
  toolkit::GiveChooserFile(Widget(chooser), path);
  AcceptWhenChosen::Start(chooser, path);
}

}  // namespace qrv::explore
