#include "automation/ui/explore_saved.h"

#include <sys/stat.h>

#include "automation/ui/explore_toolkit_dialogs.h"

namespace qrv::explore {

void SavedWatch::Chosen(const std::string& path, bool save, std::size_t modalLoops) {
  m_path = path;
  m_save = save;
  m_loops = modalLoops;
  m_armed = static_cast<bool>(m_difference);
  m_waits = 0;
}

std::string SavedWatch::Check(std::size_t modalLoops) {
  // The chooser still up (its answer on its way), or a box the work brought.
  if (!m_armed || ToolkitDialogUp() || modalLoops > m_loops) return "";
  // A save not written yet: its work may still be to come a turn or two
  // later; a file never written was refused (the program said why).
  struct stat file {};
  if (stat(m_path.c_str(), &file) != 0) {
    m_armed = ++m_waits < kMostWaits;
    return "";
  }
  m_armed = false;
  const std::optional<SavedDifference> difference = m_difference(m_path);
  return difference ? NotSaved(m_path, m_save ? "saved" : "opened", *difference) : "";
}

}  // namespace qrv::explore
