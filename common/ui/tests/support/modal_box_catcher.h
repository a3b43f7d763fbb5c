// Catches the modal boxes a test's window shows: each box's text, its owner
// and a screenshot of the first, then the box is answered with OK as a user
// would, from inside its own loop.
#pragma once

#include <wx/dialog.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/modalhook.h>

#include <string>
#include <vector>

#include "wx_test_app.h"

namespace qrv::test {

class ModalBoxCatcher : public wxModalDialogHook {
 public:
  explicit ModalBoxCatcher(std::string screenshot = {}) : m_screenshot(std::move(screenshot)) {
    Register();
  }
  ~ModalBoxCatcher() override { Unregister(); }

  struct Box {
    std::string text;
    wxWindow* owner;
  };
  std::vector<Box> boxes;

 protected:
  int Enter(wxDialog* dialog) override {
    // The generic box enters the hook twice (its own ShowModal and the dialog's).
    if (dialog == m_seen) return wxID_NONE;
    m_seen = dialog;
    auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog);
    if (!box) return wxID_NONE;
    boxes.push_back({box->GetMessage().utf8_string(), box->GetParent()});
    AnswerWhenUp(box, boxes.size() == 1 ? m_screenshot : std::string());
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { m_seen = nullptr; }

 private:
  void AnswerWhenUp(wxDialog* box, std::string screenshot) {
    box->CallAfter([this, box, screenshot] {
      if (!box->IsModal()) return AnswerWhenUp(box, screenshot);
      Pump(100);
      if (!screenshot.empty()) SaveScreenshot(box, screenshot);
      box->EndModal(wxID_OK);
    });
  }

  std::string m_screenshot;
  wxDialog* m_seen = nullptr;
};

}  // namespace qrv::test
