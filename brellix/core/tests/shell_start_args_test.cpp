/*
 * Checks how the program's start arguments become a language, a few start flags and the fields of
 * a job. JoinArguments puts the arguments into one text and splits it into fields again, so
 * separate arguments and one long argument give the same result. FieldNumber reads the number at
 * the start of a field.
 */
#include "brellix/core/shell/start_args.h"

#include <gtest/gtest.h>

namespace blx::shell {
namespace {

// One command line and what is expected of it; the values after error count only when error is
// false.
struct StartCase {
  std::vector<std::string> argv;
  bool error;
  int language;
  bool newProject;
  bool lock;
  bool close;
};

TEST(StartArgs, ArgumentCases) {
  // With four or more fields, a second field of 0, 3 or 4 starts a new project in these rows,
  // while 5 and -1 do not. A third field of 2 closes after the job. So 1033, 5, 2, x closes
  // without a new project. In the last rows 2147483647 is refused although an int can hold it,
  // while 2147483547, 100 less, is taken.
  const StartCase cases[] = {
      {{}, false, 1033, false, false, false},
      {{"2052"}, false, 2052, false, false, false},
      {{"1028"}, false, 1028, false, false, false},
      {{"1033", "0", "0", "1"}, false, 1033, true, false, false},
      {{"1033", "3", "2", "1", "COM1"}, false, 1033, true, true, true},
      {{"1033", "4", "2", "x"}, false, 1033, true, true, true},
      {{"1033", "5", "2", "x"}, false, 1033, false, false, true},
      {{"1033", "-1", "2", "x"}, false, 1033, false, false, true},
      {{"1033", "1", "2"}, false, 1033, false, false, false},  // three fields: no job
      {{"1033", "abc", "0", "x"}, false, 1033, true, false, false},  // no digits reads 0
      {{"1033", "", "", ""}, false, 1033, true, false, false},  // empty fields count
      {{"1034"}, true, 1033, false, false, false},
      {{"/home/user/project.blx"}, true, 1033, false, false, false},
      {{"-1033"}, true, 1033, false, false, false},
      {{"99999999999999999999999"}, true, 1033, false, false, false},
      // A job line whose station, rack or slot is beyond what an int holds.
      {{"1033", "2", "2", "4,19200,10,2", "7", "1", "2147483648", "Job.blx"}, true, 1033, false, false, false},
      {{"1033", "0", "2", "3,9600,10,2", "99999999999999999999", "0", "0", "Job.blx"}, true, 1033, false, false, false},
      {{"1033", "0", "0", "3,9600,10,2", "1", "2147483647"}, true, 1033, false, false, false},
      {{"1033", "2", "2", "4,19200,10,2", "7", "1", "2147483547", "Job.blx"}, false, 1033, true, true, true},
  };
  for (const StartCase& c : cases) {
    StartArgs a = JoinArguments(c.argv);
    std::string label = a.text;
    EXPECT_EQ(a.parameterError, c.error) << label;
    // After a parameter error the other members are not compared, so nothing here fixes what they
    // hold.
    if (c.error) continue;
    EXPECT_EQ(a.language, c.language) << label;
    EXPECT_EQ(a.newProject, c.newProject) << label;
    EXPECT_EQ(a.toolModeLock, c.lock) << label;
    EXPECT_EQ(a.closeAfterJob, c.close) << label;
  }
}

TEST(StartArgs, JoinedTextKeepsEveryFieldForTheJob) {
  // The empty fifth argument leaves two spaces in a row in the text.
  StartArgs a = JoinArguments({"1033", "1", "2", "0", "", "COM3"});
  EXPECT_EQ(a.text, "1033 1 2 0  COM3");
  ASSERT_EQ(a.fields.size(), 6u);
  EXPECT_EQ(a.fields[4], "");
  EXPECT_EQ(a.fields[5], "COM3");
  // A single argument holding every field reads the same.
  EXPECT_EQ(JoinArguments({"1033 1 2 0  COM3"}).fields, a.fields);
}

// Reading stops at the first character that is not part of the number, so "12ab" gives 12. Text
// with no number at its start gives 0 and no error, which a caller cannot tell from a written 0.
TEST(StartArgs, FieldNumberReadsTheLeadingNumber) {
  EXPECT_EQ(FieldNumber("12ab"), 12);
  EXPECT_EQ(FieldNumber("-7"), -7);
  EXPECT_EQ(FieldNumber(""), 0);
  EXPECT_EQ(FieldNumber("x5"), 0);
}

}  // namespace
}  // namespace blx::shell
