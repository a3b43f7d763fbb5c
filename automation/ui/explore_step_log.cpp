/*
 * Numbers and writes the walk's steps, and builds the names by which windows and controls are
 * found again. WindowIdentity names the window, ControlPath the place inside it, and Quoted keeps
 * titles and texts short enough for one line.
 */
#include "automation/ui/explore_step_log.h"

#include <wx/toplevel.h>

#include <cstdio>
#include <vector>

#include "automation/core/findings.h"
#include "automation/core/recorded_walk.h"
#include "automation/ui/explore_main_window.h"

namespace qrv::explore {

void StepLog::Write(const std::string& what) {
  // Takes the number and advances the counter in one atomic step, so a concurrent Next() sees
  // either the old value or the new.
  const int number = m_next.fetch_add(1);
  if (m_written) m_written(number, what);
  std::fprintf(stderr, "%s%d: %s\n", kStepMark, number, what.c_str());
}

std::string WindowIdentity(wxWindow* window) {
  if (!window) return "(no window)";
  if (window == MainWindow()) return kMainPlace;
  auto* top = dynamic_cast<wxTopLevelWindow*>(window);
  return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " " +
         WithoutTemporaryFolders(Quoted(WithoutProgress((top ? top->GetTitle() : window->GetLabel()).utf8_string())));
}

namespace {

std::string ClassAndName(const wxWindow& window) {
  return wxString(window.GetClassInfo()->GetClassName()).utf8_string() + ":" + window.GetName().utf8_string();
}

}  // namespace

std::string ControlPath(wxWindow& control) {
  std::vector<std::string> levels;
  for (wxWindow* at = &control; at && !at->IsTopLevel(); at = at->GetParent()) {
    const std::string kind = ClassAndName(*at);
    // Counts only earlier siblings of the same class and name: the second of two like-named text
    // fields gets #1, whatever other controls stand between them.
    int index = 0;
    if (wxWindow* parent = at->GetParent())
      for (wxWindow* sibling : parent->GetChildren()) {
        if (sibling == at) break;
        // Windows of their own (dialogs) come and go among the children.
        if (!sibling->IsTopLevel() && ClassAndName(*sibling) == kind) ++index;
      }
    levels.push_back(kind + "#" + std::to_string(index));
  }
  std::string path;
  // The levels were gathered from the control upwards, so they are joined backwards to start at
  // the outermost.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

std::string Quoted(const wxString& text) {
  std::string s = text.utf8_string();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return "'" + s + "'";
}

std::string Quoted(const std::string& text) { return Quoted(wxString::FromUTF8(text)); }

}  // namespace qrv::explore
