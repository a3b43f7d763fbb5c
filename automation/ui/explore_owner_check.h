// Every window but the main one belongs to another: a box without an owner
// may open behind the main window, and outlives the window it was for. The
// explorer looks at each tick and writes such a window as a finding, once,
// when another window of the program could have owned it.
#pragma once

#include <wx/window.h>

#include <string>

namespace qrv::explore {

class OwnerCheck {
 public:
  // mainAtStart: the main window at the walk's start, which the application
  // stops naming its top window once it is closed while a box is up.
  void Check(wxWindow* mainAtStart);

 private:
  std::string m_reported;  // the window written last
};

}  // namespace qrv::explore
