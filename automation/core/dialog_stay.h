// How long the walk stays in a dialog: a user who opened a property sheet
// looks at its pages and types into them before leaving it. Until a dialog's
// pages were visited and typed into, the steps that leave it (OK, Cancel,
// Escape, Return, its close box, the main window closed) are held back, and
// a sheet's first step goes to one of its pages at random; a small form is
// stayed in until as many typings and picks as it has fields. A dialog that
// offers nothing to visit or type into can be left at once, and any dialog
// after kMostSteps steps in it, so that none holds the walk.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "automation/core/explore_walk.h"

namespace qrv::explore {

class DialogStay {
 public:
  static constexpr int kMostSteps = 24;
  // Pages a sheet with many is left after (a user rarely visits all twenty).
  static constexpr int kPagesToVisit = 4;
  static constexpr int kTypingsToLeave = 3;
  // A form's fields are each typed into or picked once before it is left,
  // up to this many (a user fills in a small editor whole).
  static constexpr int kMostTypingsToLeave = 6;

  // What the dialog in front offers (it is known by key, any value the
  // in-program side gives each open dialog).
  struct Offered {
    int pages = 0;   // the pages of its book (0: none)
    bool typing = false;  // an edit or grid cell to type into
    int fields = 0;       // its edits and drop-downs
  };

  // The dialogs still open; the others are forgotten.
  void KeepOnly(const std::vector<const void*>& open);
  // The offers for the dialog in front at this step, with the leaving ones
  // held back while it is to be stayed in; a sheet's first step only its
  // pages.
  std::vector<Offer> Adjust(const void* dialog, const Offered& offered, std::vector<Offer> offers);
  // What the chosen step did in it; page: the page a Page step went to.
  void Took(const void* dialog, const Step& step, int page = -1);

  bool MayLeave(const void* dialog, const Offered& offered) const;

 private:
  struct Visit {
    int steps = 0;
    int typings = 0;  // edits and cells typed into, items picked
    std::set<int> pages;
  };
  std::map<const void*, Visit> m_visits;
};

// The steps that leave the dialog in front.
bool LeavesDialog(Action action);

}  // namespace qrv::explore
