/*
 * Puts the program's messages, questions and progress on the screen, or on stderr when no user is
 * there. Each text and question is first logged in m_shown; a question then looks for an answer
 * queued ahead, next for an unattended run, and opens a box only when neither applies. Progress
 * calls act on one window that exists from GoModal to Close and do nothing outside that span,
 * apart from PeekAndPump, which still serves the windows.
 */
#include "brellix/ui/shell/wx_services.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "common/core/text/write_failure.h"
#include "common/ui/box_owner.h"
#include "common/ui/held_input_yield.h"
#include "common/ui/progress_wnd.h"

namespace blxui {

void WxNotifier::ShowText(const std::string& tag, const std::string& text) {
  // Logged before the unattended check, so the log holds the text in both kinds of run.
  m_shown.push_back(tag + ": " + text);
  if (NonInteractive()) {
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    return;
  }
  // The active window owns it: a dialog the message comes from, else the main window.
  qrv::ShowMessageBox(text, "Brellix", wxOK | wxICON_EXCLAMATION);
}

void WxNotifier::Message(int id, const std::string& arg1, const std::string& arg2) {
  ShowText("message " + std::to_string(id), m_catalogue.MessageText(id, arg1, arg2));
}

blx::Notifier::Answer WxNotifier::Ask(int uiTextId, Buttons buttons) {
  std::string text = m_catalogue.RawUiText(uiTextId);
  m_shown.push_back("ask " + std::to_string(uiTextId) + ": " + text);
  const bool hasCancel = buttons != Buttons::kYesNo;
  // Only the front of the queue is compared. With answers queued for texts 5 and 7, a question 7
  // asked first takes neither, and both stay queued until question 5 comes.
  if (!m_answers.empty() && m_answers.front().first == uiTextId) {
    const Answer answer = m_answers.front().second;
    m_answers.pop_front();
    return answer;
  }
  if (NonInteractive()) {
    std::fprintf(stderr, "ask %d: %s\n", uiTextId, text.c_str());
    // Without an answer the question gets its most cautious button. Only a Yes/No question has no
    // Cancel, so it gets No.
    return hasCancel ? Answer::kCancel : Answer::kNo;
  }
  return AskInBox(text, buttons);
}

blx::Notifier::Answer WxNotifier::AskText(const std::string& text, Buttons buttons) {
  m_shown.push_back("ask text: " + text);
  const bool hasCancel = buttons != Buttons::kYesNo;
  // These questions have no id to match, so the oldest queued answer goes to whichever one comes
  // next.
  if (!m_textAnswers.empty()) {
    const Answer answer = m_textAnswers.front();
    m_textAnswers.pop_front();
    return answer;
  }
  if (NonInteractive()) {
    std::fprintf(stderr, "ask text: %s (no answer: %s)\n", text.c_str(), hasCancel ? "Cancel" : "No");
    return hasCancel ? Answer::kCancel : Answer::kNo;
  }
  return AskInBox(text, buttons);
}

blx::Notifier::Answer WxNotifier::AskInBox(const std::string& text, Buttons buttons) {
  const bool hasCancel = buttons != Buttons::kYesNo;
  long style = wxICON_QUESTION;
  switch (buttons) {
    case Buttons::kOk: style |= wxOK; break;
    case Buttons::kOkCancel: style |= wxOK | wxCANCEL; break;
    case Buttons::kYesNo: style |= wxYES_NO; break;
    case Buttons::kYesNoCancel: style |= wxYES_NO | wxCANCEL; break;
  }
  switch (qrv::ShowMessageBox(text, "Brellix", style)) {
    case wxOK: return Answer::kOk;
    case wxYES: return Answer::kYes;
    case wxNO: return Answer::kNo;
    // Any result other than OK, Yes or No counts as Cancel, or as No where the question offers no
    // Cancel.
    default: return hasCancel ? Answer::kCancel : Answer::kNo;
  }
}

void WxNotifier::FileError(const std::string& path, const std::string& reason) {
  ShowText("file", path + "\n" + reason);
}

void WxNotifier::WriteFailed(const std::string& path, const std::string& reason) {
  ShowText("write", qrv::WriteFailureText(path, reason));
}

WxProgress::WxProgress() = default;
WxProgress::~WxProgress() = default;

void WxProgress::GoModal(const std::string& title) {
  m_window = std::make_unique<qrv::CProgressWnd>(wxTheApp->GetTopWindow(), title);
  m_window->GoModal(title);
}
void WxProgress::SetRange(int lower, int upper, int step) {
  if (m_window) m_window->SetRange(lower, upper, step);
}
void WxProgress::SetText(const std::string& text) {
  if (m_window) m_window->SetText(text);
}
void WxProgress::SetPos(int pos) {
  if (m_window) m_window->SetPos(pos);
}
void WxProgress::StepIt() {
  if (m_window) m_window->StepIt();
}
void WxProgress::ShowCancelButton() {
  if (m_window) m_window->ShowCancelButton();
}
// Returns true once the user has cancelled. The flag is read after the pump, so a Cancel handled
// in this very call is reported at once.
bool WxProgress::PeekAndPump(bool escCancels) {
  if (!m_window) {
    // A transfer's read without a progress window of its own: the windows
    // are served, and the user's input waits until the transfer is done.
    qrv::ServeWindowsHoldingInput();
    return false;
  }
  m_window->PeekAndPump(escCancels);
  return m_window->Cancelled();
}

// Often enough for windows that repaint at once.
int WxProgress::PumpIntervalMs() const { return 50; }
// Destroys the window; later progress calls find none and do nothing until the next GoModal.
void WxProgress::Close() { m_window.reset(); }

}  // namespace blxui
