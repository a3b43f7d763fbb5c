/*
 * Decides whether a project may close, asking the user when it has unsaved changes. The result is
 * true only when closing may go on.
 */
#include "brellix/core/shell/save_question.h"

namespace blx::shell {

std::string SaveChangesText(const std::string& title) { return "Save changes to " + title + "?"; }

bool SaveModified(Notifier& notifier, bool modified, const std::string& title, const std::function<bool()>& save) {
  if (!modified) return true;
  switch (notifier.AskText(SaveChangesText(title), Notifier::Buttons::kYesNoCancel)) {
    // Without a save function Yes counts as a failed save, so the project stays open.
    case Notifier::Answer::kYes: return save && save();
    case Notifier::Answer::kNo: return true;
    default: return false;
  }
}

bool NeedsSaveQuestion(bool modified, bool madeForJob, bool closingAfterJob) {
  // Both flags are needed to skip the question.
  return modified && !(madeForJob && closingAfterJob);
}

}  // namespace blx::shell
