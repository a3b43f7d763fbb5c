// The project of the active MDI child; null without one. The shell names
// where it comes from, its active window's document, so that every command,
// menu state, dialog and status pane follows the window in front and never a
// copy that could lag behind it. Without a source (blxcli, tests) it is the
// document last set. The documents themselves know nothing of it: a
// document made active here is told where the active project comes from
// (its register texts decode on that project) and tells this registry when
// it goes.
#pragma once

#include <functional>
#include <string>

namespace blx {

class CBrellixDoc;

CBrellixDoc* GetActiveProjectDoc();
void SetActiveProjectDoc(CBrellixDoc* doc);
void SetActiveProjectDocSource(std::function<CBrellixDoc*()> source);
// Hands a document the registry: its register texts decode on the active
// project, and its end clears the registry's pointer to it.
void JoinActiveProject(CBrellixDoc& doc);
// On the active project: -1 and 0 without one.
int EncodeMappingRegister(const std::string& access, int d);
int DecodeMappingRegister(const std::string& access, int index);

}  // namespace blx
