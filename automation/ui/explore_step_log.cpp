#include "automation/ui/explore_step_log.h"

#include <cstdio>

#include "automation/core/findings.h"

namespace qrv::explore {

void StepLog::Write(const std::string& what) {
  const int number = m_next.fetch_add(1);
  std::fprintf(stderr, "%s%d: %s\n", kStepMark, number, what.c_str());
}

std::string Quoted(const wxString& text) {
  std::string s = text.utf8_string();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return "'" + s + "'";
}

std::string Quoted(const std::string& text) { return Quoted(wxString::FromUTF8(text)); }

}  // namespace qrv::explore
