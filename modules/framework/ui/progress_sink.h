// The protocol's progress reports shown in the common progress window, made
// modal for the length of one transaction.
#pragma once

#include <memory>

#include "common/ui/progress_wnd.h"
#include "modules/framework/core/document/module_ui.h"

namespace fw::ui {

class ProgressWndSink : public fw::ProgressSink {
 public:
  ProgressWndSink();
  ~ProgressWndSink() override;
  void Begin(const std::string& title, const std::string& caption, int lower, int upper, int step,
             const std::string& text) override;
  void StepIt() override;
  void SetPos(int pos) override;
  void End() override;
  void AllowCancel() override;
  int PumpIntervalMs() const override;
  bool Pump() override;
  void Serve() override;

 private:
  std::unique_ptr<qrv::CProgressWnd> m_wnd;
};

}  // namespace fw::ui
