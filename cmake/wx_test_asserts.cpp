// Linked into every wx test program: a toolkit assertion fails the running
// test where it is raised, instead of wx's dialog (which waits for a user
// the test run does not have) or a line on stderr that nobody reads.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

void FailTheTest(const wxString& file, int line, const wxString& function, const wxString& condition,
                 const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion \"" << condition.utf8_str().data() << "\" failed in "
      << function.utf8_str().data() << "(): " << message.utf8_str().data();
}

// Before main, so an assertion while wx starts counts too.
const bool installed = [] {
  wxSetAssertHandler(&FailTheTest);
  return true;
}();

}  // namespace
