#include "automation/ui/explore_saved.h"

#include <sys/stat.h>

#include <algorithm>

#include "automation/ui/explore_toolkit_dialogs.h"

namespace qrv::explore {

void SavedWatch::JudgeWith(Difference difference) {
  if (!difference) return;
  m_chosen = [difference](const std::string& path, bool) {
    return FileCheck{{}, [difference, path] { return difference(path); }};
  };
}

void SavedWatch::Chosen(const std::string& path, bool save, std::size_t modalLoops) {
  if (!m_chosen) return;
  // A file chosen again (an open that failed, then chosen anew) is judged once.
  std::erase_if(m_pending, [&path](const Pending& pending) { return pending.path == path; });
  m_pending.push_back({path, save, modalLoops, m_chosen(path, save), 0});
}

std::string SavedWatch::Check(std::size_t modalLoops) {
  // The chooser still up (its answer on its way), or a box the work brought.
  if (m_pending.empty() || ToolkitDialogUp()) return "";
  std::string finding;
  std::erase_if(m_pending, [&](Pending& pending) {
    if (modalLoops > pending.loops) return false;
    // A save not written yet, or work not done: it may still be to come a
    // turn or two later; a file never written was refused (the program
    // said why), work never done was cancelled.
    struct stat file {};
    const bool there = stat(pending.path.c_str(), &file) == 0;
    if (!there || (pending.check.done && !pending.check.done())) return ++pending.waits >= kMostWaits;
    const std::optional<SavedDifference> difference =
        pending.check.difference ? pending.check.difference() : std::nullopt;
    if (difference && finding.empty()) finding = NotSaved(pending.path, pending.save ? "saved" : "opened", *difference);
    return true;
  });
  return finding;
}

}  // namespace qrv::explore
