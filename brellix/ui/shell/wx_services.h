// The wx forms of the document's services: catalogue messages and
// questions in message boxes, the modal progress window, the real clock.
// Unattended runs (QRV_NONINTERACTIVE) never stop at a box: messages go
// to stderr and to a log the test script dumps, questions get no answer.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/services.h"
#include "brellix/core/system_clock.h"
#include "brellix/core/shell/catalogue.h"
#include "common/core/app/unattended_run.h"

namespace qrv {
class CProgressWnd;
}

namespace blxui {

inline bool NonInteractive() { return qrv::UnattendedRun(); }

class WxNotifier : public blx::Notifier {
 public:
  explicit WxNotifier(const blx::shell::TextCatalogue& catalogue) : m_catalogue(catalogue) {}
  std::string UiText(int id) override { return m_catalogue.RawUiText(id); }
  void Message(int id, const std::string& arg1, const std::string& arg2) override;
  Answer Ask(int uiTextId, Buttons buttons) override;
  Answer AskText(const std::string& text, Buttons buttons) override;
  void FileError(const std::string& path, const std::string& reason) override;
  void WriteFailed(const std::string& path, const std::string& reason) override;

  // Every text shown, as "<kind> <id>: <text>".
  const std::vector<std::string>& Shown() const { return m_shown; }
  // The plain OK box of the application (caption Brellix, exclamation icon).
  void ShowText(const std::string& tag, const std::string& text);
  // An answer the test script gives ahead to the question with this UI
  // text; taken by the next question when it is that one.
  void QueueAnswer(int uiTextId, Answer answer) { m_answers.emplace_back(uiTextId, answer); }
  // An answer ahead to the next question made of its own text (the save question).
  void QueueTextAnswer(Answer answer) { m_textAnswers.push_back(answer); }

 private:
  Answer AskInBox(const std::string& text, Buttons buttons);

  const blx::shell::TextCatalogue& m_catalogue;
  std::vector<std::string> m_shown;
  std::deque<std::pair<int, Answer>> m_answers;
  std::deque<Answer> m_textAnswers;
};

class WxProgress : public blx::ProgressSink {
 public:
  WxProgress();
  ~WxProgress() override;
  void GoModal(const std::string& title) override;
  void SetRange(int lower, int upper, int step) override;
  void SetText(const std::string& text) override;
  void SetPos(int pos) override;
  void StepIt() override;
  void ShowCancelButton() override;
  bool PeekAndPump(bool escCancels) override;
  void Close() override;
  int PumpIntervalMs() const override;
  bool Running() const { return m_window != nullptr; }

 private:
  std::unique_ptr<qrv::CProgressWnd> m_window;
};

using SystemClock = blx::SystemClock;

}  // namespace blxui
