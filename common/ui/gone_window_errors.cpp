/*
 * Keeps X errors about windows already gone from being reported as real ones. Window ids noted
 * here collect in one shared policy, which the installed filter asks about each error, until
 * SettleGoneWindows lets them go.
 */
#include "common/ui/gone_window_errors.h"

#include <cstdio>
#include <set>

#include "common/core/app/gone_window_policy.h"
#include "common/ui/toolkit/program_display.h"
#include "common/ui/toolkit/x_error_filter.h"

namespace qrv {
namespace {

GoneWindowPolicy& Policy() {
  static GoneWindowPolicy policy;
  return policy;
}

bool LeaveOut(const XErrorFacts& error) {
  // True drops the error after a line on stderr; false leaves it to be reported.
  switch (Policy().Judge(error)) {
    case GoneWindowPolicy::Verdict::GoneWindow:
      std::fprintf(stderr, "X request %d on the gone window 0x%lx left out\n", error.requestCode, error.resource);
      return true;
    case GoneWindowPolicy::Verdict::Echo:
      std::fprintf(stderr, "X request %d on 0x%lx, made on a gone window, left out\n", error.requestCode,
                   error.resource);
      return true;
    case GoneWindowPolicy::Verdict::Report: break;
  }
  return false;
}

}  // namespace

void InstallGoneWindowErrorFilter() { toolkit::InstallXErrorFilter(&LeaveOut); }

void NoteGoneWindow(unsigned long xid) { Policy().NoteGone(xid); }

bool FoundGone(unsigned long xid) { return Policy().Unsettled().count(xid) != 0; }

void NoteDestroyedWindow(unsigned long xid) { Policy().NoteDestroyed(xid); }

void SettleGoneWindows() {
  if (!Policy().Handling()) return;
  const bool onX = toolkit::SyncWithDisplay();
  // A copy, so settling an id cannot disturb the loop.
  const std::set<unsigned long> unsettled = Policy().Unsettled();
  for (unsigned long xid : unsettled) {
    // An id the toolkit still holds stays unsettled for a later call; if the sync returned false,
    // every id is settled.
    if (!onX || !toolkit::ToolkitStillHolds(xid)) Policy().Settle(xid);
  }
}

}  // namespace qrv
