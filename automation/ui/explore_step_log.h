// The walk's step numbers and their lines on stderr, "explore step <n>:
// <what>", which the driver reads back (automation/core/findings.h). The
// number is written on the event loop's thread and read by the watchdog's.
#pragma once

#include <wx/string.h>

#include <atomic>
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

 private:
  std::atomic<int> m_next;
};

// A window's label or a typed text for a step line: quoted, on one line,
// at most 40 characters.
std::string Quoted(const wxString& text);
std::string Quoted(const std::string& text);

}  // namespace qrv::explore
