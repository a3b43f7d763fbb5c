// The walk's step numbers and their lines on stderr, "explore step <n>:
// <what>", which the driver reads back (automation/core/findings.h). The
// number is written on the event loop's thread and read by the watchdog's.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <atomic>
#include <functional>
#include <string>

namespace qrv::explore {

class StepLog {
 public:
  explicit StepLog(int first) : m_next(first) {}
  // The number the next step takes.
  int Next() const { return m_next.load(); }
  // Takes the next number and writes the step's line, before the step acts:
  // a step that opens a modal loop returns only once it closes.
  void Write(const std::string& what);
  // Told of each step's number and line as it is written (the recording
  // of the walk, or the replay's check of it).
  void OnWrite(std::function<void(int number, const std::string& what)> written) { m_written = std::move(written); }

 private:
  std::atomic<int> m_next;
  std::function<void(int, const std::string&)> m_written;
};

// A window's stable identity for a recorded step: "main" for the main
// window, else its class and title ("wxDialog 'Message Variable'").
std::string WindowIdentity(wxWindow* window);

// A control's stable path from its top-level window: each window on the way
// as its class, its name and which of its parent's children of that class
// and name it is ("wxPanel:panel#0/wxNotebook:notebook#0/wxTextCtrl:text#3").
std::string ControlPath(wxWindow& control);

// A window's label or a typed text for a step line: quoted, on one line,
// at most 40 characters.
std::string Quoted(const wxString& text);
std::string Quoted(const std::string& text);

}  // namespace qrv::explore
