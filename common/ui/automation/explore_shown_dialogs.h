// Every modal box and dialog of the program as it comes up (the toolkit's
// own boxes too), for the explorer's oracles: a box tells the user why a
// typed text was not taken, and the same box again and again is a loop.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qrv::explore {

class ShownDialogs : public wxModalDialogHook {
 public:
  explicit ShownDialogs(std::function<void(wxDialog&)> shown) : m_shown(std::move(shown)) { Register(); }
  ~ShownDialogs() override { Unregister(); }
  ShownDialogs(const ShownDialogs&) = delete;
  ShownDialogs& operator=(const ShownDialogs&) = delete;

  // A message box is up now (in its modal loop).
  bool MessageBoxUp() const;

 protected:
  // The toolkit's generic box enters twice for one showing (its own
  // ShowModal and the dialog's it calls): it is told once.
  int Enter(wxDialog* dialog) override {
    const bool again = std::find(m_modal.begin(), m_modal.end(), dialog) != m_modal.end();
    m_modal.push_back(dialog);
    if (dialog && !again) m_shown(*dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (auto it = std::find(m_modal.rbegin(), m_modal.rend(), dialog); it != m_modal.rend())
      m_modal.erase(std::next(it).base());
  }

 private:
  std::function<void(wxDialog&)> m_shown;
  std::vector<wxDialog*> m_modal;  // in the order they entered, each entry
};

// A message box (the program's own or the toolkit's), as opposed to a dialog.
bool IsAnyMessageBox(const wxWindow* window);
// A box's title and text: the same box shown again has the same.
std::string BoxIdentity(const wxDialog& box);

}  // namespace qrv::explore
