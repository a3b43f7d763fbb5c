// The modal progress window a manager-route routine shows while it works,
// closed on every way out.
#pragma once

#include <string>

#include "brellix/core/services.h"

namespace blx {

class ManagerProgress {
 public:
  // Caption UI text 9, range lower-upper with step 1, the routine's step text.
  ManagerProgress(ProgressSink& sink, Notifier& texts, int upper, int stepTextId) : m_sink(sink) {
    m_sink.GoModal(texts.UiText(9));
    m_sink.SetRange(0, upper, 1);
    m_sink.SetText(texts.UiText(stepTextId));
  }
  ~ManagerProgress() { m_sink.Close(); }
  ManagerProgress(const ManagerProgress&) = delete;
  ManagerProgress& operator=(const ManagerProgress&) = delete;

  void Step() { m_sink.StepIt(); }
  void Finish(int pos) { m_sink.SetPos(pos); }

 private:
  ProgressSink& m_sink;
};

}  // namespace blx
