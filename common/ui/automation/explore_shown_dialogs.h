// Every modal box and dialog of the program as it comes up (the toolkit's
// own boxes too), for the explorer's oracles: a box tells the user why a
// typed text was not taken, and the same box again and again is a loop.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>

namespace qrv::explore {

class ShownDialogs : public wxModalDialogHook {
 public:
  explicit ShownDialogs(std::function<void(wxDialog&)> shown) : m_shown(std::move(shown)) { Register(); }
  ~ShownDialogs() override { Unregister(); }
  ShownDialogs(const ShownDialogs&) = delete;
  ShownDialogs& operator=(const ShownDialogs&) = delete;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog) m_shown(*dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog&)> m_shown;
};

// A message box (the program's own or the toolkit's), as opposed to a dialog.
bool IsAnyMessageBox(const wxWindow* window);
// A box's title and text: the same box shown again has the same.
std::string BoxIdentity(const wxDialog& box);

}  // namespace qrv::explore
