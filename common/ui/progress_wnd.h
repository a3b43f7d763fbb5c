// The modal progress window of a long operation on the UI thread: a line
// or more of text, a bar, an optional Cancel button. While modal every other
// window is disabled; the caller pumps events between its steps so the
// screen stays painted and Cancel or Escape can reach it. The object is a
// local of the operation: its destructor ends the modal state on every way
// out.
#pragma once

#include <wx/wx.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/core/controls/progress_caption.h"
#include "common/core/text/write_failure.h"

class wxWindowDisabler;

namespace qrv {

class CProgressWnd {
 public:
  static constexpr int kCancelId = 10;
  static constexpr int kTextId = 11;
  static constexpr int kBarId = 12;

  CProgressWnd();
  CProgressWnd(wxWindow* parent, const std::string& title, bool smooth = false);
  ~CProgressWnd();
  CProgressWnd(const CProgressWnd&) = delete;
  CProgressWnd& operator=(const CProgressWnd&) = delete;

  bool Create(wxWindow* parent, const std::string& title, bool smooth = false);
  bool GoModal(const std::string& title = "Progress", bool smooth = false);

  void SetRange(int lower, int upper, int step = 1);
  int SetPos(int pos);  // returns the previous position
  int OffsetPos(int amount) { return SetPos(m_counter.Pos() + amount); }
  int StepIt() { return SetPos(m_counter.Pos() + m_counter.Step()); }
  int SetStep(int step);

  void SetText(const std::string& text);
  // printf-style; the format must be the program's own text.
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  void SetText(const char* format, Args... args) {
    char buffer[kProgressTextMax + 1];
    std::snprintf(buffer, sizeof buffer, format, args...);
    SetText(std::string(buffer));
  }

  void ShowCancelButton(bool show = true);
  void Clear();
  void Hide();
  void Show();
  // Lets the rest of the program run; a cancellation shows in Cancelled().
  void PeekAndPump(bool cancelOnEscape = true);
  bool Cancelled() const { return m_cancelled; }

  void SetWindowSize(int lines, int width = 350);
  // Keeps the window's corner in the settings; a failed write is shown to
  // the user when the window has gone.
  void SaveSettings();
  void RestoreSettings();
  void OnCancel();
  // Ends the modal state and deletes the window at once.
  void DestroyWindow();

  // The window that owns a progress window made for this parent: the
  // parent, or when there is none or it is on its way out or lost, the
  // window a box would have (BoxOwner(): the active window, the main
  // window, else the newest window still shown), else a main window not
  // shown yet; never a window on its way out.
  static wxWindow* ChooseOwner(wxWindow* parent);

  // For the owner and for tests.
  wxFrame* GetWindow() const { return m_frame; }
  std::string GetCaption() const;
  std::string GetText() const;
  bool IsModal() const { return m_modal; }
  void SetPersistent(bool persistent) { m_persistent = persistent; }
  // Before Create: no Cancel at all, the bar under the whole text, and a
  // text 390 wide (the drive card's and the register-route modules' form).
  void SetWithoutCancel(bool without = true) { m_withoutCancel = without; }

 private:
  class Frame;
  friend class Frame;
  enum class Deletion { Now, Deferred };
  void DestroyWindow(Deletion deletion);
  void CommonConstruct();
  void OnEscape();

  wxFrame* m_frame = nullptr;
  std::unique_ptr<wxWindowDisabler> m_disabler;  // the window to re-enable, in wx terms
  bool m_cancelled = false;
  bool m_modal = false;
  bool m_persistent = true;
  bool m_escapeCancels = false;
  bool m_withoutCancel = false;
  ProgressCounter m_counter;
  int m_lines = 4;
  wxStaticText* m_text = nullptr;
  wxGauge* m_bar = nullptr;
  wxButton* m_cancel = nullptr;
  std::string m_title = "Progress";
  std::string m_cancelLabel = " Cancel ";
  wxFont m_font;
  WriteFailures m_positionFailure;  // of this window's corner, not yet shown
};

}  // namespace qrv
