#include "common/ui/automation/explore_file_chooser.h"

#include <sys/stat.h>
#include <wx/app.h>
#include <wx/timer.h>

#include "common/core/explore/saved_files.h"
#include "common/ui/automation/explore_process_symbols.h"
#include "common/ui/automation/explore_toolkit_dialogs.h"

namespace qrv::explore {
namespace {

// GtkFileChooserAction's save.
constexpr int kSaveAction = 1;

// The file the chooser has now (its folder and name, or its selection); ""
// without one.
std::string ChosenFile(void* chooser) {
  static const auto filename = ProcessFunction<char* (*)(void*)>("gtk_file_chooser_get_filename");
  static const auto release = ProcessFunction<void (*)(void*)>("g_free");
  if (!filename || !release || !chooser) return "";
  char* name = filename(chooser);
  const std::string chosen = name ? name : "";
  release(name);
  return chosen;
}

// The name of the chooser's filter shown ("Brellix Project (*.blx)"); "" without one.
std::string FilterName(void* chooser) {
  static const auto filter = ProcessFunction<void* (*)(void*)>("gtk_file_chooser_get_filter");
  static const auto name = ProcessFunction<const char* (*)(void*)>("gtk_file_filter_get_name");
  void* shown = filter && name ? filter(chooser) : nullptr;
  const char* text = shown ? name(shown) : nullptr;
  return text ? text : "";
}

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
    const bool chosen = ChosenFile(m_chooser) == m_path;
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

bool IsFileChooser(void* dialog) {
  static const auto chooserType = ProcessFunction<unsigned long (*)()>("gtk_file_chooser_get_type");
  static const auto isA = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  return dialog && chooserType && isA && isA(dialog, chooserType());
}

bool ChooserSaves(void* chooser) {
  static const auto action = ProcessFunction<int (*)(void*)>("gtk_file_chooser_get_action");
  return action && action(chooser) == kSaveAction;
}

std::string WalkFileFor(void* chooser, int step, int variant, std::vector<std::string>& saved) {
  const std::string folder = WalkFolder();
  if (folder.empty()) return "";
  if (ChooserSaves(chooser)) {
    const std::string path = NewFilePath(folder, FilterName(chooser), step);
    if (!InFolder(folder, path)) return "";
    saved.push_back(path);
    return path;
  }
  // Those saved files still there (a save the program refused left none)
  // that the chooser's filter shows.
  const std::string extension = FilterExtension(FilterName(chooser));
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
  static const auto setFolder = ProcessFunction<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder");
  static const auto setName = ProcessFunction<void (*)(void*, const char*)>("gtk_file_chooser_set_current_name");
  static const auto setFile = ProcessFunction<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
  if (!setFolder || !setName || !setFile) return;
  const std::size_t slash = path.find_last_of('/');
  if (ChooserSaves(chooser)) {
    setFolder(chooser, path.substr(0, slash).c_str());
    setName(chooser, path.substr(slash + 1).c_str());
  } else {
    setFile(chooser, path.c_str());
  }
  AcceptWhenChosen::Start(chooser, path);
}

}  // namespace qrv::explore
