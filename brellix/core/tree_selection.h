// The tree node the user selected last, which the views of a project's
// records and their editors act on.
#pragma once

namespace blx {

// Its group list (or sequence, or set) and its item within it; -1 none.
struct Selection {
  int list = -1;
  int item = -1;
};

}  // namespace blx
