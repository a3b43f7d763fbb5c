/*
 * Holds one maker for the whole process; installing another affects only dialogs made afterwards.
 */
#include "brellix/core/views/view_dialogs.h"

namespace blx::views {

namespace {

// Built on first call, so installation does not depend on static initialization order.
ViewDialogsMaker& InstalledMaker() {
  static ViewDialogsMaker maker;
  return maker;
}

}  // namespace

void SetViewDialogsMaker(ViewDialogsMaker maker) { InstalledMaker() = std::move(maker); }

std::unique_ptr<ViewDialogs> MakeViewDialogs(ProjectParts* project, unsigned codePage) {
  const ViewDialogsMaker& maker = InstalledMaker();
  return maker ? maker(project, codePage) : nullptr;
}

}  // namespace blx::views
